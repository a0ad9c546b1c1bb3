// The screen manager over the display device: pixel layout, clears, locks at shut-down.
#include <gtest/gtest.h>

#include <memory>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/DisplayDevice.h"
#include "panorama/MyWarp.h"
#include "platform/MyFile.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "tests/core/CoreTestSupport.h"

using coretest::CoreEnv;

namespace {

// Brings up only the window and the screen, on a display whose pixel layout each test picks, and
// leaves the panorama and file modules to the test that needs them.
class ScreenTest : public CoreEnv {
  protected:
    void UseDisplay(int pixelBits) {
        vl::media::HeadlessBackend::Options options;
        options.virtualClock = true;
        options.pixelBits = pixelBits;
        backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
        // Assigning backend_ has just destroyed the one it held, so the current backend must be
        // pointed at the new one before the window and screen start on it.
        vl::media::SetCurrentBackend(backend_.get());
        ASSERT_EQ(WindInit(), 0);
        ASSERT_EQ(Screen_Init(), 0);
    }
    void TearDown() override {
        // Runs after every test, including those that started neither panorama nor files and the
        // one that has already shut the screen down. CoreEnv comes last, so backend_ still exists
        // while the modules close.
        Screen_Shutdown();
        WarpShutdown();
        FileShutdown();
        WindShutdown();
        CoreEnv::TearDown();
    }
};

TEST_F(ScreenTest, A555DisplayGives15AndConvertedStills) {
    UseDisplay(15);
    EXPECT_EQ(g_game.pixelBits, 15);
    // The pitch is in bytes: 640 pixels of 2 bytes each.
    EXPECT_EQ(g_game.screenPitch, 1280);
    EXPECT_EQ(backend_->FrameCount(), 2u);  // the start clears both pages
    ASSERT_EQ(WarpInit(), 0);
    ASSERT_EQ(FileInit(), 0);
    coretest::WriteFile(install_ + "/still.tga",
                        coretest::MakeTga16([](int, int) { return uint16_t{0xF800}; }));
    ASSERT_EQ(TgaLoad("still.tga"), 0);
    uint16_t* frame = nullptr;
    ASSERT_EQ(Screen_GetBackSurface(&frame), 0);
    ASSERT_NE(frame, nullptr);
    // Drawing needs the back surface locked, and the lock is given up before the flip. Full red is
    // 31 << 11 = 0xF800 in the file and 31 << 10 = 0x7C00 on this display.
    TgaDraw(frame);
    ASSERT_EQ(Screen_ReleaseBackSurface(), 0);
    ASSERT_EQ(Screen_Flip(), 0);
    EXPECT_EQ(backend_->LastFramePixelBits(), 15);
    EXPECT_EQ(backend_->LastFrame()[640 * 100 + 100], 0x7C00);
}

TEST_F(ScreenTest, ClearBlanksBothPagesAndShutdownUnlocks) {
    UseDisplay(16);
    EXPECT_EQ(g_game.pixelBits, 16);
    uint16_t* frame = nullptr;
    ASSERT_EQ(Screen_GetBackSurface(&frame), 0);
    frame[7] = 0xFFFF;
    ASSERT_EQ(Screen_ReleaseBackSurface(), 0);
    ASSERT_EQ(Screen_Flip(), 0);
    EXPECT_EQ(backend_->LastFrame()[7], 0xFFFF);
    uint64_t presents = backend_->FrameCount();
    ASSERT_EQ(Screen_Clear(), 0);
    EXPECT_EQ(backend_->FrameCount(), presents + 2);
    EXPECT_EQ(backend_->LastFrame()[7], 0);

    // Left locked on purpose, so that the shut-down has a lock to release.
    ASSERT_EQ(Screen_GetBackSurface(&frame), 0);
    EXPECT_TRUE(Screen_BackLocked());
    // Without a reported failure the shut-down blanks the screen first, then unlocks and closes.
    EXPECT_EQ(Screen_Shutdown(), 0);
    EXPECT_FALSE(Screen_BackLocked());
    EXPECT_EQ(Screen_GetDevice(), nullptr);
    // With the device gone, a flip reports failure by its return value and also records the error
    // read below.
    EXPECT_EQ(Screen_Flip(), 2);
    EXPECT_STREQ(ErrorGet().diagnose, "Screen Failure.");
    EXPECT_STREQ(ErrorGet().file, "MyScreen");
}

TEST_F(ScreenTest, CopiesStepByThePitch) {
    UseDisplay(16);
    std::vector<uint8_t> packed = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> frame(3 * 2000, 0);
    // Unlike the usual 1280, so a copy that assumed the screen's own width would put the second
    // row in the wrong place.
    g_game.screenPitch = 2000;
    // Three rows of two bytes: row 2 starts at 2 * 2000, so its second byte, 6, lands at 4001.
    Screen_CopyIn(packed.data(), frame.data(), 3, 2);
    EXPECT_EQ(frame[0], 1);
    EXPECT_EQ(frame[2000], 3);
    EXPECT_EQ(frame[4001], 6);
    std::vector<uint8_t> back(6, 0);
    Screen_CopyOut(frame.data(), back.data(), 3, 2);
    EXPECT_EQ(back, packed);
    // The pitch is global state, so the value for a 640-pixel screen is put back.
    g_game.screenPitch = 1280;
}

}  // namespace
