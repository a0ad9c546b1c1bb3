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

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kClear{0, 0, 0, 0};
inline constexpr int kDemoSoundRate = 22050;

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

// ---- the puzzles' pictures
// A multi-frame 16-bit sprite file of the frames, with its hot spot.
std::vector<uint8_t> Spr(const std::vector<RgbaImage>& frames, int hotX, int hotY);
// A 640 x 480 board of one colour with its title at the top.
RgbaImage Board(const std::string& title, Colour c);
// A frame drawn at (0, 0) that fills the box (bounds included) and labels it: its picture spans
// the screen up to the box.
RgbaImage BoxFrame(int left, int top, int right, int bottom, Colour fill, const std::string& label);
// A pointer: a white disc with a black centre, w x h.
RgbaImage HandFrame(int w, int h);
// A mono 16-bit WAV file of the samples at kDemoSoundRate.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& pcm);

}  // namespace demo
