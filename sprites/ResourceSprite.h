// Resource sprites: single 16-bit pictures with one transparent key colour and a hot spot
// (cursors, fonts, interface, objects). The file is an 18-byte TGA header, the key colour,
// the hot spot and the 5-5-5 pixels; they are converted to the display layout at load.
#pragma once

#include <cstdint>

#include "base/SpriteRecord.h"

// Finds the file (the name as given, then the data root's "sprites\Curseurs\", "Fontes\",
// "Interface\", "Objets\", then "misc\"), reads and converts it. The record and its pixels
// are one memory block (free it with MemFree). Null on any failure.
// A file that is there but damaged is named on stderr; a missing one is not (callers probe).
ResourceSprite* ResourceSpriteLoad(const char* name);
// The same for a sprite the caller cannot do without: a missing one is named on stderr too.
ResourceSprite* ResourceSpriteLoadRequired(const char* name);
// The same from a file's bytes already in memory (converted for g_game.pixelBits).
ResourceSprite* ResourceSpriteFromBytes(const uint8_t* data, uint32_t size);
// The folder the loader searches below: the current disc's data root (DataRoot), handed over by
// the program at start-up; without it only the name itself and "sprites\..." below "" are tried.
void ResourceSpriteSetDataRoot(void (*dataRoot)(char* out));
// Start-up step 14 and shut-down step 13; both return 0.
int32_t ResourceSpriteStart();
int32_t ResourceSpriteStop();

// Clip window, all four bounds included. Default top 0, left 0, bottom 479, right 639.
void ResourceSpriteSetClip(uint32_t top, uint32_t left, uint32_t bottom, uint32_t right);
void ResourceSpriteResetClip();
// Draws the sprite with its top-left corner at (x, y) into a frame of screenPitch / 2 pixels
// per row, skipping key pixels. Parts left or above of the clip window are cut.
void ResourceSpriteDraw(const ResourceSprite* sprite, uint16_t* dest, int32_t x, int32_t y);
// The same into a buffer with an explicit row length in pixels.
void ResourceSpriteDrawPitch(const ResourceSprite* sprite, uint16_t* dest, int32_t pitchPixels,
                             int32_t x, int32_t y);

// 5-5-5 to 5-6-5: ((p >> 5) << 6) + (p & 31), kept to 16 bits.
void Convert555To565(uint16_t* pixels, uint32_t count);
inline uint16_t Convert555To565Pixel(uint16_t p) {
    return static_cast<uint16_t>(((p >> 5) << 6) + (p & 31));
}
