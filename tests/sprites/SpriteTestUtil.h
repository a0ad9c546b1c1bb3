// Small builders for sprite and overlay files, and a temporary folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/TestFiles.h"

namespace sprtest {

using testfiles::TempDir;

// The parent folders are made first, because fopen with "wb" creates a file but not its folder.
// ASSERT macros need a void function and leave only this helper when they fail, so the calling
// test runs on. An empty vector passes: fwrite returns 0, which equals its size.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Low byte first, so 0x1234 is stored as 34 12. Bits above 15 are dropped.
inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
inline uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Get32(const uint8_t* p) {
    // The high half is widened before the shift: as a promoted int, a value of 0x8000 or more
    // would overflow when moved up 16 bits.
    return static_cast<uint32_t>(Get16(p)) | (static_cast<uint32_t>(Get16(p + 2)) << 16);
}

// A run-coded frame from its lines' run bytes (the line table is made to match).
inline std::vector<uint8_t> RunFrame(int width, int hotX, int hotY,
                                     const std::vector<std::vector<uint8_t>>& lines) {
    std::vector<uint8_t> f;
    Put16(f, static_cast<uint32_t>(width));
    Put16(f, static_cast<uint32_t>(lines.size()));
    // Going through int16_t stores a negative hot spot in two's complement: -1 becomes FF FF.
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(hotX)));
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(hotY)));
    // Offsets count from the first run byte after the table, not from the frame's start. Lines of
    // 3 and 5 bytes get 0 and 3; an empty line gets the same offset as the line after it.
    uint32_t off = 0;
    for (const auto& line : lines) {
        Put32(f, off);
        off += static_cast<uint32_t>(line.size());
    }
    for (const auto& line : lines) f.insert(f.end(), line.begin(), line.end());
    return f;
}

// A sprite file: flags, the palette its flags call for (4-byte entries b, g, r, 0 from
// `palette`, or zeros), the frame table and the frames.
inline std::vector<uint8_t> MakeSprite(uint16_t flags,
                                       const std::vector<std::vector<uint8_t>>& frames,
                                       const std::vector<uint32_t>& palette = {}) {
    std::vector<uint8_t> s;
    Put16(s, flags);
    // Flag 0x08 wins when both bits are set. With 0x04 alone the table is 256 zero words and the
    // palette argument is ignored; with neither bit no palette is written.
    if (flags & 0x08) {
        for (size_t i = 0; i < 256; ++i) Put32(s, i < palette.size() ? palette[i] : 0);
    } else if (flags & 0x04) {
        for (size_t i = 0; i < 256; ++i) Put16(s, 0);
    }
    Put16(s, static_cast<uint32_t>(frames.size()));
    // These offsets count from the start of the table itself, unlike those in RunFrame: two frames
    // of 20 and 30 bytes get 8 and 28.
    uint32_t off = 4 * static_cast<uint32_t>(frames.size());
    for (const auto& f : frames) {
        Put32(s, off);
        off += static_cast<uint32_t>(f.size());
    }
    for (const auto& f : frames) s.insert(s.end(), f.begin(), f.end());
    return s;
}

// Run bytes: transparent n, opaque colours, translucent (level, colour) pairs.
inline void Skip(std::vector<uint8_t>& line, int n) {
    // n must stay within 0 to 63, since the top two bits mark the other run kinds: 64 would read
    // as an opaque run.
    line.push_back(static_cast<uint8_t>(n));
}
inline void Opaque16(std::vector<uint8_t>& line, const std::vector<uint16_t>& colours) {
    // The count shares its byte with the tag, so 3 colours give 67. More than 63 would spill into
    // the tag bits.
    line.push_back(static_cast<uint8_t>(64 | colours.size()));
    for (uint16_t c : colours) Put16(line, c);
}
inline void Translucent16(std::vector<uint8_t>& line,
                          const std::vector<std::pair<uint8_t, uint16_t>>& pixels) {
    line.push_back(static_cast<uint8_t>(128 | pixels.size()));
    for (const auto& [level, c] : pixels) {
        line.push_back(level);
        Put16(line, c);
    }
}
inline void Opaque8(std::vector<uint8_t>& line, const std::vector<uint8_t>& indices) {
    line.push_back(static_cast<uint8_t>(64 | indices.size()));
    line.insert(line.end(), indices.begin(), indices.end());
}
inline void Translucent8(std::vector<uint8_t>& line,
                         const std::vector<std::pair<uint8_t, uint8_t>>& pixels) {
    line.push_back(static_cast<uint8_t>(128 | pixels.size()));
    for (const auto& [level, index] : pixels) {
        line.push_back(level);
        line.push_back(index);
    }
}

}  // namespace sprtest
