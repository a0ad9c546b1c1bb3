// Multi-frame sprites of the puzzles and mini-games: the file is read whole into one memory
// block (MemAlloc) and used in place; its pixels are converted once, at load, into the display
// layout, so drawing only copies. The loader checks the whole block (frame table, line tables,
// runs) so that the blitter can walk a loaded sprite without bounds tests.
#pragma once

#include <cstddef>
#include <cstdint>

// Format codes of the display layout, as the callers name them.
constexpr int32_t kSprFormat565 = 565;
constexpr int32_t kSprFormat1555 = 1555;

// sprFlags bits.
constexpr uint16_t kSprPalette2 = 0x04;
constexpr uint16_t kSprPalette4 = 0x08;
constexpr uint16_t kSprLevels = 0x10;
constexpr uint16_t kSprRunCoded = 0x20;
constexpr uint16_t kSprIndexed = 0x40;
constexpr uint16_t kSprDirect = 0x80;

// Reads the sprite file at a game path (through the path resolver) and converts it for the
// format (565 or 1555). Returns the memory block (free it with MemFree) or null; *outSize gets
// the file's size in bytes. Files whose tables or runs leave the block are refused.
uint8_t* LoadSprFile(const char* path, int32_t format, int32_t* outSize);

// The same conversion and checks over a block already in memory (the block is changed in
// place). True when the block is a sprite the blitter can draw for that format.
bool SprConvertBlock(uint8_t* block, size_t size, int32_t format);

// Nothing is written when the frame number is not below the sprite's frame count.
void SprGetFrameSize(const uint8_t* sprite, int32_t frame, int32_t* width, int32_t* height);
void SprGetHotSpot(const uint8_t* sprite, int32_t frame, int32_t* x, int32_t* y);
// The sprite's frame count (0 for null).
int32_t SprGetFrameCount(const uint8_t* sprite);

// Builds the translucency tables for the format (565 or 1555).
void SprBuildShades(int32_t format);
// Clip window: left and top included, right and bottom excluded. Default 0, 640, 0, 480.
void SprSetClip(int32_t left, int32_t right, int32_t top, int32_t bottom);
void SprGetClip(int32_t* left, int32_t* right, int32_t* top, int32_t* bottom);
// Destination row length in pixels: callers set it to screenPitch / 2 after every lock.
void SprSetPitch(int32_t pixels);
int32_t SprGetPitch();
// Draws frame `frame` with its hot spot at (x, y) into a buffer of SprGetPitch() pixels per
// row; only pixels inside the clip window are written.
void SprDraw(const uint8_t* sprite, uint16_t* dest, int32_t x, int32_t y, int32_t frame,
             int32_t format);
// Back to the start values (clip window, pitch, empty shade tables).
void SprReset();
