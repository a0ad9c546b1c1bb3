/*
 * Converts bitmap fonts between their file bytes and tables indexed by character code. Parsing
 * copies the glyph measures but leaves the pixels in the caller's block, so that block must
 * outlive the CrfFont and any glyph looked up in it. Records carry no code of their own: a glyph's
 * position gives its code, which is why encoding must write a record for every gap before the last
 * present glyph.
 */
#include "interface/CrfFormat.h"

#include <cstddef>

namespace {

// High byte first: FF FE becomes 0xFFFE, which the signed cast reads as -2.
int16_t Get16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]));
}

void Put16(std::vector<uint8_t>& out, int32_t v) {
    out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

}  // namespace

bool CrfParse(const uint8_t* block, int32_t length, CrfFont* font) {
    *font = CrfFont{};
    if (block == nullptr || length < 16) return false;
    font->word12 = Get16(block + 12);
    font->baseline = Get16(block + 14);
    int64_t offset = kCrfHeaderSize;
    for (int32_t code = kCrfFirstCode; code <= 255; ++code) {
        if (offset + kCrfRecordHeader > length) break;
        const uint8_t* r = block + offset;
        CrfGlyph g;
        g.height = Get16(r);
        g.width = Get16(r + 2);
        g.xOffset = Get16(r + 4);
        g.yOffset = Get16(r + 6);
        g.advance = Get16(r + 8);
        // A negative size could move the offset backwards, so the font ends here and keeps the
        // glyphs already read.
        if (g.height < 0 || g.width < 0) break;
        int64_t size = static_cast<int64_t>(g.height) * g.width;
        if (offset + kCrfRecordHeader + size > length) break;
        g.pixels = r + kCrfRecordHeader;
        font->glyphs[code - kCrfFirstCode] = g;
        font->present[code - kCrfFirstCode] = true;
        font->glyphCount = code - kCrfFirstCode + 1;
        offset += kCrfRecordHeader + size;
    }
    return true;
}

const CrfGlyph* CrfFindGlyph(const CrfFont& font, int32_t code) {
    if (code < kCrfFirstCode || code > 255 || !font.present[code - kCrfFirstCode]) return nullptr;
    return &font.glyphs[code - kCrfFirstCode];
}

std::vector<uint8_t> CrfEncode(const CrfSource& source) {
    std::vector<uint8_t> out(12, 0);
    Put16(out, source.word12);
    Put16(out, source.baseline);
    out.resize(kCrfHeaderSize, 0);
    // Stays -1 when no glyph is present; the file is then the 48-byte header alone.
    int32_t last = -1;
    for (int32_t i = 0; i < 256 - kCrfFirstCode; ++i) {
        if (source.glyphs[i].present) last = i;
    }
    for (int32_t i = 0; i <= last; ++i) {
        const CrfGlyphSource& g = source.glyphs[i];
        if (!g.present) {
            // An empty record: draws nothing and leaves the pen where it is (advance + 1 = 0).
            for (int32_t v : {0, 0, 0, 0, -1}) Put16(out, v);
            continue;
        }
        Put16(out, g.height);
        Put16(out, g.width);
        Put16(out, g.xOffset);
        Put16(out, g.yOffset);
        Put16(out, g.advance);
        std::size_t n = static_cast<std::size_t>(g.width) * g.height;
        // Missing pixels are written as 0, so the record always has the length its header states
        // and the next record starts where the parser looks.
        for (std::size_t k = 0; k < n; ++k)
            out.push_back(k < g.pixels.size() && g.pixels[k] ? 1 : 0);
    }
    return out;
}
