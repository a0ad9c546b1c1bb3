// Turns the game's Windows paths ("d:\vorlanque\level1\warp\1n3.hnm", "data\zik01.wav",
// "Games\name") into host paths: the drive letter through the drive map, backslashes into
// slashes, each component matched case-insensitively against the real folder. Relative paths
// are taken from the installation folder. A path that would climb out of its drive or the
// installation folder through ".." is refused like a missing file.
//
// A drive may also be a disc image (DiscImage.h): its files are found by the same rules, named
// "<image>/<path as the image spells it>" in host paths (for messages; such a path is no host
// file), and read through OpenForRead or OpenInImage. A drive is read-only.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/DiscImage.h"

namespace vl::media {

// In the names of the hidden temporaries the file library writes before renaming them into
// place; listings leave such files out.
inline constexpr const char* kPendingWriteMarker = ".vorlanque-tmp-";

class PathResolver {
  public:
    // Drive letters c to z; an unmapped letter does not exist. A host file (not a folder) is
    // opened as a disc image at once; one that cannot be read is told once, naming the image,
    // and leaves the drive mapped but empty.
    void MapDrive(char letter, const std::string& hostFolderOrImage);
    void UnmapAll();
    bool DriveMapped(char letter) const;
    std::string DriveFolder(char letter) const;  // the folder or image; "" when unmapped
    bool DriveIsImage(char letter) const;

    void SetInstallFolder(const std::string& hostFolder);
    const std::string& InstallFolder() const;

    // The host path of an existing file or folder, or nothing.
    std::optional<std::string> Resolve(const std::string& gamePath) const;
    // The host path to create or truncate: every folder must exist (matched without case);
    // the last component keeps the existing file's spelling when there is one.
    std::optional<std::string> ResolveForWrite(const std::string& gamePath) const;
    bool Exists(const std::string& gamePath) const;
    // Names of the entries of a folder (files only when filesOnly), as spelled on disk, sorted;
    // files the file library is still writing (hidden temporaries) are left out.
    std::vector<std::string> List(const std::string& gameFolder, bool filesOnly) const;

    // An existing file opened for binary reading, from a folder or an image (seekable either
    // way); null when there is none. The caller closes it with fclose.
    std::FILE* OpenForRead(const std::string& gamePath) const;
    // The file a game path names inside a disc image, or nothing (no such file, or the path is
    // not on an image drive). The image stays alive as long as the result.
    struct ImageFile {
        std::shared_ptr<const DiscImage> image;
        const DiscImage::Entry* entry = nullptr;
    };
    std::optional<ImageFile> OpenInImage(const std::string& gamePath) const;

  private:
    struct Drive {
        std::string path;
        bool isImage = false;
        std::shared_ptr<const DiscImage> image;  // null for an image that cannot be read
    };
    const Drive* DriveOf(char letter) const;
    // The entry of an image path, when the path is on an image drive (`onImage` set either way).
    const DiscImage::Entry* FindOnImage(const std::string& gamePath, bool* onImage,
                                        std::shared_ptr<const DiscImage>* image,
                                        std::string* hostPath) const;

    Drive drives_[26];
    std::string install_;
};

// The resolver of this process (the options fill it before the game's program entry).
PathResolver& Paths();

}  // namespace vl::media
