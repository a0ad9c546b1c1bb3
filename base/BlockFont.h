// A 5 x 7 block face the port draws its own texts with (the demo world's pictures, the hotspot
// display and the zone editor): rows top to bottom, bit 4 the leftmost column.
#pragma once

#include <cstdint>

constexpr int kBlockGlyphWidth = 5;
constexpr int kBlockGlyphHeight = 7;

// The rows of the character's glyph, or null when the face has none.
const uint8_t* BlockGlyphRows(char c);
