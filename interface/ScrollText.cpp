/*
 * Splits a text block into a table of line starts and draws a moving window of those lines as
 * centred sprite text. ScrollTextLoad fills the shared g_scroll, and both scrollers read its table
 * through DrawLines. ScrollTextRun keeps its position in local variables and loops until it ends,
 * while ScrollTextStep advances the position held in g_scroll by one frame per call. Loading
 * leaves that stored position alone, so ScrollTextReset must be called before ScrollTextStep
 * starts on another text.
 */
#include "interface/ScrollText.h"

#include <string>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "interface/MyFont.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "scene/Background.h"
#include "sprites/ResourceSprite.h"

namespace {

constexpr int32_t kLineGap = 18;
constexpr int32_t kShownLines = 30;
// With entry at 407 the first line is drawn at 407 + 36 = 443, the bottom edge of the clip
// rectangle, so the text rises into view from below.
constexpr int32_t kEntryStart = 407;
constexpr int32_t kMaxCounted = 256;

struct ScrollState {
    const uint8_t* block = nullptr;
    int32_t length = 0;
    const uint8_t* lines[kScrollMaxLines] = {};
    int32_t lineCount = 0;
    // The per-frame scroller of the end credits.
    int32_t first = 0;
    int32_t sub = 0;
    int32_t entry = kEntryStart;
};

ScrollState g_scroll;

// A line runs to its carriage return; it is copied only so that a line cut after 256
// characters cannot be drawn past the end of the block.
std::string LineText(int32_t i) {
    const uint8_t* p = g_scroll.lines[i];
    const uint8_t* end = g_scroll.block + g_scroll.length;
    std::string s;
    while (p < end && *p != 13 && *p != 0) s.push_back(static_cast<char>(*p++));
    return s;
}

// Draws the 30 lines from `first` at the given offsets; false when none of them exists.
bool DrawLines(uint16_t* surface, int32_t first, int32_t entry, int32_t sub, int32_t left,
               int32_t right) {
    bool any = false;
    for (int32_t k = 0; k < kShownLines; ++k) {
        int32_t i = k + first;
        if (i < 0 || i >= g_scroll.lineCount) continue;
        // Set before the width test, so a line too wide to draw still counts as present and does
        // not end the scrolling early.
        any = true;
        std::string text = LineText(i);
        int32_t width = FontSpriteTextWidth(text.c_str());
        if (width > right - left) continue;
        FontSetPen((right - width) / 2, k * kLineGap + entry - sub + 36);
        FontDrawSpriteText(surface, text.c_str());
    }
    return any;
}

}  // namespace

// The table points into the caller's block and copies nothing, so the block must stay valid until
// another load. A null block gives an empty table.
void ScrollTextLoad(const uint8_t* block, int32_t length) {
    g_scroll.block = block;
    g_scroll.length = block ? length : 0;
    g_scroll.lineCount = 0;
    for (const uint8_t*& l : g_scroll.lines) l = nullptr;
    int32_t pos = 0;
    while (g_scroll.lineCount < kScrollMaxLines) {
        while (pos < g_scroll.length && block[pos] == 10) ++pos;
        if (pos >= g_scroll.length) break;
        int32_t start = pos;
        int32_t counted = 0;
        bool ended = false;
        while (pos < g_scroll.length) {
            if (block[pos] == 13) {
                ++pos;
                ended = true;
                break;
            }
            ++pos;
            if (++counted >= kMaxCounted) {
                ended = true;
                break;
            }
        }
        // Text after the last carriage return is dropped unless it reaches 256 characters:
        // "ab\r\ncd" yields the single line "ab".
        if (!ended) break;
        g_scroll.lines[g_scroll.lineCount++] = block + start;
    }
}

void ScrollTextRun(int32_t left, int32_t right) {
    ResourceSpriteSetClip(36, 0, 443, 639);
    int32_t first = 0;
    int32_t entry = kEntryStart;
    int32_t sub = 0;
    // A button still down from before the call is not taken as a click; it must be released first.
    bool waitRelease = g_game.leftDown != 0;
    for (;;) {
        if (KeybIsDown(SCAN_ESCAPE)) {
            // Showing the finished frame again keeps the pace while the key is held.
            while (KeybIsDown(SCAN_ESCAPE)) {
                WindPumpOne();
                Screen_Flip();
            }
            break;
        }
        WindPumpOne();
        MouseUpdate();
        if (!g_game.leftDown) waitRelease = false;
        if (g_game.leftDown && !waitRelease) break;
        if (GameRedrawBackground() != 0) break;
        uint16_t* surface = nullptr;
        if (Screen_GetBackSurface(&surface) != 0) break;
        bool any = surface ? DrawLines(surface, first, entry, sub, left, right) : true;
        if (Screen_ReleaseBackSurface() != 0 || Screen_Flip() != 0 || !any) break;
        if (entry > 0) {
            --entry;
        } else if (++sub > 17) {
            sub = 0;
            ++first;
        }
    }
    ResourceSpriteResetClip();
}

int32_t ScrollTextStep(uint16_t* surface, int32_t left, int32_t right) {
    if (g_scroll.first == g_scroll.lineCount) return 0;
    // Offset 18 on one line shows the same picture as offset 0 on the next, so the step goes
    // straight to 1 and the text still moves one pixel.
    if (g_scroll.sub >= kLineGap) {
        g_scroll.sub = 1;
        ++g_scroll.first;
    } else if (g_scroll.entry > 0) {
        --g_scroll.entry;
    } else {
        ++g_scroll.sub;
    }
    ResourceSpriteSetClip(36, 0, 443, 639);
    if (surface) DrawLines(surface, g_scroll.first, g_scroll.entry, g_scroll.sub, left, right);
    return 1;
}

void ScrollTextReset() {
    g_scroll.first = 0;
    g_scroll.sub = 0;
    g_scroll.entry = kEntryStart;
}

int32_t ScrollTextLineCount() {
    return g_scroll.lineCount;
}

const uint8_t* ScrollTextLine(int32_t i) {
    return (i >= 0 && i < g_scroll.lineCount) ? g_scroll.lines[i] : nullptr;
}
