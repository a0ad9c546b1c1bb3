// A data disc kept as one image file: an ISO 9660 image of 2048-byte sectors, or a raw
// 2352-byte-sector copy of a data track (a .bin, alone or named by its .cue). The folders are
// read once, when the image opens, through libiso9660 (Rock Ridge names first, else Joliet,
// else the plain names without their ";1" versions); the files are read straight from the
// image with bounded preads, never copied whole into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl::media {

class DiscImage {
  public:
    struct Entry {
        std::string name;  // as the image spells it
        bool folder = false;
        uint32_t firstSector = 0;
        uint32_t size = 0;
        std::vector<Entry> children;  // folders only, sorted by name
    };

    // The image, or null with *error naming the image and what is wrong with it.
    static std::shared_ptr<const DiscImage> Open(const std::string& hostPath, std::string* error);
    ~DiscImage();
    DiscImage(const DiscImage&) = delete;
    DiscImage& operator=(const DiscImage&) = delete;

    const std::string& HostPath() const { return hostPath_; }
    const Entry& Root() const { return root_; }
    // Up to `count` bytes of `file` from `offset` (fewer at its end); -1 when the image cannot
    // be read. Safe to call from several threads at once.
    long Read(const Entry& file, uint64_t offset, void* out, size_t count) const;

  private:
    DiscImage() = default;
    bool Load(std::string* error);

    std::string hostPath_;
    int fd_ = -1;
    uint64_t imageBytes_ = 0;
    uint32_t frameBytes_ = 2048;  // bytes a sector takes in the image file
    uint32_t dataOffset_ = 0;     // where its 2048 data bytes start within it
    Entry root_;
};

// The entry of `folder` named `name` without regard to case: the exact spelling when there is
// one, else the first match in name order; null when there is none.
const DiscImage::Entry* FindInFolder(const DiscImage::Entry& folder, const std::string& name);

}  // namespace vl::media
