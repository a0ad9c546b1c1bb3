// Bytes as a disc image file: the sector layout guess, the folder records and the library's
// walk of them, then every file the image lists read through the resolver's stdio stream and
// the image's own reads, each checked against the file's size.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/DiscImage.h"
#include "media/Log.h"
#include "media/PathResolver.h"

namespace {

// Walks the folder tree depth first and reads each file directly from the image until Read returns
// zero or less, then again by its game path, which resolves through the drive mapping the caller
// has made.
void ReadEverything(const vl::media::DiscImage& image, const vl::media::DiscImage::Entry& folder,
                    const std::string& gamePath, int depth) {
    static std::vector<uint8_t> buffer(64 * 1024);
    for (const vl::media::DiscImage::Entry& entry : folder.children) {
        const std::string path = gamePath + "\\" + entry.name;
        if (entry.folder) {
            // Bounds the recursion, as the nesting comes from the input; deeper folders are
            // skipped.
            if (depth < 40) ReadEverything(image, entry, path, depth + 1);
            continue;
        }
        uint64_t total = 0;
        for (;;) {
            long got = image.Read(entry, total, buffer.data(), buffer.size());
            if (got <= 0) break;
            total += static_cast<uint64_t>(got);
        }
        // Only a total above the recorded size traps; a shorter one passes.
        if (total > entry.size) __builtin_trap();
        if (std::FILE* f = vl::media::Paths().OpenForRead(path)) {
            // Starts on the last byte of the first 2048-byte sector, so a long enough file is read
            // across sector boundaries. A file of 3000 bytes must give 953.
            std::fseek(f, 2047, SEEK_SET);
            size_t got = std::fread(buffer.data(), 1, 4096, f);
            if (entry.size > 2047 && got != std::min<uint64_t>(4096, entry.size - 2047))
                __builtin_trap();
            std::fclose(f);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One in-memory file serves all runs, and its /proc path lets code that opens files by name
    // reach it.
    static const int fd = memfd_create("image", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    static bool quiet = (vl::media::SetLogLevel(vl::media::LogLevel::Error), true);
    (void)quiet;
    // Emptying the file first keeps the tail of a longer earlier input out of this one.
    if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
    if (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    std::string error;
    std::shared_ptr<const vl::media::DiscImage> image = vl::media::DiscImage::Open(path, &error);
    if (!image) {
        if (error.rfind("disc image " + path + ": ", 0) != 0) __builtin_trap();
        return 0;
    }
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', path);
    vl::media::LogOnceReset();
    ReadEverything(*image, image->Root(), "d:", 0);
    vl::media::Paths().UnmapAll();
    return 0;
}
