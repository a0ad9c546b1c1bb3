// Turns the game's Windows paths ("d:\vorlanque\level1\warp\1n3.hnm", "data\zik01.wav",
// "Games\name") into host paths: the drive letter through the drive map, backslashes into
// slashes, each component matched case-insensitively against the real folder. Relative paths
// are taken from the installation folder. A path that would climb out of its drive or the
// installation folder through ".." is refused like a missing file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vl::media {

// In the names of the hidden temporaries the file library writes before renaming them into
// place; listings leave such files out.
inline constexpr const char* kPendingWriteMarker = ".vorlanque-tmp-";

class PathResolver {
  public:
    // Drive letters c to z; an unmapped letter does not exist.
    void MapDrive(char letter, const std::string& hostFolder);
    void UnmapAll();
    bool DriveMapped(char letter) const;
    std::string DriveFolder(char letter) const;  // "" when unmapped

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

  private:
    std::string drives_[26];
    std::string install_;
};

// The resolver of this process (the options fill it before the game's program entry).
PathResolver& Paths();

}  // namespace vl::media
