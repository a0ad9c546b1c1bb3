// TGA files as the game reads them: an 18-byte header without image ID or colour map, then
// the rows bottom row first. 16-bit pixels are 5-6-5 (the game's own convention, not the
// 1-5-5-5 of other TGA readers); 24-bit pixels are blue, green, red.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/PngIo.h"

// The 18-byte header alone, for pixels of depth bits; topRowFirst sets the descriptor's
// top-to-bottom bit (resource sprites store their rows that way).
std::vector<uint8_t> TgaEncodeHeader(int width, int height, int depth, bool topRowFirst = false);
// 16-bit 5-6-5 pixels whose first row is the top of the picture.
std::vector<uint8_t> TgaEncode16(const uint16_t* pixels565, int width, int height);
// The same from a picture; depth 16 or 24.
std::vector<uint8_t> TgaEncodeImage(const RgbaImage& image, int depth);
// A panorama TGA: 2048 x 768 5-6-5 pixels as they lie in the picture buffer (buffer row 0,
// the bottom of the scene, first).
std::vector<uint8_t> TgaEncodePanoramaBuffer(const uint16_t* buffer565);
