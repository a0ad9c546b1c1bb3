// The .crf font, the sprite font and the scroller's line splitting.
#include <cstring>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "interface/CrfFormat.h"
#include "interface/MyFont.h"
#include "interface/ScrollText.h"
#include "sprites/ResourceSprite.h"
#include "tests/interface/InterfaceTestSupport.h"

using namespace uitest;

namespace {

// A font whose glyph for code c is w x h of ink with the given offsets.
struct GlyphDef {
    int code, width, height, xOff, yOff, advance;
};

std::vector<uint8_t> MakeCrf(const std::vector<GlyphDef>& glyphs, int baseline = 0) {
    CrfSource src;
    src.baseline = static_cast<int16_t>(baseline);
    for (const GlyphDef& g : glyphs) {
        CrfGlyphSource& d = src.glyphs[g.code - 32];
        d.present = true;
        d.width = g.width;
        d.height = g.height;
        d.xOffset = static_cast<int16_t>(g.xOff);
        d.yOffset = static_cast<int16_t>(g.yOff);
        d.advance = static_cast<int16_t>(g.advance);
        d.pixels.assign(static_cast<size_t>(g.width * g.height), 1);
    }
    return CrfEncode(src);
}

class Fonts : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game.screenPitch = 1280;
        screen_.assign(640 * 480, 0);
        ResourceSpriteResetClip();
    }
    void TearDown() override { FontShutdown(); }
    void Load(std::vector<uint8_t> bytes) {
        crf_ = std::move(bytes);
        ASSERT_EQ(FontLoadCrf(crf_.data(), static_cast<int32_t>(crf_.size())), 0);
    }
    uint16_t At(int x, int y) const { return screen_[static_cast<size_t>(y) * 640 + x]; }
    // Rows 0..479 with ink in column x.
    std::vector<int> InkRows(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < 480; ++y) {
            if (At(x, y)) rows.push_back(y);
        }
        return rows;
    }
    std::vector<uint8_t> crf_;
    std::vector<uint16_t> screen_;
};

}  // namespace

TEST_F(Fonts, LineFeedPutsTheNextCharacterUnderTheFirstOneSpaceHeightLower) {
    // Space 4 wide and 9 high; A, B, C 3 x 2 with advance 3.
    Load(MakeCrf(
        {{32, 4, 9, 0, 0, 4}, {'A', 3, 2, 0, 0, 3}, {'B', 3, 2, 0, 0, 3}, {'C', 3, 2, 0, 0, 3}},
        2));
    FontDrawText(screen_.data(), 100, 50, "AB\nC", 0);
    // Top = pen y + baseline 2 + y offset 0 - 2.
    EXPECT_EQ(At(50, 100), 0xFFFF);
    EXPECT_EQ(At(54, 100), 0xFFFF);  // B at 50 + 3 + 1
    EXPECT_EQ(At(53, 100), 0);
    EXPECT_EQ(At(50, 109), 0xFFFF);  // C nine rows lower, at the starting x
    EXPECT_EQ(At(54, 109), 0);
}

TEST_F(Fonts, ControlCodesAreSkippedWithoutMovingThePen) {
    Load(MakeCrf({{'?', 2, 2, 0, 0, 1}, {'A', 2, 2, 0, 0, 1}}));
    FontDrawText(screen_.data(), 10, 10,
                 "\x05"
                 "A",
                 0);
    EXPECT_EQ(At(10, 8), 0xFFFF);
    EXPECT_EQ(At(12, 8), 0);
    // A code without a glyph draws nothing and leaves the pen in place.
    FontDrawText(screen_.data(), 100, 10, "zA", 0);
    EXPECT_EQ(At(10, 98), 0xFFFF);
}

TEST_F(Fonts, GlyphTopsAboveBelowAndAcrossTheScreenEdge) {
    Load(MakeCrf({{'a', 1, 3, 0, -5, 0}, {'b', 1, 3, 0, 0, 0}, {'c', 1, 20, 0, 0, 0}}));
    struct Case {
        const char* text;
        int y;
        int x;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"a", 2, 5, {0, 1, 2}},  // top 2 - 5 - 2 = -5: moved to row 0
        {"b", 483, 6, {}},       // top 481: nothing
        {"c", 472, 7, {470, 471, 472, 473, 474, 475, 476, 477, 478, 479}},  // cut at 479
    };
    for (const Case& c : cases) {
        FontDrawText(screen_.data(), c.y, c.x, c.text, 0);
        EXPECT_EQ(InkRows(c.x), c.rows) << c.text;
    }
    // Nothing spills past the right edge.
    Load(MakeCrf({{'w', 30, 1, 0, 2, 0}}));
    FontDrawText(screen_.data(), 300, 630, "w", 0);
    EXPECT_EQ(At(639, 300), 0xFFFF);
    EXPECT_EQ(At(0, 301), 0);
}

TEST_F(Fonts, CrfRecordsRunningPastTheFileStopAtTheLastWholeOne) {
    std::vector<uint8_t> bytes =
        MakeCrf({{32, 2, 2, 0, 0, 2}, {33, 2, 2, 0, 0, 2}, {34, 4, 4, 0, 0, 2}});
    bytes.erase(bytes.end() - 3, bytes.end());  // the third record loses its last pixels
    CrfFont font;
    ASSERT_TRUE(CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font));
    EXPECT_EQ(font.glyphCount, 2);
    EXPECT_NE(CrfFindGlyph(font, 33), nullptr);
    EXPECT_EQ(CrfFindGlyph(font, 34), nullptr);
    // Negative sizes end the font; a block shorter than the header words is refused.
    bytes = MakeCrf({{32, 1, 1, 0, 0, 1}});
    bytes[48] = 0xFF;
    ASSERT_TRUE(CrfParse(bytes.data(), static_cast<int32_t>(bytes.size()), &font));
    EXPECT_EQ(font.glyphCount, 0);
    EXPECT_FALSE(CrfParse(bytes.data(), 15, &font));
}

TEST_F(Fonts, SpriteFontAdvancesAndStopsAtACarriageReturn) {
    TestSprite a(5, 4, 0x1234, 0, 2);
    TestSprite b(3, 4, 0x4321);
    FontSetSprite('A', a.get());
    FontSetSprite('b', b.get());
    EXPECT_EQ(FontSpriteTextWidth("Ab A"), 6 + 4 + 8 + 6);
    EXPECT_EQ(FontSpriteTextWidth("A\rb"), 6);
    EXPECT_EQ(FontSpriteTextWidth("A?b"), 10);
    FontSetPen(100, 50);
    FontDrawSpriteText(screen_.data(), "Ab\rA");
    int32_t x = 0, y = 0;
    FontGetPen(&x, &y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(At(100, 52), 0x1234);  // drawn hotY rows lower
    EXPECT_EQ(At(100, 51), 0);
    EXPECT_EQ(At(106, 50), 0x4321);
    EXPECT_EQ(At(110, 52), 0);
}

TEST(ScrollText, SplitsLinesAtCarriageReturns) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"un\r\ndeux\r\ntrois", {"un", "deux"}},  // the last line has no carriage return
        {"a\r\r\nb\r", {"a", "", "b"}},           // two carriage returns: an empty line
        {"\n\n\nx\r", {"x"}},
        {"", {}},
        {std::string(300, 'q') + "\r", {std::string(256, 'q'), std::string(44, 'q')}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block(c.text.begin(), c.text.end());
        ScrollTextLoad(block.data(), static_cast<int32_t>(block.size()));
        ASSERT_EQ(ScrollTextLineCount(), static_cast<int32_t>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const uint8_t* p = ScrollTextLine(static_cast<int32_t>(i));
            std::string got(reinterpret_cast<const char*>(p), c.lines[i].size());
            EXPECT_EQ(got, c.lines[i]);
        }
    }
    ScrollTextLoad(nullptr, 0);
}

TEST(ScrollText, StepRisesOnePixelPerFrameAndEnds) {
    std::string text = "a\r";
    std::vector<uint8_t> block(text.begin(), text.end());
    ScrollTextLoad(block.data(), static_cast<int32_t>(block.size()));
    ScrollTextReset();
    int frames = 0;
    while (ScrollTextStep(nullptr, 0, 480) == 1 && frames < 10000) ++frames;
    // 407 frames to enter, 18 to rise past the first line, then it is gone.
    EXPECT_EQ(frames, 407 + 18 + 1);
    EXPECT_EQ(ScrollTextStep(nullptr, 0, 480), 0);
    ScrollTextLoad(nullptr, 0);
    ScrollTextReset();
}
