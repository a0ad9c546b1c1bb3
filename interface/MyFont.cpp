/*
 * Draws text in two ways: with the glyphs of a .crf file held in memory, and with one sprite per
 * character code. FontInit loads both into g_font and FontShutdown releases them. The .crf path
 * gets its position with each call, while the sprite path moves a shared pen, so successive calls
 * continue on the same line until FontSetPen moves it. A .crf failure makes FontInit return 3; a
 * missing sprite only leaves that character out of the text.
 */
#include "interface/MyFont.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "interface/CrfFormat.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"

namespace {

constexpr uint16_t kInk = 0xFFFF;

struct FontModule {
    // Font slot 0: the .crf file's block (owned when loaded by FontInit) and its glyphs.
    uint8_t* block = nullptr;
    bool ownsBlock = false;
    CrfFont crf;
    bool crfLoaded = false;
    ResourceSprite* sprites[256] = {};
    bool ownsSprite[256] = {};  // loaded here (the others belong to whoever set them)
    int32_t penX = 0;
    int32_t penY = 0;
};

FontModule g_font;

// Frees only what is marked as owned, then resets g_font, which also puts the pen back at 0, 0 and
// forgets sprites set through FontSetSprite.
void FreeAll() {
    if (g_font.ownsBlock) MemFree(g_font.block);
    for (int32_t c = 0; c < 256; ++c) {
        if (g_font.ownsSprite[c]) MemFree(g_font.sprites[c]);
    }
    g_font = FontModule{};
}

// Draws one glyph at the pen; the pen's advance, 0 when nothing is drawn.
int32_t DrawGlyph(uint16_t* surface, int32_t penX, int32_t penY, uint8_t code) {
    if (code < 32) code = '?';
    const CrfGlyph* g = CrfFindGlyph(g_font.crf, code);
    if (g == nullptr) return 0;
    int32_t left = penX + g->xOffset;
    // With pen y 100, baseline 12 and yOffset -9 the top row is 100 + 12 - 9 - 2 = 101. A negative
    // left or top moves the whole glyph to the edge instead of cutting it.
    int32_t top = penY + g_font.crf.baseline + g->yOffset - 2;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (top > 480) return 0;
    // screenPitch counts bytes and a pixel takes two, so a pitch of 1280 steps 640 pixels per row.
    const int32_t pitch = g_game.screenPitch / 2;
    for (int32_t row = 0; row < g->height && top + row <= 479; ++row) {
        const uint8_t* src = g->pixels + row * g->width;
        uint16_t* dst = surface + (top + row) * pitch;
        // Columns past the screen's right edge are cut so that no row spills into the next.
        for (int32_t col = 0; col < g->width && left + col <= 639; ++col) {
            // A zero byte leaves the background visible; the other values all give the same ink.
            if (src[col] != 0) dst[left + col] = kInk;
        }
    }
    return g->advance + 1;
}

bool FileNameChar(int32_t c) {
    return c != 0 && std::strchr("\\/:*?\"<>|", c) == nullptr;
}

}  // namespace

int32_t FontStart() {
    return 0;
}

// The block counts as the caller's here. FontInit claims it by setting ownsBlock, once parsing has
// succeeded.
int32_t FontLoadCrf(uint8_t* block, int32_t length) {
    if (g_font.ownsBlock) MemFree(g_font.block);
    g_font.block = block;
    g_font.ownsBlock = false;
    g_font.crfLoaded = CrfParse(block, length, &g_font.crf);
    return g_font.crfLoaded ? 0 : 3;
}

int32_t FontInit() {
    FreeAll();
    char root[256];
    DataRoot(root);
    char path[512];
    std::snprintf(path, sizeof path, "%s%s%s%s", root, "sprites\\", "Fontes\\", "font01.crf");
    void* block = nullptr;
    uint32_t length = 0;
    const bool loaded = FileLoad(path, &block, &length) == 0;
    if (!loaded || FontLoadCrf(static_cast<uint8_t*>(block), static_cast<int32_t>(length)) != 0) {
        // The fatal box that follows names no file.
        const auto host = vl::media::Paths().Resolve(path);
        if (!host) {
            VL_LOG_ERROR("font file %s is missing", path);
        } else if (!loaded) {
            VL_LOG_ERROR("font file %s (%s) cannot be read", path, host->c_str());
        } else {
            VL_LOG_ERROR("font file %s (%s) is damaged: %u bytes, too short to be a font", path,
                         host->c_str(), length);
        }
        MemFree(block);
        // FontLoadCrf may have kept the pointer that was just freed.
        g_font.block = nullptr;
        ErrorReport(0, "Font load Failure.", nullptr, "MyFont", __LINE__);
        return 3;
    }
    g_font.ownsBlock = true;

    for (int32_t c = 'A'; c <= 'Z'; ++c) {
        std::snprintf(path, sizeof path, "%s%s%c.spr", root, "Sprites\\Fontes\\Maj1\\", c);
        g_font.sprites[c] = ResourceSpriteLoad(path);
        g_font.ownsSprite[c] = g_font.sprites[c] != nullptr;
    }
    for (int32_t c = 0; c < 256; ++c) {
        // A capital missing from Maj1 is looked for in Min1. Codes that cannot stand in a file
        // name get no sprite.
        if (g_font.sprites[c] != nullptr || !FileNameChar(c)) continue;
        std::snprintf(path, sizeof path, "%s%s%c.spr", root, "Sprites\\Fontes\\Min1\\", c);
        g_font.sprites[c] = ResourceSpriteLoad(path);
        g_font.ownsSprite[c] = g_font.sprites[c] != nullptr;
    }
    return 0;
}

int32_t FontShutdown() {
    FreeAll();
    return 0;
}

void FontDrawText(uint16_t* surface, int32_t y, int32_t x, const char* text, int32_t slot) {
    if (surface == nullptr || text == nullptr || slot != 0 || !g_font.crfLoaded) return;
    int32_t penX = x;
    int32_t penY = y;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p != 0; ++p) {
        // A line feed goes back to the starting x and down by the height of the space glyph. Other
        // codes below 32 are skipped, so a carriage return before it adds nothing.
        if (*p == 10) {
            const CrfGlyph* space = CrfFindGlyph(g_font.crf, 32);
            penY += space ? space->height : 0;
            penX = x;
        } else if (*p >= 32) {
            penX += DrawGlyph(surface, penX, penY, *p);
        }
    }
}

void FontSetPen(int32_t x, int32_t y) {
    g_font.penX = x;
    g_font.penY = y;
}

void FontGetPen(int32_t* x, int32_t* y) {
    if (x) *x = g_font.penX;
    if (y) *y = g_font.penY;
}

void FontSetSprite(uint8_t code, ResourceSprite* sprite) {
    // A sprite set by an earlier call here is not owned and is left to its caller.
    if (g_font.ownsSprite[code]) MemFree(g_font.sprites[code]);
    g_font.sprites[code] = sprite;
    g_font.ownsSprite[code] = false;
}

void FontDrawSpriteText(uint16_t* surface, const char* text) {
    if (text == nullptr) return;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p != 0 && *p != 13; ++p) {
        // Tested before the lookup, so a space is 8 pixels wide even if code 32 has a sprite.
        if (*p == ' ') {
            g_font.penX += 8;
            continue;
        }
        const ResourceSprite* s = g_font.sprites[*p];
        if (s == nullptr) continue;
        // Without a surface the pen still moves.
        if (surface != nullptr) {
            ResourceSpriteDraw(s, surface, g_font.penX, g_font.penY + s->hotY);
        }
        g_font.penX += s->width + 1;
    }
}

// Has to step exactly as FontDrawSpriteText moves the pen, or measured and drawn text would
// differ. Two glyphs 10 pixels wide around a space give 11 + 8 + 11 = 30, which includes the gap
// after the last glyph.
int32_t FontSpriteTextWidth(const char* text) {
    if (text == nullptr) return 0;
    int32_t width = 0;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p != 0 && *p != 13; ++p) {
        if (*p == ' ') {
            width += 8;
        } else if (const ResourceSprite* s = g_font.sprites[*p]) {
            width += s->width + 1;
        }
    }
    return width;
}
