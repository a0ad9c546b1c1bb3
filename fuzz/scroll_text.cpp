// The credits text and the sprite font on arbitrary bytes. The first two bytes give the length
// of a resource sprite file that follows (every glyph of the sprite font); the rest is the
// credits text. Every line found starts inside the text, and drawing the lines, through the
// scroller and at pens around the screen's edges, stays inside the 640 x 480 frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "interface/MyFont.h"
#include "interface/ScrollText.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> screen(640 * 480);
    if (size < 2) return 0;
    const size_t spriteSize = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    // Both parts copied apart, so that reading past either shows up.
    const std::vector<uint8_t> spriteFile(data + 2, data + 2 + spriteSize);
    const std::vector<uint8_t> text(data + 2 + spriteSize, data + size);
    g_game.pixelBits = 16;
    g_game.screenPitch = 1280;
    ResourceSprite* sprite =
        ResourceSpriteFromBytes(spriteFile.data(), static_cast<uint32_t>(spriteFile.size()));
    for (int c = 33; c < 256; ++c) FontSetSprite(static_cast<uint8_t>(c), sprite);

    ScrollTextLoad(text.empty() ? nullptr : text.data(), static_cast<int32_t>(text.size()));
    const int32_t count = ScrollTextLineCount();
    if (count < 0 || count > kScrollMaxLines) __builtin_trap();
    if (ScrollTextLine(-1) != nullptr || ScrollTextLine(count) != nullptr) __builtin_trap();
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* line = ScrollTextLine(i);
        if (line < text.data() || line >= text.data() + text.size()) __builtin_trap();
    }

    // The first steps of the credits' scroller: the lines rise in from the bottom edge.
    ScrollTextReset();
    for (int step = 0; step < 48 && ScrollTextStep(screen.data(), 0, 640) != 0; ++step) {
    }
    ResourceSpriteResetClip();

    // A few lines (read up to their carriage return, as the scroller does) at the edges.
    const int32_t pens[][2] = {{0, 0},         {639, 479}, {-30000, -30000},
                               {30000, 30000}, {320, 240}, {-5, 470}};
    const uint8_t* end = text.data() + text.size();
    for (int32_t i = 0; i < count && i < 8; ++i) {
        std::string line;
        for (const uint8_t* p = ScrollTextLine(i); p < end && *p != 13 && *p != 0; ++p) {
            line.push_back(static_cast<char>(*p));
        }
        (void)FontSpriteTextWidth(line.c_str());
        for (const auto& pen : pens) {
            FontSetPen(pen[0], pen[1]);
            FontDrawSpriteText(screen.data(), line.c_str());
        }
    }

    ScrollTextLoad(nullptr, 0);
    FontShutdown();  // forgets the glyphs without freeing them: they are this target's
    MemFree(sprite);
    return 0;
}
