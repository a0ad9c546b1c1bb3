// Text drawing: a line of the .crf font, a file list in the sprite font, the credits split.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/GameState.h"
#include "interface/CrfFormat.h"
#include "interface/MyFont.h"
#include "interface/ScrollText.h"
#include "sprites/ResourceSprite.h"

namespace {

// Builds a font for codes 32 to 255 in which every glyph has the same 7 x 12 cell. Setting every
// third of the 84 pixels gives 28 set ones, and as 7 is no multiple of 3 the pattern shifts from
// row to row.
std::vector<uint8_t> BlockFont() {
    CrfSource src;
    for (int c = 32; c < 256; ++c) {
        CrfGlyphSource& g = src.glyphs[c - 32];
        g.present = true;
        g.width = 7;
        g.height = 12;
        g.advance = 7;
        g.pixels.assign(84, 0);
        for (size_t i = 0; i < g.pixels.size(); i += 3) g.pixels[i] = 1;
    }
    return CrfEncode(src);
}

void BM_CrfParse(benchmark::State& state) {
    std::vector<uint8_t> bytes = BlockFont();
    // One font object is reused by all iterations, so its construction is not measured.
    CrfFont font;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font));
    }
}
BENCHMARK(BM_CrfParse);

void BM_FontDrawTextLine(benchmark::State& state) {
    std::vector<uint8_t> bytes = BlockFont();
    FontLoadCrf(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The pitch is in bytes: 640 pixels of two bytes, matching the buffer below.
    g_game.screenPitch = 1280;
    std::vector<uint16_t> screen(640 * 480);
    const char* text = "GAME OVER - Appuyez sur une touche pour continuer";
    for (auto _ : state) {
        FontDrawText(screen.data(), 200, 20, text, 0);
        benchmark::ClobberMemory();
    }
    FontShutdown();
}
BENCHMARK(BM_FontDrawTextLine);

// One glyph record and its pixels, aligned for the record.
ResourceSprite* Glyph(std::vector<uint64_t>& storage, int width, int height) {
    // Storage in 64-bit words gives the record its alignment, and adding 7 rounds the size up to
    // whole words. A 9 x 14 glyph needs 252 bytes of pixels after the record. The zero fill also
    // leaves the hot spot at 0, 0.
    storage.assign((sizeof(ResourceSprite) + static_cast<size_t>(width) * height * 2 + 7) / 8, 0);
    auto* s = reinterpret_cast<ResourceSprite*>(storage.data());
    s->key = 0;
    s->bytesPerPixel = 2;
    s->width = static_cast<uint16_t>(width);
    s->height = static_cast<uint16_t>(height);
    s->pixels = reinterpret_cast<uint16_t*>(s + 1);
    // Every third pixel equals the key 0 and is transparent, so 84 of the 126 pixels in a 9 x 14
    // glyph are drawn.
    for (int i = 0; i < width * height; ++i) s->pixels[i] = (i % 3) ? 0xFFFF : 0;
    return s;
}

void BM_SpriteFontSaveList(benchmark::State& state) {
    std::vector<uint64_t> storage;
    ResourceSprite* glyph = Glyph(storage, 9, 14);
    // All codes from '0' to 'z' share one glyph, whose storage must stay alive while text is
    // drawn. The range covers each character of the text below.
    for (int c = '0'; c <= 'z'; ++c) FontSetSprite(static_cast<uint8_t>(c), glyph);
    g_game.screenPitch = 1280;
    ResourceSpriteResetClip();
    std::vector<uint16_t> screen(640 * 480);
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i) {
            // The pen is placed anew for each row, 18 pixels apart, from 163 down to 307.
            FontSetPen(228, 163 + 18 * i);
            FontDrawSpriteText(screen.data(), "partie0123");
        }
        benchmark::ClobberMemory();
    }
    FontShutdown();
}
BENCHMARK(BM_SpriteFontSaveList);

void BM_ScrollTextLoad(benchmark::State& state) {
    std::string text;
    // The text is assembled once, outside the timed loop, as 1000 lines ending in CR LF.
    for (int i = 0; i < 1000; ++i)
        text += "Une ligne du generique de fin, numero " + std::to_string(i) + "\r\n";
    std::vector<uint8_t> block(text.begin(), text.end());
    for (auto _ : state) {
        ScrollTextLoad(block.data(), static_cast<int32_t>(block.size()));
        benchmark::DoNotOptimize(ScrollTextLineCount());
    }
    ScrollTextLoad(nullptr, 0);
}
BENCHMARK(BM_ScrollTextLoad);

}  // namespace
