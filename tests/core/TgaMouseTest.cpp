// TGA stills (depths, conversions, refusals, short files) and the mouse module (clamps, hot
// spots, cursor switches).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "platform/MyFile.h"
#include "platform/MyMouse.h"
#include "platform/MyTga.h"
#include "scene/SceneEngine.h"
#include "sprites/ResourceSprite.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

// The buffer starts at 0xAAAA, so a pixel the loader never wrote stays recognisable. FileInit
// follows the base set-up and FileShutdown precedes the base tear-down.
class TgaTest : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ASSERT_EQ(FileInit(), 0);
        buffer_.assign(640 * 480, 0xAAAA);
    }
    void TearDown() override {
        FileShutdown();
        CoreEnv::TearDown();
    }
    // Loads the bytes through a path that differs in case and uses a backslash, then decodes them
    // in memory and expects the same status and pixels. The second buffer is fresh, while buffer_
    // carries over from an earlier Load in the same test, so a short 16-bit file, which leaves
    // pixels untouched, has to be loaded first.
    int32_t Load(const std::vector<uint8_t>& bytes, int pixelBits) {
        coretest::WriteFile(install_ + "/Pics/still.tga", bytes);
        // The file loader takes no depth argument, so the display depth must be set here before
        // the call; the decoder gets it as a parameter.
        g_game.pixelBits = pixelBits;
        int32_t status = TgaLoadInto("pics\\STILL.TGA", buffer_.data());
        // The in-memory decoder agrees with the file loader.
        std::vector<uint16_t> again(640 * 480, 0xAAAA);
        EXPECT_EQ(
            TgaDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), again.data(), pixelBits),
            status);
        if (status == 0) {
            EXPECT_EQ(again, buffer_);
        }
        return status;
    }
    uint16_t At(int x, int y) { return buffer_[y * 640 + x]; }
    std::vector<uint16_t> buffer_;
};

// Neighbours differ by 7 across and 131 down, so a shifted column or a missed flip shows. The cast
// wraps at 65536: at 639, 479 the sum is 4473 + 62749 = 67222, kept as 1686.
uint16_t Pattern(int x, int y) {
    return static_cast<uint16_t>(x * 7 + y * 131);
}

TEST_F(TgaTest, SixteenBitsAsStoredTopRowFirst) {
    ASSERT_EQ(Load(coretest::MakeTga16(Pattern), 16), 0);
    EXPECT_EQ(At(0, 0), Pattern(0, 0));
    EXPECT_EQ(At(639, 0), Pattern(639, 0));
    EXPECT_EQ(At(5, 479), Pattern(5, 479));
    EXPECT_EQ(At(123, 321), Pattern(123, 321));
}

TEST_F(TgaTest, SixteenBitsOnA555DisplayLoseLowGreenBit) {
    ASSERT_EQ(Load(coretest::MakeTga16([](int, int) { return uint16_t{0xFFFF}; }), 15), 0);
    EXPECT_EQ(At(10, 10), 0x7FFF);
    ASSERT_EQ(Load(coretest::MakeTga16([](int, int) { return uint16_t{0x0820}; }), 15), 0);
    EXPECT_EQ(At(10, 10), 0x0400);  // green 000001 drops to 00000, red 00001 stays
}

TEST_F(TgaTest, TwentyFourBitsConverted) {
    // Colours are given as 0xRRGGBB. In 0x0080FF green 0x80 becomes 32 in six bits, giving 0x0400
    // + 0x001F = 0x041F; in five bits it becomes 16, giving 0x0200 + 0x001F = 0x021F.
    auto bytes = coretest::MakeTga24([](int x, int) { return x == 0 ? 0x0080FFu : 0xFFFFFFu; });
    ASSERT_EQ(Load(bytes, 16), 0);
    EXPECT_EQ(At(0, 0), 0x041F);
    EXPECT_EQ(At(1, 0), 0xFFFF);
    ASSERT_EQ(Load(bytes, 15), 0);
    EXPECT_EQ(At(0, 7), 0x021F);
    EXPECT_EQ(At(1, 7), 0x7FFF);
}

TEST_F(TgaTest, ImageIdSkippedAndDescriptorIgnored) {
    // An odd ID length would put the 16-bit pixels out of step by one byte if the ID were read as
    // picture data.
    auto bytes = coretest::MakeTga16(Pattern, 5);
    bytes[17] = 0x20;  // "top row first": still taken as bottom row first
    ASSERT_EQ(Load(bytes, 16), 0);
    EXPECT_EQ(At(0, 0), Pattern(0, 0));
    EXPECT_EQ(At(17, 400), Pattern(17, 400));
}

TEST_F(TgaTest, RefusedHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto withDepth = [](uint8_t depth) {
        auto b = coretest::MakeTga16(Pattern);
        b[16] = depth;
        return b;
    };
    auto colourMap = coretest::MakeTga16(Pattern);
    colourMap[1] = 1;
    const Case cases[] = {
        {"8-bit", withDepth(8)},
        {"32-bit", withDepth(32)},
        {"320 x 240", coretest::MakeTga16(Pattern, 0, 320, 240)},
        {"640 x 479", coretest::MakeTga16(Pattern, 0, 640, 479)},
        {"colour map", colourMap},
        {"header cut", std::vector<uint8_t>(10, 0)},
    };
    for (const Case& c : cases) {
        // Without the reset, the text left by the previous case would satisfy the checks below.
        ErrorReset();
        EXPECT_EQ(Load(c.bytes, 16), 3) << c.what;
        EXPECT_STREQ(ErrorGet().diagnose, "TGA load Failure.") << c.what;
        EXPECT_EQ(ErrorGet().code, 0) << c.what;
    }
    ErrorReset();
    // A missing file gives the same status 3 as a refused header; the diagnose text tells the two
    // apart.
    EXPECT_EQ(TgaLoadInto("pics\\missing.tga", buffer_.data()), 3);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
}

TEST_F(TgaTest, ShortFilesKeepWhatTheyRead) {
    // 16-bit: the rows that are missing keep the buffer's former content. The file's first
    // stored row is the picture's last one, so after the flip the top rows keep 0xAAAA.
    auto bytes = coretest::MakeTga16(Pattern);
    // The 100 stored rows fill picture rows 479 down to 380, so 379 is the first one without data.
    bytes.resize(18 + 640 * 2 * 100);
    ASSERT_EQ(Load(bytes, 16), 0);
    EXPECT_EQ(At(3, 479), Pattern(3, 479));
    EXPECT_EQ(At(3, 380), Pattern(3, 380));
    EXPECT_EQ(At(3, 379), 0xAAAA);
    EXPECT_EQ(At(3, 0), 0xAAAA);
    // 24-bit: the missing pixels come out black.
    auto bytes24 = coretest::MakeTga24([](int, int) { return 0xFFFFFFu; });
    // Ten stored rows cover 479 down to 470. Row 469 still held the pattern from the load above,
    // so black there shows that missing pixels are written, not skipped.
    bytes24.resize(18 + 640 * 3 * 10);
    ASSERT_EQ(Load(bytes24, 16), 0);
    EXPECT_EQ(At(0, 479), 0xFFFF);
    EXPECT_EQ(At(0, 469), 0x0000);
}

TEST(TgaConvert, Convert565To555PerPixel) {
    uint16_t px[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020};
    // The conversion works in place and counts pixels. Red and green move down one bit and blue
    // stays, so 0x07E0 becomes 0x03E0 and the lowest green bit, 0x0020, vanishes.
    Convert565To555(px, 5);
    EXPECT_EQ(px[0], 0x7C00);
    EXPECT_EQ(px[1], 0x03E0);
    EXPECT_EQ(px[2], 0x001F);
    EXPECT_EQ(px[3], 0x7FFF);
    EXPECT_EQ(px[4], 0x0000);
}

TEST(TgaConvert, FlipRowsOddHeight) {
    uint16_t px[3 * 2] = {1, 1, 2, 2, 3, 3};
    TgaFlipRows(px, 2, 3);
    EXPECT_EQ(px[0], 3);
    EXPECT_EQ(px[2], 2);
    EXPECT_EQ(px[4], 1);
}

// The disc marker and the cursor files must be on the drive before the core starts.
class MouseTest : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        WriteMarker('d', 1);
        WriteCursors('d', 5, 48);  // "voir.spr" is the 48-pixel one
        ASSERT_EQ(StartCore(), 0);
    }
    void Move(int dx, int dy) {
        backend_->AddMouseMotion(dx, dy);
        MouseUpdate();
    }
};

TEST_F(MouseTest, StartValuesAndHotSpots) {
    EXPECT_EQ(g_game.pointerX, 320);
    EXPECT_EQ(g_game.pointerY, 240);
    EXPECT_EQ(MouseGetCursorNumber(), CURSOR_INACTIVE);
    for (int i = 0; i < kCursorCount; ++i) {
        ASSERT_NE(MouseGetCursorSprite(i), nullptr);
    }
    int32_t x = 0, y = 0;
    // Hot spots come back in screen coordinates: the pointer's 320, 240 plus half of the 32-pixel
    // cursor.
    MouseGetHotSpot(&x, &y);  // the file's hot spot 3, 3 was overwritten: centre
    EXPECT_EQ(x, 336);
    EXPECT_EQ(y, 256);
    MouseSetCursor(CURSOR_INTERFACE);
    MouseGetHotSpot(&x, &y);
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 285);
    const int32_t in[4] = {285, 321, 285, 321};
    const int32_t out[4] = {286, 321, 290, 330};
    // The hot spot 321, 285 is what gets tested, not the pointer position, whose y of 240 is
    // smaller than every number in the first rectangle.
    EXPECT_EQ(MouseInRect(in), 1);
    EXPECT_EQ(MouseInRect(out), 0);
    // A held object's sprite keeps the hot spot of its file.
    ResourceSprite* sprite = MouseGetCursorSprite(0);
    // The copy leaves the hot spot of cursor 0 alone. A hotY of 0 stands for the centre, 240 + 16
    // = 256, whereas a hotX of 4 gives 320 + 4 = 324.
    ResourceSprite own = *sprite;
    own.hotX = 4;
    own.hotY = 0;
    MouseSetSpriteCursor(&own);
    MouseGetHotSpot(&x, &y);
    EXPECT_EQ(x, 324);
    EXPECT_EQ(y, 256);
    EXPECT_EQ(MouseGetCursorNumber(), -1);
    // The local sprite stops being the current cursor before it goes out of scope.
    MouseSetCursor(CURSOR_INACTIVE);
}

TEST_F(MouseTest, ClampsKeepTheCursorOnScreen) {
    Move(5000, -5000);
    EXPECT_EQ(g_game.pointerX, 640 - 32);
    EXPECT_EQ(g_game.pointerY, 0);
    Move(-9000, 9000);
    EXPECT_EQ(g_game.pointerX, 0);
    EXPECT_EQ(g_game.pointerY, 480 - 32);
    g_game.interfaceOpen = 1;  // the lower half may leave the screen
    Move(0, 100);
    EXPECT_EQ(g_game.pointerY, 480 - 16);
    g_game.interfaceOpen = 0;
    // The puzzles' update reaches the screen's far edges.
    backend_->AddMouseMotion(5000, 5000);
    backend_->SetButtons(3);
    // The limit here is 640, 480 itself, without the cursor's size taken off, and leftDown
    // receives the button value 3 unchanged.
    MouseUpdateFree();
    EXPECT_EQ(g_game.pointerX, 640);
    EXPECT_EQ(g_game.pointerY, 480);
    EXPECT_EQ(g_game.leftDown, 3);
    backend_->SetButtons(0);
    // The limits follow the size set here: 640 - 100 = 540 and 480 - 10 = 470.
    MouseSetSize(100, 10);
    Move(5000, 5000);
    EXPECT_EQ(g_game.pointerX, 540);
    EXPECT_EQ(g_game.pointerY, 470);
    int32_t w = 0, h = 0;
    MouseGetSize(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 10);
}

TEST_F(MouseTest, BiggerCursorInAStillMovesThePointerUpLeft) {
    g_game.renderMode = RENDER_STILL;
    Move(-20, -20);
    ASSERT_EQ(g_game.pointerX, 300);
    // The pointer moves by the size difference, 48 - 32 = 16, which keeps the bottom right corner
    // in place: 300 + 32 = 284 + 48 = 332. Going back to the small cursor adds the 16 again.
    MouseSetCursor(CURSOR_LOOK);  // 32 -> 48 pixels
    EXPECT_EQ(g_game.pointerX, 284);
    EXPECT_EQ(g_game.pointerY, 204);
    MouseSetCursor(CURSOR_INACTIVE);
    EXPECT_EQ(g_game.pointerX, 300);
    g_game.renderMode = RENDER_WARP;  // elsewhere the position stays
    MouseSetCursor(CURSOR_LOOK);
    EXPECT_EQ(g_game.pointerX, 300);
}

TEST_F(MouseTest, DrawnWithTopLeftAtThePointer) {
    std::vector<uint16_t> frame(640 * 480, 0);
    // The pitch is in bytes: 640 pixels of two bytes.
    g_game.screenPitch = 1280;
    MouseDraw(frame.data());
    const ResourceSprite* cursor = MouseGetCursor();
    // Both corners are compared with the first pixel, which relies on the fixture's cursor being
    // one colour. Rows 272 and 239 are the first ones outside it.
    EXPECT_EQ(frame[240 * 640 + 320], cursor->pixels[0]);
    EXPECT_EQ(frame[(240 + 31) * 640 + 320 + 31], cursor->pixels[0]);
    EXPECT_EQ(frame[(240 + 32) * 640 + 320], 0);
    EXPECT_EQ(frame[239 * 640 + 320], 0);
}

}  // namespace
