// The sprite blitter (clip window, translucency tables) and resource-sprite drawing.
#include <gtest/gtest.h>

#include <vector>

#include "base/GameState.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"
#include "sprites/Sprite.h"
#include "tests/sprites/SpriteTestUtil.h"

using namespace sprtest;

namespace {

// The canvas is larger than every position the cases draw at: the furthest frame reaches x = 130 +
// 24 = 154 and y = 95 + 6 = 101. The unclipped reference drawing therefore stays inside the
// buffer.
constexpr int kW = 200;
constexpr int kH = 120;

// 24 x 6 frames whose lines mix all three run kinds; a 12-pixel translucent run starts at
// column 4, so a frame 10 pixels left of the window is cut inside it.
std::vector<uint8_t> TestSprite(bool indexed, int hotX, int hotY) {
    // Each line must add up to the 24 columns given to RunFrame. Even lines are 1 skipped + 3
    // opaque + 12 translucent + 5 opaque + 3 skipped; odd lines are 2 + 2 + 12 + 5 + 3. Skip and
    // first run vary together, which keeps the translucent run at column 4 on both.
    std::vector<std::vector<uint8_t>> lines;
    for (int y = 0; y < 6; ++y) {
        std::vector<uint8_t> line;
        Skip(line, 1 + y % 2);
        if (indexed) {
            Opaque8(line, std::vector<uint8_t>(3 - y % 2, static_cast<uint8_t>(10 + y)));
            std::vector<std::pair<uint8_t, uint8_t>> t;
            // Levels run 0, 3, 6 up to 33, so the last pixel also goes past level 31, the highest
            // one with its own effect.
            for (int k = 0; k < 12; ++k) t.push_back({static_cast<uint8_t>(k * 3), 20});
            Translucent8(line, t);
            Opaque8(line, {1, 2, 3, 4, 5});
        } else {
            Opaque16(line, std::vector<uint16_t>(3 - y % 2, static_cast<uint16_t>(0x1234 + y)));
            std::vector<std::pair<uint8_t, uint16_t>> t;
            for (int k = 0; k < 12; ++k) t.push_back({static_cast<uint8_t>(k * 3), 0x0421});
            Translucent16(line, t);
            Opaque16(line, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0001});
        }
        Skip(line, 3);
        lines.push_back(line);
    }
    std::vector<uint32_t> palette(256);
    // The mask keeps the fourth byte of each entry zero; the product first passes 0xFFFFFF at i =
    // 254.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = (i * 0x010305u) & 0xFFFFFF;
    return MakeSprite(indexed ? 0x78 : 0xB0, {RunFrame(24, hotX, hotY, lines)}, palette);
}

std::vector<uint16_t> Background() {
    std::vector<uint16_t> bg(kW * kH);
    // Multiplication binds tighter than the shift, so each pixel takes bits 7 to 22 of the
    // product. The pattern varies from pixel to pixel, which shows up misplaced writes, and it is
    // the same on each call.
    for (size_t i = 0; i < bg.size(); ++i) bg[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return bg;
}

// Clip window, pitch and shade tables are set through free functions and outlast a call, so they
// are reset on both sides of each test. Without that, one test's window would cut the next test's
// drawing.
class Blitter : public ::testing::Test {
  protected:
    void SetUp() override { SprReset(); }
    void TearDown() override { SprReset(); }
};

}  // namespace

// Draws the same frame twice over equal backgrounds, once with the window opened to the whole
// canvas and once with the case's window. Inside the window the two results must agree; outside it
// the background must be untouched.
TEST_F(Blitter, ClippedDrawingIsTheUnclippedDrawingCutToTheWindow) {
    // Left and top belong to the window, right and bottom are the first column and row past it.
    struct Window {
        int left, right, top, bottom;
    };
    // x0 and y0 are where the frame's top-left pixel lands, not the position passed to SprDraw.
    struct Case {
        const char* what;
        Window window;
        int x0, y0;
    };
    const Window w{60, 140, 30, 90};
    // With x0 = 50 the window's left edge at 60 falls on frame column 10, inside the translucent
    // run at columns 4 to 15. The touching case ends exactly on the bounds: 116 + 24 = 140 and 84
    // + 6 = 90. The narrow window shows columns 10 to 19, so it cuts a run on both sides.
    const Case cases[] = {
        {"left edge inside a translucent run", w, 50, 50},
        {"right edge", w, 130, 50},
        {"top edge", w, 80, 27},
        {"bottom edge", w, 80, 87},
        {"exactly inside (right and bottom touch)", w, 116, 84},
        {"top-left corner", w, 50, 27},
        {"bottom-right corner", w, 125, 88},
        {"outside on the left", w, 20, 50},
        {"outside below", w, 80, 95},
        {"window narrower than the frame", {60, 70, 30, 90}, 50, 40},
    };
    for (const bool indexed : {false, true}) {
        for (const int32_t format : {kSprFormat565, kSprFormat1555}) {
            // Hot spot (5, -2): the frame's top-left is at (x - 5, y + 2).
            auto sprite = TestSprite(indexed, 5, -2);
            // The conversion rewrites the sprite's own buffer, which is why a new sprite is built
            // for each format instead of converting one twice.
            ASSERT_TRUE(SprConvertBlock(sprite.data(), sprite.size(), format));
            SprBuildShades(format);
            SprSetPitch(kW);
            for (const Case& c : cases) {
                const auto bg = Background();
                auto unclipped = bg;
                // The window left by the previous case would otherwise still cut this reference
                // drawing.
                SprSetClip(0, kW, 0, kH);
                // Adding 5 and subtracting 2 cancels the hot spot, so the top-left pixel lands on
                // (x0, y0).
                SprDraw(sprite.data(), unclipped.data(), c.x0 + 5, c.y0 - 2, 0, format);
                auto clipped = bg;
                SprSetClip(c.window.left, c.window.right, c.window.top, c.window.bottom);
                SprDraw(sprite.data(), clipped.data(), c.x0 + 5, c.y0 - 2, 0, format);
                int changed = 0;
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        const size_t i = static_cast<size_t>(y) * kW + x;
                        const bool inside = x >= c.window.left && x < c.window.right &&
                                            y >= c.window.top && y < c.window.bottom;
                        // A fatal assertion stops at the first wrong pixel instead of reporting up
                        // to 24000 of them.
                        ASSERT_EQ(clipped[i], inside ? unclipped[i] : bg[i])
                            << c.what << " at " << x << "," << y << " indexed " << indexed
                            << " format " << format;
                        // Counts visible changes, because a blitter that drew nothing at all would
                        // pass the pixel comparison above.
                        changed += clipped[i] != bg[i];
                    }
                }
                // The two cases wholly outside the window are recognised by their coordinates, 20
                // and 95, which no other case uses. A further outside case needs this condition
                // extended.
                const bool outside = c.x0 == 20 || c.y0 == 95;
                EXPECT_EQ(changed == 0, outside) << c.what;
            }
        }
    }
}

// Each case draws a single translucent pixel over a known one, so the result shows the blend for
// one level alone.
TEST_F(Blitter, TranslucentPixelsFollowTheShadeTables) {
    struct Case {
        int32_t format;
        uint8_t level;
        uint16_t colour555;
        uint16_t under;
        uint16_t expected;
    };
    // At level 16 the kept parts pack to 15 << 11 | 31 << 5 | 15 = 0x7BEF in 5-6-5 and 15 << 10 |
    // 15 << 5 | 15 = 0x3DEF in 1555. At level 0 the addition works on the packed pixel: blue 31 +
    // 31 gives 0x003E, which carries into the lowest green bit.
    const Case cases[] = {
        // Level 31 over white: blue and red keep nothing, 5-6-5 green keeps (2 x 63) / 64 = 1.
        {kSprFormat565, 31, 0, 0xFFFF, 0x0020},
        {kSprFormat1555, 31, 0, 0x7FFF, 0x0000},
        // Level 16 keeps half: 15 of 31, 31 of 63.
        {kSprFormat565, 16, 0, 0xFFFF, 0x7BEF},
        {kSprFormat1555, 16, 0, 0x7FFF, 0x3DEF},
        // Level 0 keeps the whole destination and adds the colour, without limit.
        {kSprFormat565, 0, 0x0001, 0x1234, 0x1235},
        {kSprFormat565, 0, 0x001F, 0x001F, 0x003E},
        // Levels above 31 act as 31.
        {kSprFormat565, 200, 0, 0xFFFF, 0x0020},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> line;
        Translucent16(line, {{c.level, c.colour555}});
        auto sprite = MakeSprite(0xB0, {RunFrame(1, 0, 0, {line})});
        ASSERT_TRUE(SprConvertBlock(sprite.data(), sprite.size(), c.format));
        SprBuildShades(c.format);
        // The pitch is 0 after a reset, so each drawing test sets its own.
        SprSetPitch(1);
        uint16_t px = c.under;
        SprDraw(sprite.data(), &px, 0, 0, 0, c.format);
        EXPECT_EQ(px, c.expected) << "level " << int(c.level) << " format " << c.format;
    }
}

// Only opaque runs are drawn, so no shade tables are built here. Palette entry 1 is pure green and
// entry 2 pure red.
TEST_F(Blitter, OpaquePalettePixelsAndPitch) {
    std::vector<uint8_t> line;
    Opaque8(line, {1, 2});
    auto sprite =
        MakeSprite(0x68, {RunFrame(2, 0, 0, {line, line})}, {0, 0x0000FF00u, 0x00FF0000u});
    ASSERT_TRUE(SprConvertBlock(sprite.data(), sprite.size(), kSprFormat565));
    // Three rows of ten pixels leave a margin around the 2 x 2 frame, so writes beside it can be
    // detected.
    std::vector<uint16_t> dst(3 * 10, 0);
    SprSetPitch(10);
    SprDraw(sprite.data(), dst.data(), 1, 1, 0, kSprFormat565);
    // Position (1, 1) is index 1 * 10 + 1 = 11. The second line starts at 21, which shows that the
    // pitch counts pixels, not bytes.
    EXPECT_EQ(dst[11], 0x07E0 & ~0x20);  // green 0xFF: (0xFF >> 2) & 0xFE
    EXPECT_EQ(dst[12], 0xF800);
    EXPECT_EQ(dst[21], dst[11]);
    EXPECT_EQ(dst[10], 0);
    EXPECT_EQ(dst[13], 0);
}

TEST_F(Blitter, DrawsNothingForBadFramesFlagsAndFormats) {
    std::vector<uint8_t> line;
    Opaque16(line, {0x7FFF});
    auto good = MakeSprite(0xA0, {RunFrame(1, 0, 0, {line})});
    ASSERT_TRUE(SprConvertBlock(good.data(), good.size(), kSprFormat1555));
    auto neither = MakeSprite(0x20, {RunFrame(1, 0, 0, {line})});
    // Written out by hand: width 1, height 1, four zero hot spot bytes, then the pixel 0x7FFF with
    // its low byte first. Conversion accepts such a frame, but drawing ignores it.
    std::vector<uint8_t> raw = MakeSprite(0x80, {{1, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0x7F}});
    ASSERT_TRUE(SprConvertBlock(raw.data(), raw.size(), kSprFormat1555));
    SprBuildShades(kSprFormat1555);
    SprSetPitch(1);
    struct Case {
        const char* what;
        const uint8_t* sprite;
        int32_t frame;
        int32_t format;
    };
    const Case cases[] = {
        {"frame equal to the count", good.data(), 1, kSprFormat1555},
        {"negative frame", good.data(), -1, kSprFormat1555},
        {"neither pixel kind", neither.data(), 0, kSprFormat1555},
        {"format code 555", good.data(), 0, 555},
        {"raw frame", raw.data(), 0, kSprFormat1555},
    };
    // 0x1111 differs from the sprite's 0x7FFF, so a write by any of these calls would show.
    for (const Case& c : cases) {
        uint16_t px = 0x1111;
        SprDraw(c.sprite, &px, 0, 0, c.frame, c.format);
        EXPECT_EQ(px, 0x1111) << c.what;
    }
    // Control draw: the same sprite, pitch and format with a valid frame does write, so the cases
    // above did not pass through a broken setup.
    uint16_t px = 0;
    SprDraw(good.data(), &px, 0, 0, 0, kSprFormat1555);
    EXPECT_EQ(px, 0x7FFF);
}

TEST_F(Blitter, ClipAndPitchDefaults) {
    int32_t l, r, t, b;
    SprGetClip(&l, &r, &t, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 640);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(b, 480);
    EXPECT_EQ(SprGetPitch(), 0);
}

// ---- resource sprites ----

namespace {

// Draws into a 640 x 480 frame at 15 bits, where the sprite's pixels and key keep their stored
// values. The depth has to be set before the sprite is built, because the conversion depends on
// it.
class ResourceDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game.pixelBits = 15;
        // This pitch is in bytes: 640 pixels of 2 bytes.
        g_game.screenPitch = 1280;
        ResourceSpriteResetClip();
        frame_.assign(640 * 480, 0);
        // 4 x 4, key 0x7C1F in the top-left pixel, the others numbered.
        std::vector<uint8_t> f(18, 0);
        // Bytes 12 and 14 of the 18-byte header hold width and height, byte 16 the bits per pixel.
        // Key, hot spot x and hot spot y follow as 32-bit values, then the pixels.
        f[12] = 4;
        f[14] = 4;
        f[16] = 16;
        Put32(f, 0x7C1F);
        Put32(f, 0);
        Put32(f, 0);
        // A pixel's value gives its place in the sprite: column x of row y holds 0x100 + 4 * y +
        // x.
        for (int i = 0; i < 16; ++i) Put16(f, i == 0 ? 0x7C1F : 0x100 + i);
        sprite_ = ResourceSpriteFromBytes(f.data(), static_cast<uint32_t>(f.size()));
        ASSERT_NE(sprite_, nullptr);
    }
    void TearDown() override {
        MemFree(sprite_);
        ResourceSpriteResetClip();
        g_game.pixelBits = 16;
    }
    // Rows and columns of the frame that were written.
    int Written() const {
        int n = 0;
        // Counting nonzero pixels works because the frame is cleared to 0 and no sprite pixel is
        // 0.
        for (uint16_t p : frame_) n += p != 0;
        return n;
    }
    uint16_t At(int x, int y) const { return frame_[static_cast<size_t>(y) * 640 + x]; }

    ResourceSprite* sprite_ = nullptr;
    std::vector<uint16_t> frame_;
};

}  // namespace

TEST_F(ResourceDraw, SkipsTheKeyColour) {
    ResourceSpriteDraw(sprite_, frame_.data(), 10, 20);
    EXPECT_EQ(At(10, 20), 0);
    EXPECT_EQ(At(11, 20), 0x101);
    EXPECT_EQ(At(13, 23), 0x10F);
    EXPECT_EQ(Written(), 15);
}

TEST_F(ResourceDraw, CutsAtTheWindowEdges) {
    struct Case {
        const char* what;
        int x, y;
        int written;
    };
    // Counts are visible pixels less the key if it is visible. At x = -2 two columns of four rows
    // remain, 8 pixels without the key; at y = -3 only the last row remains, 4 pixels.
    const Case cases[] = {
        {"x = 639 draws one column", 639, 100, 3},  // its top pixel is the key
        {"y = 479 draws one row", 100, 479, 3},     // the key pixel is in that row
        {"x beyond the right bound", 640, 100, 0},
        {"y beyond the bottom bound", 100, 480, 0},
        {"left of the window shows the right part", -2, 100, 8},
        {"far left", -10, 100, 0},
        {"above the window shows the lower part", 100, -3, 4},
    };
    for (const Case& c : cases) {
        frame_.assign(frame_.size(), 0);
        ResourceSpriteDraw(sprite_, frame_.data(), c.x, c.y);
        EXPECT_EQ(Written(), c.written) << c.what;
    }
    frame_.assign(frame_.size(), 0);
    ResourceSpriteDraw(sprite_, frame_.data(), 639, 100);
    EXPECT_EQ(At(639, 100), 0);  // key
    EXPECT_EQ(At(639, 101), 0x104);
}

TEST_F(ResourceDraw, ScrollingTextWindow) {
    // The arguments are top, left, bottom, right, and the bounds are inclusive, unlike those of
    // SprSetClip: row 443 is still drawn.
    ResourceSpriteSetClip(36, 0, 443, 639);
    ResourceSpriteDraw(sprite_, frame_.data(), 50, 34);  // rows 36 and 37 only
    EXPECT_EQ(Written(), 8);
    // Row 36 shows sprite row 2, whose first pixel is 0x100 + 4 * 2.
    EXPECT_EQ(At(50, 36), 0x108);
    frame_.assign(frame_.size(), 0);
    ResourceSpriteDraw(sprite_, frame_.data(), 50, 442);  // rows 442 and 443
    // Sprite rows 0 and 1 are visible, 8 pixels less the key.
    EXPECT_EQ(Written(), 7);
    frame_.assign(frame_.size(), 0);
    ResourceSpriteDraw(sprite_, frame_.data(), 50, 31);  // ends above the window
    EXPECT_EQ(Written(), 0);
    // Row 0 lies above the text window, so the full 15 pixels show that the reset removed it.
    ResourceSpriteResetClip();
    ResourceSpriteStart();
    ResourceSpriteDraw(sprite_, frame_.data(), 50, 0);
    EXPECT_EQ(Written(), 15);
    EXPECT_EQ(ResourceSpriteStop(), 0);
}
