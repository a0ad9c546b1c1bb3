// SPZ arcade pictures for the toolkit, the demo world and the tests: one 16-bit 5-6-5 picture
// with its default place and key colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/PngIo.h"

struct SpzEncodeOptions {
    int32_t defaultX = 0;
    int32_t defaultY = 0;
    uint16_t key = 0xF81F;  // transparent pixels (alpha below 128) take it
    int32_t kind = 0;
};

// The file: the 48-byte header, then the pixels rows top first. Opaque pixels that would
// equal the key are moved one step of blue away from it, so that only transparent pixels are
// skipped.
std::vector<uint8_t> SpzEncode(const RgbaImage& image, const SpzEncodeOptions& options);

struct SpzDecoded {
    int32_t kind = 0, width = 0, height = 0, defaultX = 0, defaultY = 0;
    uint16_t key = 0;
    std::vector<uint16_t> pixels;  // as loaded for the layout asked (rows top first)
};
// Loads a file through the game's own loader for a display of pixelBits 16 or 15. False with
// the loader's failure text in *error.
bool SpzDecodeFile(const std::string& path, int32_t pixelBits, SpzDecoded& out, std::string* error);
// The picture as RGBA: key pixels transparent.
RgbaImage SpzToImage(const SpzDecoded& spz, int32_t pixelBits);
