#include "media/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace vl::media {

namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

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
            if (!best || std::string(entry->d_name) < *best) best = entry->d_name;
        }
    }
    closedir(dir);
    return best;
}

struct Split {
    std::string root;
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
        start = 2;
    } else {
        split.root = resolver.InstallFolder().empty() ? "." : resolver.InstallFolder();
    }
    std::string part;
    auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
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
        if (c == 0) return std::nullopt;
        if (c == '\\' || c == '/') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    if (!flush()) return std::nullopt;
    return split;
}

}  // namespace

void PathResolver::MapDrive(char letter, const std::string& hostFolder) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (l < 'c' || l > 'z') return;
    drives_[l - 'a'] = hostFolder;
}

void PathResolver::UnmapAll() {
    for (std::string& d : drives_) d.clear();
}

bool PathResolver::DriveMapped(char letter) const {
    return !DriveFolder(letter).empty();
}

std::string PathResolver::DriveFolder(char letter) const {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (l < 'c' || l > 'z') return "";
    return drives_[l - 'a'];
}

void PathResolver::SetInstallFolder(const std::string& hostFolder) {
    install_ = hostFolder;
}

const std::string& PathResolver::InstallFolder() const {
    return install_;
}

std::optional<std::string> PathResolver::Resolve(const std::string& gamePath) const {
    std::optional<Split> split = SplitPath(*this, gamePath);
    if (!split) return std::nullopt;
    std::string path = split->root;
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
    if (!split || split->parts.empty()) return std::nullopt;
    std::string path = split->root;
    bool folder = false;
    if (!HostExists(path, &folder) || !folder) return std::nullopt;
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

std::vector<std::string> PathResolver::List(const std::string& gameFolder, bool filesOnly) const {
    std::vector<std::string> names;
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
            if (!HostExists(Join(*folder, name), &isFolder) || isFolder) continue;
        }
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

PathResolver& Paths() {
    static PathResolver resolver;
    return resolver;
}

}  // namespace vl::media
