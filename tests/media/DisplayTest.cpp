/*
 * Drives DisplayDevice against a headless backend and checks its results, its message box captions
 * and the frames that reach the backend. Apart from the name table test, the tests install a
 * backend, enumerate the cards, call InitFullScreen and then lock or flip surfaces. Pixel layout
 * and frame pacing are set through free functions that outlive the device, so a test that changes
 * one sets it back to 0.
 */
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "media/DisplayDevice.h"

using namespace vl::media;

namespace {

TEST(DisplayDevice, CodeTableHasTheDriversNames) {
    EXPECT_EQ(DisplayResultCount(), 100);
    EXPECT_STREQ(DisplayResultName(E_FAIL_RESULT), "DDERR_GENERIC");
    EXPECT_STREQ(DisplayResultName(DDERR_SURFACELOST), "DDERR_SURFACELOST");
    // The literal does not fit a signed 32-bit integer, so the cast turns it into the negative
    // code that the lookup takes.
    EXPECT_STREQ(DisplayResultName(static_cast<int32_t>(0x8876021Cu)), "DDERR_WASSTILLDRAWING");
    EXPECT_STREQ(DisplayResultName(E_OUTOFMEMORY_RESULT), "DDERR_OUTOFMEMORY");
    EXPECT_STREQ(DisplayResultName(CO_E_NOTINITIALIZED_RESULT), "DDERR_NOTINITIALIZED");
    // A code outside the table gives null rather than a placeholder, so callers must test the
    // pointer before printing it.
    EXPECT_EQ(DisplayResultName(12345), nullptr);
}

TEST(DisplayDevice, RefusalsShowTheirCaptions) {
    vltest::ScopedHeadless b;
    DisplayDevice display;
    ASSERT_EQ(display.EnumVideoCards(nullptr), 1);
    int32_t format = -1;
    EXPECT_EQ(display.InitFullScreen(0, 640, 480, 16, 3, &format), E_FAIL_RESULT);
    EXPECT_EQ(display.InitFullScreen(1, 640, 480, 16, 1, &format), E_FAIL_RESULT);
    // The two refused calls leave the device uninitialised, so this valid one still succeeds, and
    // the identical call after it is refused.
    ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), 0);
    EXPECT_EQ(format, 16);
    EXPECT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), E_FAIL_RESULT);
    void* pixels = nullptr;
    int32_t pitch = 0;
    EXPECT_EQ(display.LockSurface(4, &pixels, &pitch), E_FAIL_RESULT);
    display.ShowDisplayError("Flip Error", 77);
    ASSERT_EQ(display.CloseDisplay(), 0);
    EXPECT_EQ(display.CloseDisplay(), E_FAIL_RESULT);
    const auto& boxes = b->MessageBoxes();
    // One box per refusal, in call order: three back surfaces, card 1, second init, surface 4,
    // code 77, second close. The calls that succeed add none.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].caption, "You want more than 2 back surfaces !!!");
    EXPECT_EQ(boxes[0].text, "DDERR_GENERIC");
    EXPECT_EQ(boxes[1].caption, "NumVideoCard too high !!!");
    EXPECT_EQ(boxes[2].caption, "Direct Draw is already Initialised !!!");
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the caption open.
    EXPECT_EQ(boxes[3].caption.rfind("GetSurfaceDesc Error, ", 0), 0u);
    EXPECT_EQ(boxes[4].text, "Erreur Inconnue");
    EXPECT_EQ(boxes[5].caption, "Direct Draw is already Closed !!!");
}

TEST(DisplayDevice, FlipPresentsBackSurfaceOneAndSwapsTwoBackSurfaces) {
    vltest::ScopedHeadless b;
    DisplayDevice display;
    display.EnumVideoCards(nullptr);
    int32_t format = 0;
    ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 2, &format), 0);
    EXPECT_TRUE(display.CopyFlip());
    void* first = nullptr;
    void* second = nullptr;
    int32_t pitch = 0;
    ASSERT_EQ(display.LockSurface(SURFACE_BACK1, &first, &pitch), 0);
    // 640 pixels of 2 bytes each make a pitch of 1280 bytes.
    EXPECT_EQ(pitch, 1280);
    static_cast<uint16_t*>(first)[0] = 0xABCD;
    display.UnLockSurface(SURFACE_BACK1);
    ASSERT_EQ(display.Flip(0), 0);
    EXPECT_EQ(b->FrameCount(), 1u);
    EXPECT_EQ(b->LastFrame()[0], 0xABCD);
    display.LockSurface(SURFACE_BACK1, &second, &pitch);
    display.UnLockSurface(SURFACE_BACK1);
    // With two back surfaces the flip changes which buffer SURFACE_BACK1 names, so a pointer kept
    // across a flip no longer belongs to it. The second flip brings the first buffer back.
    EXPECT_NE(first, second);
    display.Flip(1);
    display.LockSurface(SURFACE_BACK1, &second, &pitch);
    EXPECT_EQ(first, second);
    // The device context views the same pixels.
    DeviceContext* dc = nullptr;
    ASSERT_EQ(display.GethDC(SURFACE_BACK1, &dc), 0);
    EXPECT_EQ(dc->pixels, first);
    EXPECT_EQ(display.ReleasehDC(SURFACE_BACK1, dc), 0);
    display.CloseDisplay();
}

TEST(DisplayDevice, MinimisedWindowLocksNothingAndSkipsFlips) {
    vltest::ScopedHeadless b;
    DisplayDevice display;
    display.EnumVideoCards(nullptr);
    int32_t format = 0;
    ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), 0);
    b->SetMinimised(true);
    // Starts non-null so that the check below proves LockSurface clears it. The lock still returns
    // 0, so callers must look at the pointer and not just at the result.
    void* pixels = &format;
    int32_t pitch = 0;
    EXPECT_EQ(display.LockSurface(SURFACE_BACK1, &pixels, &pitch), 0);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(display.Flip(0), 0);
    EXPECT_EQ(b->FrameCount(), 0u);
    b->SetMinimised(false);
    display.CloseDisplay();
}

TEST(DisplayDevice, PixelLayoutFollowsTheChoice) {
    vltest::ScopedHeadless b;
    // Must come before InitFullScreen, which then reports 15 although 16 bits are asked for.
    SetPixelLayoutChoice(15);
    DisplayDevice display;
    display.EnumVideoCards(nullptr);
    int32_t format = 0;
    ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), 0);
    EXPECT_EQ(format, 15);
    SurfaceDesc desc;
    ASSERT_EQ(display.GetSurfaceDesc(SURFACE_PRIMARY, &desc), 0);
    // 0x7C00 is bits 10 to 14, the red of a 5-5-5 layout; with 5-6-5 it would be 0xF800.
    EXPECT_EQ(desc.redMask, 0x7C00u);
    display.Flip(0);
    EXPECT_EQ(b->LastFramePixelBits(), 15);
    display.CloseDisplay();
    SetPixelLayoutChoice(0);
}

TEST(DisplayDevice, FlipPacesToTheFrameRate) {
    HeadlessBackend::Options options;
    options.virtualClock = true;
    options.fps = 1000;  // presents move the clock by 1 ms only
    options.readStepMicros = 0;
    vltest::ScopedHeadless b(options);
    SetFramePacing(20);
    DisplayDevice display;
    display.EnumVideoCards(nullptr);
    int32_t format = 0;
    ASSERT_EQ(display.InitFullScreen(0, 640, 480, 16, 1, &format), 0);
    uint64_t start = b->NowMicroseconds();
    // Eleven flips leave ten gaps. At 20 frames a second each gap is 50 ms, so 500000 microseconds
    // is the least; the upper bound leaves 12 ms for the eleven presents of 1 ms.
    for (int i = 0; i < 11; ++i) display.Flip(0);
    // Ten slots of 50 ms after the first frame.
    uint64_t elapsed = b->NowMicroseconds() - start;
    EXPECT_GE(elapsed, 500000u);
    EXPECT_LE(elapsed, 512000u);
    SetFramePacing(0);
    display.CloseDisplay();
}

}  // namespace
