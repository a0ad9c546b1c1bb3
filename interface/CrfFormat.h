// The .crf bitmap font: a 48-byte header and glyph records for the codes 32, 33, ... in order.
// All numbers are big-endian. Glyph record: height, width, x offset, y offset, advance (signed
// 16-bit each), then height x width bytes, one per pixel (non-zero is ink).
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kCrfHeaderSize = 48;
constexpr int32_t kCrfRecordHeader = 10;
constexpr int32_t kCrfFirstCode = 32;

struct CrfGlyph {
    int16_t height = 0;
    int16_t width = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t advance = 0;
    const uint8_t* pixels = nullptr;  // into the file's block
};

struct CrfFont {
    int16_t word12 = 0;    // byte-swapped at load, not otherwise used
    int16_t baseline = 0;  // added to the top of every glyph
    CrfGlyph glyphs[256 - kCrfFirstCode];
    bool present[256 - kCrfFirstCode] = {};
    int32_t glyphCount = 0;  // codes 32 .. 32 + glyphCount - 1 have a record
};

// Reads the header and every whole record; a record that runs past the end of the block ends
// the font at the record before. False when the block is too short for the header words.
bool CrfParse(const uint8_t* block, int32_t length, CrfFont* font);
const CrfGlyph* CrfFindGlyph(const CrfFont& font, int32_t code);

// What the encoder takes: one entry per code 32..255, absent codes between present ones get
// an empty record with no advance.
struct CrfGlyphSource {
    bool present = false;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t advance = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height, non-zero is ink
};

struct CrfSource {
    int16_t word12 = 0;
    int16_t baseline = 0;
    CrfGlyphSource glyphs[256 - kCrfFirstCode];
};

// The file's bytes; records stop after the last present code.
std::vector<uint8_t> CrfEncode(const CrfSource& source);
