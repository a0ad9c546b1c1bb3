// The font encoder's text description on arbitrary bytes: a description that parses encodes
// into a .crf file that loads back with the same glyphs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interface/CrfFormat.h"
#include "tools/FontEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CrfSource source;
    std::string error;
    if (!FontParseDescription(text, &source, &error)) return 0;
    std::vector<uint8_t> bytes = CrfEncode(source);
    CrfFont font;
    if (!CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font)) __builtin_trap();
    for (int code = 32; code < 256; ++code) {
        const CrfGlyphSource& g = source.glyphs[code - 32];
        const CrfGlyph* loaded = CrfFindGlyph(font, code);
        if (g.present && (loaded == nullptr || loaded->width != g.width ||
                          loaded->height != g.height || loaded->advance != g.advance)) {
            __builtin_trap();
        }
    }
    return 0;
}
