// The labyrinth's three data files from one fuzz input, small enough for a corpus although the
// real files are megabytes:
//
//   byte 0      bit 0, 1, 2: lab.pal, lab.msk, laby.lum are their part repeated up to their fixed
//               size (plus byte 1 as a signed count, -8 to 8, so that one byte short is met);
//               otherwise the part is the whole file
//   byte 1      that count
//   2 bytes     little-endian length of the lab.pal part, then the part
//   2 bytes     length of the lab.msk part, then the part
//   the rest    the laby.lum part
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzles/Laby.h"
#include "tools/FileBytes.h"

namespace labyfuzz {

struct Files {
    std::vector<uint8_t> pal, msk, lum;
};

inline std::vector<uint8_t> Stretch(const std::vector<uint8_t>& part, bool stretch, size_t size,
                                    int adjust) {
    if (!stretch) return part;
    std::vector<uint8_t> out(size_t(std::max<long>(0, long(size) + adjust)), 0);
    if (part.empty() || out.empty()) return out;
    // The part, then the bytes already made, doubling each time.
    size_t made = std::min(part.size(), out.size());
    std::memcpy(out.data(), part.data(), made);
    while (made < out.size()) {
        const size_t more = std::min(made, out.size() - made);
        std::memcpy(out.data() + made, out.data(), more);
        made += more;
    }
    return out;
}

inline Files Split(const uint8_t* data, size_t size) {
    Files f;
    if (size < 2) return f;
    const uint8_t flags = data[0];
    const int adjust = std::clamp(int(int8_t(data[1])), -8, 8);
    size_t at = 2;
    auto take = [&]() {
        std::vector<uint8_t> part;
        if (at + 2 > size) {
            at = size;
            return part;
        }
        const size_t n =
            std::min<size_t>(size_t(data[at]) | (size_t(data[at + 1]) << 8), size - at - 2);
        part.assign(data + at + 2, data + at + 2 + n);
        at += 2 + n;
        return part;
    };
    std::vector<uint8_t> pal = take(), msk = take();
    std::vector<uint8_t> lum(data + at, data + size);
    f.pal = Stretch(pal, flags & 1, puzzles::kLabyPalFileSize, adjust);
    f.msk = Stretch(msk, flags & 2, puzzles::kLabyMskFileSize, adjust);
    f.lum = Stretch(lum, flags & 4, puzzles::kLabyLumFileSize, adjust);
    return f;
}

// A fresh folder for the files, in memory when the system has /dev/shm; "" when none can be made.
// The folder (megabytes of files) is removed when the process ends.
inline std::string TempFolder(const char* tag) {
    static std::string made;
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                          "/vlfuzz-" + tag + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern;
}

// Writes the three files into `folder`; false when one cannot be written.
inline bool WriteAll(const std::string& folder, const Files& f) {
    return WriteFileBytes(folder + "/lab.pal", f.pal) &&
           WriteFileBytes(folder + "/lab.msk", f.msk) &&
           WriteFileBytes(folder + "/laby.lum", f.lum);
}

}  // namespace labyfuzz
