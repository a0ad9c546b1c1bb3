// Drawing and sound synthesis for the demo world: flat shapes, a 5 x 7 block font, tones and
// melodies. Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/PngIo.h"

namespace demo {

struct Colour {
    uint8_t r, g, b, a = 255;
};

RgbaImage MakeImage(int width, int height, Colour fill);
void FillRect(RgbaImage& image, int left, int top, int right, int bottom, Colour c);
// Outline `thickness` pixels wide, bounds included.
void FrameRect(RgbaImage& image, int left, int top, int right, int bottom, int thickness, Colour c);
void FillDisc(RgbaImage& image, int cx, int cy, int radius, Colour c);
// Text in the 5 x 7 block font, each font pixel `scale` pixels square; x wraps around the
// image's width (panoramas). Returns the width drawn.
int DrawText(RgbaImage& image, int x, int y, const std::string& text, int scale, Colour c,
             bool wrap = false);
int TextWidth(const std::string& text, int scale);
// The glyph rows of a character (7 rows of 5 bits, bit 4 the leftmost); null when it has none.
const uint8_t* GlyphRows(unsigned char c);

// A colour from a name, stable across runs.
Colour ColourOf(const std::string& name, int brightness = 160);
uint32_t NameHash(const std::string& name);

// 16-bit mono PCM at `rate`.
std::vector<int16_t> Tone(double hz, double seconds, int rate, double volume = 0.4);
// Notes as MIDI numbers (0 for a rest), each `noteSeconds` long.
std::vector<int16_t> Melody(const std::vector<int>& notes, double noteSeconds, int rate);

}  // namespace demo
