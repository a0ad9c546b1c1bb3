/*
 * Splits a game path into a host root and normalised components, then walks those either through
 * real folders or through the entry tree of a disc image. Lookups try the image side first through
 * FindOnImage, whose onImage flag tells a missing file on an image drive from a path that belongs
 * to the folder side. SplitPath serves both sides, so drive letters and ".." follow one rule.
 * Image files are read through a stdio stream backed by callbacks, so callers of OpenForRead use
 * one kind of handle.
 */
#include "media/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "media/Log.h"

namespace vl::media {

namespace {

// The casts to unsigned char are needed because tolower is undefined for negative char values
// other than EOF. Case folding works byte by byte.
bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both names must end together, or "data" would match "data1".
    return i == a.size() && b[i] == 0;
}

// An empty folder gives the bare name, which stays relative; adding a slash would turn it into a
// path from the host's root.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
// missing. isFolder is left untouched on failure.
bool HostExists(const std::string& path, bool* isFolder = nullptr) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    if (isFolder) *isFolder = S_ISDIR(info.st_mode);
    return true;
}

// The entry of `folder` named `name` without regard to case: the exact spelling when it
// exists, else the first match in name order (so the choice does not depend on the disk).
std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name) {
    std::string exact = Join(folder, name);
    if (HostExists(exact)) return name;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* entry = readdir(dir)) {
        if (SameIgnoringCase(name, entry->d_name)) {
            // Names compare by byte value, so with "DATA" and "Data" on disk a request for "data"
            // gets "DATA", capitals sorting first.
            if (!best || std::string(entry->d_name) < *best) best = entry->d_name;
        }
    }
    closedir(dir);
    return best;
}

struct Split {
    std::string root;
    char drive = 0;  // the letter, or 0 for the installation folder
    std::vector<std::string> parts;
};

// The host root and the normalised components, or nothing when the drive is unmapped or
// ".." would climb above the root.
std::optional<Split> SplitPath(const PathResolver& resolver, const std::string& gamePath) {
    Split split;
    size_t start = 0;
    if (gamePath.size() >= 2 && gamePath[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(gamePath[0]))) {
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(gamePath[0])));
        if (!resolver.DriveMapped(letter)) return std::nullopt;
        split.root = resolver.DriveFolder(letter);
        split.drive = letter;
        // Scanning starts after the colon. The separator in "d:\a" only flushes an empty part, so
        // "d:a" and "d:\a" name the same file.
        start = 2;
    } else {
        split.root = resolver.InstallFolder().empty() ? "." : resolver.InstallFolder();
    }
    std::string part;
    auto flush = [&]() -> bool {
        // Empty parts and "." vanish, so "a\\.\b" becomes a, b.
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            // For "a\..\..\b" the first ".." removes a and the second finds nothing left, so the
            // whole path is refused even though b would lie inside.
            if (split.parts.empty()) return false;
            split.parts.pop_back();
        } else {
            split.parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (size_t i = start; i < gamePath.size(); ++i) {
        char c = gamePath[i];
        // A zero byte would cut the path short in the C calls that take c_str(), so they would act
        // on another name than the one checked here.
        if (c == 0) return std::nullopt;
        if (c == '\\' || c == '/') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    // The last component has no separator after it and still has to be stored or applied.
    if (!flush()) return std::nullopt;
    return split;
}

// A file of an image read through stdio.
struct ImageCookie {
    // Keeps the image, and with it the entry pointed to below, alive while the stream is open,
    // even if the drive is mapped anew.
    std::shared_ptr<const DiscImage> image;
    const DiscImage::Entry* entry;
    uint64_t position;
};

ssize_t CookieRead(void* cookie, char* out, size_t count) {
    auto* file = static_cast<ImageCookie*>(cookie);
    long got = file->image->Read(*file->entry, file->position, out, count);
    // The stdio callback reports failure as -1 with errno set; a count of 0 means end of file.
    if (got < 0) {
        errno = EIO;
        return -1;
    }
    file->position += static_cast<uint64_t>(got);
    return got;
}

int CookieSeek(void* cookie, off64_t* offset, int whence) {
    auto* file = static_cast<ImageCookie*>(cookie);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(file->position)
                   : whence == SEEK_END ? static_cast<int64_t>(file->entry->size)
                                        : -1;
    // An unknown whence gives base -1 and fails here, as does a move before the start: from
    // position 10, -11 is refused and -10 lands on 0. Positions past the end are accepted.
    if (base < 0 || (*offset < 0 && -*offset > base)) {
        errno = EINVAL;
        return -1;
    }
    file->position = static_cast<uint64_t>(base + *offset);
    *offset = static_cast<off64_t>(file->position);
    return 0;
}

// Runs from fclose and ends the stream's ownership of the cookie and its share of the image.
int CookieClose(void* cookie) {
    delete static_cast<ImageCookie*>(cookie);
    return 0;
}

}  // namespace

// Replaces an earlier mapping of the letter; letters outside c to z are ignored. A host path that
// does not exist is still stored as a folder mapping, and lookups on it then find nothing. An
// empty path leaves the letter unmapped.
void PathResolver::MapDrive(char letter, const std::string& hostFolderOrImage) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (l < 'c' || l > 'z') return;
    Drive drive;
    drive.path = hostFolderOrImage;
    bool folder = false;
    if (!hostFolderOrImage.empty() && HostExists(hostFolderOrImage, &folder) && !folder) {
        drive.isImage = true;
        std::string error;
        drive.image = DiscImage::Open(hostFolderOrImage, &error);
        if (!drive.image) {
            LogOnce(LogLevel::Error, hostFolderOrImage.c_str(), "%s; drive %c: holds nothing",
                    error.c_str(), l);
        }
    }
    // Stored even when the image failed to open: isImage with a null image lets FindOnImage claim
    // the path and find nothing.
    drives_[l - 'a'] = std::move(drive);
}

void PathResolver::UnmapAll() {
    for (Drive& d : drives_) d = Drive{};
}

// Null only for a letter outside c to z. An unmapped letter gives a Drive with an empty path,
// which is what DriveMapped tests.
const PathResolver::Drive* PathResolver::DriveOf(char letter) const {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (l < 'c' || l > 'z') return nullptr;
    return &drives_[l - 'a'];
}

bool PathResolver::DriveMapped(char letter) const {
    return !DriveFolder(letter).empty();
}

std::string PathResolver::DriveFolder(char letter) const {
    const Drive* drive = DriveOf(letter);
    return drive ? drive->path : "";
}

bool PathResolver::DriveIsImage(char letter) const {
    const Drive* drive = DriveOf(letter);
    return drive && drive->isImage;
}

// Has three outcomes: an entry; null with onImage true, when the image drive has no such path;
// null with onImage false, when the caller should look in host folders. image and hostPath are
// written only on success.
const DiscImage::Entry* PathResolver::FindOnImage(const std::string& gamePath, bool* onImage,
                                                  std::shared_ptr<const DiscImage>* image,
                                                  std::string* hostPath) const {
    *onImage = false;
    if (gamePath.size() < 2 || gamePath[1] != ':') return nullptr;
    const Drive* drive = DriveOf(gamePath[0]);
    if (!drive || !drive->isImage) return nullptr;
    *onImage = true;
    std::optional<Split> split = SplitPath(*this, gamePath);
    if (!split || !drive->image) return nullptr;
    // A path with no components, such as "d:\", yields the root folder itself.
    const DiscImage::Entry* entry = &drive->image->Root();
    std::string path = drive->path;
    for (const std::string& part : split->parts) {
        // A file in the middle of a path has nothing below it.
        if (!entry->folder) return nullptr;
        entry = FindInFolder(*entry, part);
        if (!entry) return nullptr;
        path += "/" + entry->name;
    }
    if (image) *image = drive->image;
    if (hostPath) *hostPath = path;
    return entry;
}

void PathResolver::SetInstallFolder(const std::string& hostFolder) {
    install_ = hostFolder;
}

const std::string& PathResolver::InstallFolder() const {
    return install_;
}

std::optional<std::string> PathResolver::Resolve(const std::string& gamePath) const {
    bool onImage = false;
    std::string imagePath;
    if (FindOnImage(gamePath, &onImage, nullptr, &imagePath)) return imagePath;
    // Without this stop, the root of an unreadable image would resolve to the image file itself.
    if (onImage) return std::nullopt;
    std::optional<Split> split = SplitPath(*this, gamePath);
    if (!split) return std::nullopt;
    std::string path = split->root;
    // The loop below does not run for a path without components, so the root is checked here.
    if (!HostExists(path)) return std::nullopt;
    for (const std::string& part : split->parts) {
        std::optional<std::string> name = MatchComponent(path, part);
        if (!name) return std::nullopt;
        path = Join(path, *name);
    }
    return path;
}

std::optional<std::string> PathResolver::ResolveForWrite(const std::string& gamePath) const {
    std::optional<Split> split = SplitPath(*this, gamePath);
    // Without components the path names the root, which is no file to create.
    if (!split || split->parts.empty()) return std::nullopt;
    if (split->drive != 0 && DriveIsImage(split->drive)) return std::nullopt;
    std::string path = split->root;
    bool folder = false;
    if (!HostExists(path, &folder) || !folder) return std::nullopt;
    // Stops before the last component, which need not exist. With "GAMES" on disk, "Games\new.sav"
    // gives "GAMES/new.sav" under the root.
    for (size_t i = 0; i + 1 < split->parts.size(); ++i) {
        std::optional<std::string> name = MatchComponent(path, split->parts[i]);
        if (!name) return std::nullopt;
        path = Join(path, *name);
        if (!HostExists(path, &folder) || !folder) return std::nullopt;
    }
    const std::string& last = split->parts.back();
    std::optional<std::string> existing = MatchComponent(path, last);
    return Join(path, existing ? *existing : last);
}

bool PathResolver::Exists(const std::string& gamePath) const {
    return Resolve(gamePath).has_value();
}

// A missing folder, a path naming a file and an empty folder all give an empty list.
std::vector<std::string> PathResolver::List(const std::string& gameFolder, bool filesOnly) const {
    std::vector<std::string> names;
    bool onImage = false;
    if (const DiscImage::Entry* entry = FindOnImage(gameFolder, &onImage, nullptr, nullptr)) {
        if (entry->folder) {
            for (const DiscImage::Entry& child : entry->children) {
                if (!filesOnly || !child.folder) names.push_back(child.name);
            }
        }
        return names;  // already in name order
    }
    if (onImage) return names;
    std::optional<std::string> folder = Resolve(gameFolder);
    if (!folder) return names;
    DIR* dir = opendir(folder->c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A file being written by the file library, not yet in place.
        if (name[0] == '.' && name.find(kPendingWriteMarker) != std::string::npos) continue;
        if (filesOnly) {
            bool isFolder = false;
            // An entry that stat cannot follow, such as a dangling link, is left out of a
            // files-only list but stays in a full one.
            if (!HostExists(Join(*folder, name), &isFolder) || isFolder) continue;
        }
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::FILE* PathResolver::OpenForRead(const std::string& gamePath) const {
    if (std::optional<ImageFile> file = OpenInImage(gamePath)) {
        auto* cookie = new ImageCookie{file->image, file->entry, 0};
        cookie_io_functions_t calls = {CookieRead, nullptr, CookieSeek, CookieClose};
        std::FILE* stream = fopencookie(cookie, "rb", calls);
        // A failed fopencookie never calls CookieClose, so the cookie is still owned here.
        if (!stream) delete cookie;
        return stream;
    }
    bool onImage = false;
    FindOnImage(gamePath, &onImage, nullptr, nullptr);
    if (onImage) return nullptr;
    std::optional<std::string> host = Resolve(gamePath);
    if (!host) return nullptr;
    std::FILE* stream = std::fopen(host->c_str(), "rb");
    // A folder opens for reading on Linux; the game only ever reads files.
    struct stat info;
    // Tests the opened stream, not the path, so the answer concerns the very file that will be
    // read.
    if (stream && (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode))) {
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

std::optional<PathResolver::ImageFile> PathResolver::OpenInImage(
    const std::string& gamePath) const {
    bool onImage = false;
    ImageFile file;
    file.entry = FindOnImage(gamePath, &onImage, &file.image, nullptr);
    if (!file.entry || file.entry->folder) return std::nullopt;
    return file;
}

// Built on the first call, which the language makes thread-safe. The resolver itself takes no
// lock, so changing drives must not overlap with lookups.
PathResolver& Paths() {
    static PathResolver resolver;
    return resolver;
}

}  // namespace vl::media
