// Full-screen TGA stills (640 x 480, 16-bit 5-6-5 or 24-bit BGR, stored bottom row first)
// loaded into the panorama's picture buffer in the display's layout.
#pragma once

#include <cstdint>

constexpr int32_t kTgaWidth = 640;
constexpr int32_t kTgaHeight = 480;
constexpr uint32_t kTgaHeaderSize = 18;

int32_t TgaInit();
// The picture buffer the stills load into and draw from (the panorama's, WarpGetPicture),
// handed over by the program at start-up.
void TgaSetPictureBuffer(uint16_t* (*picture)());
int32_t TgaShutdown();
// Loads the picture into the picture buffer (WarpGetPicture). 0, the file module's status, or
// 3 with "TGA load Failure." (depth other than 16 or 24, size other than 640 x 480, a colour
// map, no picture buffer, no memory).
int32_t TgaLoad(const char* path);
// The same into any buffer of 640 x 480 pixels.
int32_t TgaLoadInto(const char* path, uint16_t* buffer);
// Decodes a TGA image held in memory into `buffer` (640 x 480 pixels) for the given layout
// (15 or 16). Bytes missing at the end of a short image leave the 16-bit buffer's tail as it
// was and come out black in the 24-bit case, as a short file does.
int32_t TgaDecode(const uint8_t* data, uint32_t size, uint16_t* buffer, int32_t pixelBits);
// Copies the picture buffer's still into the locked frame; 0.
int32_t TgaDraw(uint16_t* frame);
void TgaFlipRows(uint16_t* buffer, int32_t width, int32_t height);
// Per pixel: red kept, green's lowest bit dropped, blue kept.
void Convert565To555(uint16_t* pixels, int32_t count);
