/*
 * Opens, reads, writes, seeks and closes files for callers that hold plain numeric handles, and
 * reports most failures in a message box as well as by return code. A handle is a host descriptor;
 * two process-wide maps keyed by it tell whether it reads a file inside a disc image or writes to
 * a temporary file. Open fills these maps, the calls in between consult them where it matters, and
 * Close removes the entry. Written data reaches its real name only through a successful Close.
 */
#include "media/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "media/ContentHelp.h"
#include "media/PathResolver.h"

namespace vl::media {

namespace {

// Files open for writing: the bytes go to `temp`, renamed over `target` when closed.
struct PendingWrite {
    std::string temp;
    std::string target;
};
// Guards g_writes and is held just for the map access, never across file I/O.
std::mutex g_writesMutex;
std::map<int, PendingWrite> g_writes;

// Files open for reading inside a disc image: the handle is a descriptor of the image itself,
// so that handles stay unique host descriptors; the bytes come from the file's extent.
struct ImageRead {
    PathResolver::ImageFile file;
    // Byte offset within the contained file, not within the image. Read advances it and SeekSet
    // sets it; the descriptor's own offset plays no part.
    uint64_t position = 0;
};
std::mutex g_imageReadsMutex;
std::map<int, ImageRead> g_imageReads;

// The image file behind a handle, when it is one (copied out: the map may change meanwhile).
bool FindImageRead(int fd, ImageRead* out) {
    std::lock_guard<std::mutex> lock(g_imageReadsMutex);
    auto it = g_imageReads.find(fd);
    if (it == g_imageReads.end()) return false;
    *out = it->second;
    return true;
}

// Does nothing when the handle has left the map since it was looked up.
void SetImagePosition(int fd, uint64_t position) {
    std::lock_guard<std::mutex> lock(g_imageReadsMutex);
    auto it = g_imageReads.find(fd);
    if (it != g_imageReads.end()) it->second.position = position;
}

// A value outside the descriptor range becomes -1, which the callers treat as a failure before
// making any system call on it.
int ToFd(FileHandle handle) {
    if (handle < 0 || handle > INT_MAX) return -1;
    return static_cast<int>(handle);
}

void FileText(char out[128], const char* path) {
    static const char kPrefix[] = "Sur le fichier : ";
    size_t used = sizeof kPrefix - 1;
    std::memcpy(out, kPrefix, used);
    size_t n = path ? std::strlen(path) : 0;
    // The prefix takes 17 bytes, so 110 remain for the path and one for the terminator: a 200-byte
    // path is cut to 110 and the zero lands in out[127]. A null path leaves the prefix alone.
    if (n > 127 - used) n = 127 - used;
    if (n) std::memcpy(out + used, path, n);
    out[used + n] = 0;
}

// The failure box "Sur le fichier : <path>" under `caption`; returns `code`.
int32_t ShowFailure(MessageReporter& reporter, const char* caption, const char* path,
                    int32_t code) {
    char text[128];
    FileText(text, path);
    reporter.Show(caption, text);
    return code;
}

}  // namespace

FileManager::FileManager() : reporter_(new MessageReporter) {}

FileManager::~FileManager() {
    delete reporter_;
}

int32_t FileManager::Open(const char* path, int32_t mode, FileHandle* handle) {
    // Set first, so that each failing return below leaves the caller with an invalid handle.
    if (handle) *handle = INVALID_FILE_HANDLE;
    auto fail = [&]() {
        // Told before the box, whose Cancel ends the process at once.
        if (mode == FILE_MODE_READ) TellMissingDataFile(path);
        return ShowFailure(*reporter_, "ERREUR FileOpen", path, FILE_ERR_OPEN);
    };
    if (!path || !handle || std::strlen(path) > static_cast<size_t>(FILE_MAX_PATH)) return fail();
    int fd = -1;
    if (mode == FILE_MODE_READ) {
        // Images are asked before host folders, so a file found in an image wins over one that
        // Resolve would find.
        if (std::optional<PathResolver::ImageFile> file = Paths().OpenInImage(path)) {
            // Each Open gets its own descriptor of the image, so two files open in the same image
            // have different map keys and separate positions.
            fd = ::open(file->image->HostPath().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return fail();
            std::lock_guard<std::mutex> lock(g_imageReadsMutex);
            g_imageReads[fd] = {*file, 0};
        } else {
            std::optional<std::string> host = Paths().Resolve(path);
            if (!host) return fail();
            fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return fail();
            struct stat info;
            // Opening a folder read-only succeeds on the host, so the type has to be checked after
            // the open.
            if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
                ::close(fd);
                return fail();
            }
            posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        }
    } else if (mode == FILE_MODE_WRITE) {
        std::optional<std::string> host = Paths().ResolveForWrite(path);
        if (!host) return fail();
        struct stat info;
        if (stat(host->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail();
        // A hidden name beside the target; folder listings skip it (see PathResolver::List).
        size_t slash = host->rfind('/');
        // For "/a/SAVE.DAT" this gives "/a/.SAVE.DAT", the marker and six characters that mkostemp
        // replaces in place. Staying in the target's folder keeps the later rename within one file
        // system.
        std::string temp = host->substr(0, slash + 1) + "." + host->substr(slash + 1) +
                           kPendingWriteMarker + "XXXXXX";
        fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return fail();
        // mkostemp creates the file with mode 0600, and the rename carries the mode over to the
        // target.
        fchmod(fd, 0644);
        std::lock_guard<std::mutex> lock(g_writesMutex);
        g_writes[fd] = {temp, *host};
    } else {
        return fail();
    }
    *handle = fd;
    size_t n = std::strlen(path);
    // Kept for the failure boxes of Read, Write and GetLen, which therefore name the file this
    // manager opened last.
    std::memcpy(name_, path, n + 1);  // n <= 110 < sizeof name_
    return 0;
}

int32_t FileManager::Read(FileHandle handle, void* destination, uint32_t count,
                          uint32_t* bytesRead) {
    int fd = ToFd(handle);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t total = 0;
    bool failed = fd < 0;
    ImageRead image;
    if (!failed && FindImageRead(fd, &image)) {
        long got = image.file.image->Read(*image.file.entry, image.position, out, count);
        failed = got < 0;
        if (got > 0) {
            total = static_cast<uint32_t>(got);
            SetImagePosition(fd, image.position + total);
        }
    }
    // A non-null entry means the image branch has already done the read, so this loop serves host
    // files alone.
    while (!failed && image.file.entry == nullptr && total < count) {
        uint32_t piece = std::min(count - total, FILE_READ_PIECE);
        ssize_t got = ::read(fd, out + total, piece);
        if (got < 0 && errno == EINTR) continue;
        failed = got < 0;
        // The end of the file ends the read: a successful short read.
        if (got <= 0) break;
        total += static_cast<uint32_t>(got);
    }
    // Set on failure too, to the bytes that arrived before the error.
    if (bytesRead) *bytesRead = total;
    if (failed) return ShowFailure(*reporter_, "ERREUR ReadFile", name_, FILE_ERR_READ);
    return 0;
}

int32_t FileManager::Write(FileHandle handle, const void* source, uint32_t count,
                           uint32_t* bytesWritten) {
    int fd = ToFd(handle);
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint32_t done = 0;
    bool failed = fd < 0;
    while (!failed && done < count) {
        // The host may take less than asked: if 600 of 1000 bytes go out, the next turn offers the
        // remaining 400 from in + 600.
        ssize_t put = ::write(fd, in + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        // Zero counts as failure, since retrying without progress could loop forever.
        if (put <= 0) {
            failed = true;
            break;
        }
        done += static_cast<uint32_t>(put);
    }
    if (bytesWritten) *bytesWritten = done;
    if (failed) return ShowFailure(*reporter_, "ERREUR WriteFile", name_, FILE_ERR_WRITE);
    return 0;
}

int32_t FileManager::Close(FileHandle handle) {
    int fd = ToFd(handle);
    bool pending = false;
    PendingWrite write;
    {
        std::lock_guard<std::mutex> lock(g_writesMutex);
        auto it = g_writes.find(fd);
        if (it != g_writes.end()) {
            pending = true;
            write = it->second;
            // The entry must go before the descriptor is closed. Afterwards another thread's Open
            // may receive the same number, and a late erase would drop its new entry.
            g_writes.erase(it);
        }
    }
    {
        std::lock_guard<std::mutex> lock(g_imageReadsMutex);
        g_imageReads.erase(fd);
    }
    bool ok = fd >= 0;
    // The data is flushed before the rename, so the target name is not given to contents that
    // never reached the disk.
    if (ok && pending) ok = fsync(fd) == 0;
    // Runs even when the flush failed, so the descriptor is released either way.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (pending) {
        // The rename replaces the target in one step. Until then an existing target keeps its old
        // contents, and on failure only the temporary file is removed.
        if (ok && std::rename(write.temp.c_str(), write.target.c_str()) != 0) ok = false;
        if (!ok) unlink(write.temp.c_str());
    }
    if (!ok) {
        reporter_->Show("ERREUR CloseFile", "");
        return FILE_ERR_CLOSE;
    }
    return 0;
}

int32_t FileManager::GetLen(FileHandle handle, uint32_t* length) {
    int fd = ToFd(handle);
    ImageRead image;
    if (fd >= 0 && FindImageRead(fd, &image)) {
        // Taken from the image's entry, because fstat on this descriptor would give the size of
        // the whole image.
        if (length) *length = image.file.entry->size;
        return 0;
    }
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (length) *length = 0xFFFFFFFFu;
        return ShowFailure(*reporter_, "ERREUR File Get Len", name_, FILE_ERR_GETLEN);
    }
    if (length) *length = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size));
    return 0;
}

int32_t FileManager::SeekSet(FileHandle handle, uint32_t offset, uint32_t* newPosition) {
    int fd = ToFd(handle);
    ImageRead image;
    if (fd >= 0 && FindImageRead(fd, &image)) {
        // As on a host file, a position past the end is kept; reads there find nothing.
        SetImagePosition(fd, offset);
        if (newPosition) *newPosition = offset;
        return 0;
    }
    off_t at = fd < 0 ? -1 : lseek(fd, static_cast<off_t>(offset), SEEK_SET);
    // Fails by return code alone, without a box, and leaves newPosition untouched.
    if (at < 0) return FILE_ERR_SEEK;
    if (newPosition) *newPosition = static_cast<uint32_t>(at);
    return 0;
}

int32_t FileManager::Exists(const char* path) {
    if (!path) return 0;
    return Paths().Exists(path) ? 1 : 0;
}

}  // namespace vl::media
