// Byte-level helpers for the test fixtures that build content files on disk (header-only, so
// that every test area can share them).
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testfiles {

inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}

inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// The 18-byte header of an uncompressed true-colour TGA without colour map, then `idLength`
// bytes of image ID (0xEE). Resource sprite files start with the same header.
inline std::vector<uint8_t> TgaHeader(uint16_t width, uint16_t height, uint8_t depth,
                                      uint8_t idLength = 0) {
    std::vector<uint8_t> v;
    // Room for the pixels the header claims, which the callers append.
    v.reserve(18 + size_t{idLength} + size_t{width} * height * (depth / 8));
    v.resize(18, 0);
    v.resize(18 + size_t{idLength}, 0xEE);
    v[0] = idLength;
    v[2] = 2;
    Put16(v, 12, width);
    Put16(v, 14, height);
    v[16] = depth;
    return v;
}

// A 16-bit TGA whose every pixel is `colour`.
inline std::vector<uint8_t> FlatTga16(uint16_t width, uint16_t height, uint16_t colour) {
    std::vector<uint8_t> v = TgaHeader(width, height, 16);
    for (size_t i = 0; i < size_t{width} * height; ++i) {
        v.push_back(static_cast<uint8_t>(colour));
        v.push_back(static_cast<uint8_t>(colour >> 8));
    }
    return v;
}

// A resource sprite file: 5-5-5 pixels of one colour, key colour, hot spot.
inline std::vector<uint8_t> ResourceSpriteBytes(int width, int height, uint16_t colour555,
                                                uint32_t key, int32_t hotX, int32_t hotY) {
    std::vector<uint8_t> v =
        TgaHeader(static_cast<uint16_t>(width), static_cast<uint16_t>(height), 16);
    v.resize(30, 0);
    Put32(v, 18, key);
    Put32(v, 22, static_cast<uint32_t>(hotX));
    Put32(v, 26, static_cast<uint32_t>(hotY));
    for (int i = 0; i < width * height; ++i) {
        v.push_back(static_cast<uint8_t>(colour555));
        v.push_back(static_cast<uint8_t>(colour555 >> 8));
    }
    return v;
}

// Writes the bytes, creating the parent folders.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlanque-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
    void Folder(const std::string& relative) const {
        std::filesystem::create_directories(path_ + "/" + relative);
    }
    void File(const std::string& relative, const std::string& content) const {
        const std::filesystem::path p = path_ + "/" + relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

  private:
    std::string path_;
};

}  // namespace testfiles
