// Encoders and decoders of the sprite formats, shared by the toolkit commands, the demo-world
// generator and the tests: multi-frame sprites, resource sprites and panorama overlays.
//
// Alpha maps onto the formats' 32 translucency levels: alpha 0 is transparent, 255 opaque,
// anything between a translucent pixel of level round(alpha x 32 / 255) (at most 31) whose
// colour is premultiplied by level / 32. Decoding gives alpha = level x 255 / 32 and the colour
// divided back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/FileBytes.h"
#include "tools/PngIo.h"

// ---- multi-frame sprites ----

struct SprFrameInfo {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
};

// Run-coded sprite from pictures: 16-bit 5-5-5 colours, or 8-bit indices into a 4-byte
// palette (at most 256 colours; more are reduced by median cut). Every frame gets the hot
// spot (hotX, hotY). False with a reason when a frame is too large (65535) or none is given.
bool SprEncode(const std::vector<RgbaImage>& frames, bool indexed, int hotX, int hotY,
               std::vector<uint8_t>& out, std::string* error = nullptr);
// The same with a hot spot per frame (hotSpots[i] for frame i; missing ones are 0, 0).
bool SprEncodeWithHotSpots(const std::vector<RgbaImage>& frames, bool indexed,
                           const std::vector<std::pair<int, int>>& hotSpots,
                           std::vector<uint8_t>& out, std::string* error = nullptr);
// Each frame of a sprite file as the game loads it for a format (565 or 1555).
bool SprDecode(const std::vector<uint8_t>& file, int32_t format, std::vector<RgbaImage>& frames,
               std::vector<SprFrameInfo>* infos = nullptr, std::string* error = nullptr);

// ---- resource sprites ----

// Pixels with alpha below 128 take the key colour (5-5-5); an opaque pixel that would equal
// the key is moved one blue step away from it.
std::vector<uint8_t> ResEncode(const RgbaImage& image, uint16_t key555, int32_t hotX, int32_t hotY);
// The same from 5-5-5 pixels (rows top to bottom); pixels equal to the key are transparent.
std::vector<uint8_t> ResEncodePixels(const uint16_t* pixels555, int width, int height,
                                     uint16_t key555, int32_t hotX, int32_t hotY);
// The picture as the game loads it on a display of pixelBits (15 or 16); key pixels get
// alpha 0.
bool ResDecode(const std::vector<uint8_t>& file, int pixelBits, RgbaImage& image,
               int32_t* hotX = nullptr, int32_t* hotY = nullptr, uint16_t* key555 = nullptr,
               std::string* error = nullptr);

// ---- panorama overlays ----

// An overlay whose frames have their top-left corner at picture column `column` and row `row`
// (row 0 at the top of the scene). Palette frames (type 9, 5-6-5 palettes of at least four
// entries) or direct-colour frames (type 16). False when a frame leaves the 2048 x 768
// picture.
bool SpwEncode(const std::vector<RgbaImage>& frames, int column, int row, bool palette,
               std::vector<uint8_t>& out, std::string* error = nullptr);
// Each frame as the game loads it on a display of pixelBits (15 or 16), cropped to the box
// that holds every frame; *column and *row get the box's top-left corner in picture
// coordinates.
bool SpwDecode(const std::vector<uint8_t>& file, int pixelBits, std::vector<RgbaImage>& frames,
               int* column = nullptr, int* row = nullptr, std::string* error = nullptr);

// ---- shared helpers ----

// 5-5-5 colour of an 8-bit colour (top five bits of each channel).
uint16_t Rgb555(uint8_t r, uint8_t g, uint8_t b);
// Level (0 to 32; 32 means opaque) nearest to an alpha value.
int AlphaToLevel(uint8_t alpha);
