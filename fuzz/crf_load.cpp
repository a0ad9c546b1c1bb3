// The .crf font loader and the text drawing on arbitrary bytes: every glyph drawn anywhere on
// the screen stays inside the 640 x 480 frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/GameState.h"
#include "interface/CrfFormat.h"
#include "interface/MyFont.h"

// Takes the same bytes through two paths: CrfParse, whose glyphs are checked against the block,
// and FontLoadCrf, whose font then draws a text at several places.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(data, data + size);
    CrfFont font;
    if (CrfParse(block.data(), static_cast<int32_t>(block.size()), &font)) {
        for (int code = 32; code < 32 + font.glyphCount; ++code) {
            const CrfGlyph* g = CrfFindGlyph(font, code);
            if (g == nullptr) continue;
            // Worked as an offset: 8 x 10 pixels at one byte each, starting at byte 100, end at
            // 180, which the block must reach.
            size_t end = static_cast<size_t>(g->pixels - block.data()) +
                         static_cast<size_t>(g->width) * g->height;
            if (end > block.size()) __builtin_trap();
        }
    }
    if (FontLoadCrf(block.data(), static_cast<int32_t>(block.size())) == 0) {
        g_game.screenPitch = 1280;
        static std::vector<uint16_t> screen(640 * 480);
        char text[256];
        for (int i = 0; i < 255; ++i) text[i] = static_cast<char>(i + 1);
        text[255] = 0;
        // Row, then column: {479, 639} is the last pixel of the frame, and {-40, -40} starts
        // outside it.
        const int places[][2] = {{0, 0}, {470, 630}, {-40, -40}, {479, 639}, {200, 320}};
        for (const auto& p : places) FontDrawText(screen.data(), p[0], p[1], text, 0);
    }
    FontShutdown();
    return 0;
}
