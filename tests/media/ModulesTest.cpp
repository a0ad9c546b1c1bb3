/*
 * Checks the timer and keyboard modules against a headless backend, then the plain conversion
 * helpers for key names, text and the window viewport. The module tests build their ScopedHeadless
 * before calling the module's Init, then change that backend's clock or key state and read the
 * result back through the module. The helper tests need no backend and mostly run tables of cases.
 */
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "base/MyError.h"
#include "media/SdlBackend.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"

using namespace vl::media;

namespace {

TEST(MyTimer, MillisecondsFromTheBackendClock) {
    HeadlessBackend::Options options;
    options.virtualClock = true;
    // The checks below count on the clock moving by the AdvanceClock amounts alone, so reads must
    // add nothing to it.
    options.readStepMicros = 0;
    vltest::ScopedHeadless b(options);
    ASSERT_EQ(TimerInit(), 0);
    ASSERT_NE(TimerGet(), nullptr);
    uint32_t t0 = TimerGetTime();
    b->AdvanceClock(1500);
    uint32_t t1 = TimerGetTime();
    // 1500 microseconds cross one or two millisecond marks depending on where t0 fell: 0.2 to 1.7
    // ms counts 1, 0.7 to 2.2 ms counts 2.
    EXPECT_GE(t1 - t0, 1u);
    EXPECT_LE(t1 - t0, 2u);
    // Differences stay right across the wrap of the 32-bit count.
    uint64_t now = b->NowMicroseconds();
    // Setting the low 32 bits gives the last millisecond before the count wraps, and + 1 the wrap
    // itself. From 5 ms this is 0xFFFFFFFF + 1 - 16 = 0xFFFFFFF0.
    uint64_t toWrap = ((now / 1000) | 0xFFFFFFFFull) + 1 - 16;  // 16 ms below a wrap
    b->AdvanceClock((toWrap - now / 1000) * 1000);
    uint32_t before = TimerGetTime();
    // 32 ms from 16 below the wrap ends 16 above it. The later reading is then the smaller number,
    // yet unsigned subtraction still gives 32.
    b->AdvanceClock(32000);
    EXPECT_EQ(static_cast<uint32_t>(TimerGetTime() - before), 32u);
    EXPECT_GT(before, TimerGetTime());
    EXPECT_EQ(TimerShutdown(), 0);
    EXPECT_EQ(TimerGet(), nullptr);
}

TEST(MyKeyb, TestsTheGamesKeysByScanCode) {
    vltest::ScopedHeadless b;
    ASSERT_EQ(KeybInit(), 0);
    EXPECT_EQ(KeybAnyDown(), 0);
    for (int code : {SCAN_ESCAPE, SCAN_BACKSPACE, SCAN_SPACE, SCAN_KP_MULTIPLY, SCAN_KP_MINUS,
                     SCAN_KP_PLUS, SCAN_F2, SCAN_F12, SCAN_UP, SCAN_LEFT, SCAN_RIGHT, SCAN_DOWN}) {
        b->SetKey(static_cast<uint8_t>(code), true);
        EXPECT_EQ(KeybIsDown(code), 1) << code;
        EXPECT_EQ(KeybAnyDown(), 1);
        // Released before the next code is tried, so that KeybAnyDown answers for one key at a
        // time.
        b->SetKey(static_cast<uint8_t>(code), false);
        EXPECT_EQ(KeybIsDown(code), 0);
    }
    EXPECT_EQ(KeybShutdown(), 0);
    EXPECT_EQ(KeybIsDown(SCAN_SPACE), 0);
}

TEST(SdlKeys, ScancodesMapToSetOneCodes) {
    struct Case {
        const char* sdlName;
        int code;
    } cases[] = {{"Escape", SCAN_ESCAPE},
                 {"Backspace", SCAN_BACKSPACE},
                 {"Space", SCAN_SPACE},
                 {"Keypad *", SCAN_KP_MULTIPLY},
                 {"Keypad -", SCAN_KP_MINUS},
                 {"Keypad +", SCAN_KP_PLUS},
                 {"F2", SCAN_F2},
                 {"F12", SCAN_F12},
                 {"Up", SCAN_UP},
                 {"Left", SCAN_LEFT},
                 {"Right", SCAN_RIGHT},
                 {"Down", SCAN_DOWN},
                 {"Return", SCAN_RETURN},
                 {"Keypad Enter", SCAN_KP_ENTER},
                 {"A", 0x1E},
                 {"Z", 0x2C},
                 {"1", 0x02},
                 {"0", 0x0B},
                 {"F1", 0x3B},
                 {"F10", 0x44},
                 {"F11", 0x57},
                 {"Keypad 7", 0x47},
                 {"Left Shift", 0x2A},
                 {"Right Ctrl", 0x9D}};
    // Extended keys carry 0x80 on top of their set 1 code: Right Ctrl is 0x1D + 0x80 = 0x9D.
    for (const Case& c : cases) EXPECT_EQ(SdlKeyNameToSet1(c.sdlName), c.code) << c.sdlName;
}

TEST(SdlKeys, TextBecomesWindows1252) {
    EXPECT_EQ(Utf8ToWindows1252("abc"), "abc");
    EXPECT_EQ(Utf8ToWindows1252("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");  // été
    // The euro sign is U+20AC and the oe ligature U+0153, so cutting the code point to a byte,
    // which works for é (U+00E9), would be wrong here.
    EXPECT_EQ(Utf8ToWindows1252("\xE2\x82\xAC"), "\x80");            // euro sign
    EXPECT_EQ(Utf8ToWindows1252("\xC5\x93"), "\x9C");                // oe ligature
    // A character without a place in the page is dropped whole, with no replacement sign, and the
    // text after it is kept.
    EXPECT_EQ(Utf8ToWindows1252("\xE4\xB8\xAD!"), "!");              // not in the page
    EXPECT_EQ(Utf8ToWindows1252("x\xC3"), "x");                      // cut short
}

TEST(SdlWindow, FrameKeepsItsAspectInTheWindow) {
    struct Case {
        int winW, winH, x, y, w, h;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},       {1280, 960, 0, 0, 1280, 960},
        {1920, 1080, 240, 0, 1440, 1080}, {800, 1000, 0, 200, 800, 600},
        {1000, 480, 180, 0, 640, 480},
    };
    // The frame is 4:3 and centred. At 1920x1080 the height limits it: 1080 * 4 / 3 = 1440 wide,
    // with (1920 - 1440) / 2 = 240 on the left. At 800x1000 the width does: 600 high, 200 above.
    for (const Case& c : cases) {
        int x, y, w, h;
        FrameViewport(c.winW, c.winH, x, y, w, h);
        EXPECT_EQ(x, c.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

}  // namespace
