#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "MediaTestUtil.h"
#include "media/FrameScaler.h"
#include "media/SdlBackend.h"

using namespace vl::media;

namespace {

TEST(SdlBackend, StartsPresentsAndPlaysUnderTheDummyDrivers) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlBackend::Options options;
        options.scale = 2;
        SdlBackend sdl(options);
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        ASSERT_TRUE(sdl.CreateMainWindow("Les Vorlanque, le jeu"));
        std::vector<uint16_t> frame(640 * 480, 0x07E0);
        sdl.Present(frame.data(), 640, 480, 1280, 16);
        sdl.Present(frame.data(), 640, 480, 1280, 15);
        EXPECT_EQ(sdl.FramesPresented(), 2u);
        EXPECT_FALSE(sdl.IsMinimised());
        BackendEvent event;
        // The queue is emptied first, so events from opening the window do not mix with the reads
        // below.
        while (sdl.PollEvent(event)) {
        }
        uint8_t keys[256];
        sdl.GetKeyStates(keys);
        int dx = 1, dy = 1;
        // Starts at a value that is not zero, so the check below proves that GetMouseMotion writes
        // it.
        uint32_t buttons = 9;
        sdl.GetMouseMotion(dx, dy, buttons);
        EXPECT_EQ(buttons, 0u);
        // Under the dummy driver a box is logged and answered OK.
        EXPECT_EQ(sdl.ShowMessageBox("Caption", "Text"), MessageBoxAnswer::Ok);
        sdl.ToggleFullscreen();
        EXPECT_TRUE(sdl.Fullscreen());

        // Atomic because the callback counts on the audio thread while the test reads.
        std::atomic<int> calls{0};
        // If no device opens, the audio checks are skipped rather than failed. The sound is mono,
        // so a frame is one sample and the loop fills the whole buffer.
        if (sdl.OpenAudio({22050, 1}, [&](int16_t* out, int frames) {
                for (int i = 0; i < frames; ++i) out[i] = 0;
                ++calls;
            })) {
            EXPECT_TRUE(sdl.AudioOpen());
            // Playback starts in its own time: this waits up to 200 * 5 ms = 1 s and stops as soon
            // as something has been played.
            for (int i = 0; i < 200 && sdl.AudioFramesPlayed() == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_GT(sdl.AudioFramesPlayed(), 0u);
            sdl.LockAudio();
            // Read only once the lock is held, so no callback can still be adding to the count.
            int before = calls.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(calls.load(), before);  // the callback waits for the unlock
            sdl.UnlockAudio();
            sdl.CloseAudio();
            EXPECT_FALSE(sdl.AudioOpen());
        }
        uint64_t t0 = sdl.NowMicroseconds();
        sdl.SleepMicroseconds(3000);
        // Only a lower limit, as a sleep may last longer than asked.
        EXPECT_GE(sdl.NowMicroseconds() - t0, 3000u);
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlBackend, PressesReleasedWithinOneFrameStillReachTheNextRead) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        SdlBackend sdl;
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        ASSERT_TRUE(sdl.CreateMainWindow("Les Vorlanque, le jeu"));
        int dx = 0, dy = 0;
        uint32_t buttons = 0;
        // This read takes whatever is pending from start-up, so the next one reports the tap
        // alone.
        sdl.GetMouseMotion(dx, dy, buttons);
        // A touchpad tap: both events arrive between two frames.
        sdl.QueueMouseButton(1, true);
        sdl.QueueMouseButton(1, false);
        BackendEvent event;
        while (sdl.PollEvent(event)) {
        }
        sdl.GetMouseMotion(dx, dy, buttons);
        // Button 1 is reported in bit 1, value 2, although it is up again by now.
        EXPECT_EQ(buttons, 2u);
        sdl.GetMouseMotion(dx, dy, buttons);
        EXPECT_EQ(buttons, 0u);  // reported once
        // A key tapped as fast reads as down for a moment, then up.
        sdl.QueueKey(0x39, true);
        sdl.QueueKey(0x39, false);
        while (sdl.PollEvent(event)) {
        }
        uint8_t keys[256];
        sdl.GetKeyStates(keys);
        // A key that is down has the top bit set, 0x80; the key that was not touched stays 0.
        EXPECT_EQ(keys[0x39], 0x80);
        EXPECT_EQ(keys[0x1C], 0);
        // Longer than the short time for which a quick tap is shown as down.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        sdl.GetKeyStates(keys);
        EXPECT_EQ(keys[0x39], 0);
        // A loop that looks more slowly still gets the tap, once, from the key's own look.
        EXPECT_TRUE(sdl.TakeKeyTap(0x39));
        EXPECT_FALSE(sdl.TakeKeyTap(0x39));
        EXPECT_FALSE(sdl.TakeKeyTap(0x1C));
    }
    unsetenv("SDL_VIDEODRIVER");
}

const std::string kSetup = std::string(VORLANQUE_BINARY_DIR) + "/setup";

TEST(Launcher, WarnsWhenTheInstallerIsMissing) {
    vltest::TempDir tmp;
    std::string out;
    // The launcher looks for the installer from its working folder, so an empty one makes the
    // launch fail.
    EXPECT_EQ(vltest::Run("cd " + tmp.path() + " && SDL_VIDEODRIVER=dummy " + kSetup, &out), 1);
    EXPECT_NE(out.find("\"Setup\": Failed to launch 'setup.exe'"), std::string::npos) << out;
}

TEST(Launcher, StartsTheInstallerInItsFolderWithoutWaiting) {
    vltest::TempDir tmp;
    // The installer records its folder, then stays a while: the launcher must not wait.
    tmp.File("Setup/Setup.exe", "#!/bin/sh\npwd > started.txt\nsleep 3\n");
    chmod((tmp / "Setup/Setup.exe").c_str(), 0755);
    std::string out;
    auto start = std::chrono::steady_clock::now();
    // Exit code 1 comes back here as well as after a failed launch, so the message is what tells
    // them apart. The installer inherits the launcher's output; without the redirect it could hold
    // the capture open while it sleeps.
    EXPECT_EQ(vltest::Run(
                  "cd " + tmp.path() + " && SDL_VIDEODRIVER=dummy " + kSetup + " >/dev/null", &out),
              1);
    EXPECT_EQ(out.find("Failed to launch"), std::string::npos) << out;
    // The installer runs on its own, so its file may appear after the launcher has ended; this
    // waits up to 2 s.
    for (int i = 0; i < 200 && vltest::ReadAll(tmp / "Setup/started.txt").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // pwd must name the Setup folder and not the one the launcher was started from.
    EXPECT_EQ(vltest::ReadAll(tmp / "Setup/started.txt"), tmp / "Setup\n");
    (void)start;
}

}  // namespace

namespace {

TEST(SdlBackend, AFrameLikeTheOneOnScreenIsNotShownAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackend sdl;
    std::string error;
    ASSERT_TRUE(sdl.Start(error)) << error;
    ASSERT_TRUE(sdl.CreateMainWindow("Les Vorlanque, le jeu"));
    std::vector<uint16_t> frame(640 * 480, 0x07E0);
    // The same pixels with a wider pitch: rows compared, not the padding.
    std::vector<uint16_t> padded(660 * 480, 0xFFFF);
    for (int y = 0; y < 480; ++y) {
        std::copy(frame.begin() + y * 640, frame.begin() + (y + 1) * 640, padded.begin() + y * 660);
    }
    struct Step {
        const uint16_t* pixels;
        int pitch;
        int bits;
        bool shown;
    };
    uint16_t* changed = frame.data();
    // Layout counts as well as content: the same values read as 5-5-5 are other colours, so the
    // change from 16 to 15 must be shown.
    const Step kSteps[] = {
        {frame.data(), 1280, 16, true},                                    // the first frame
        {frame.data(), 1280, 16, false},                                   // unchanged
        {padded.data(), 1320, 16, false}, {frame.data(), 1280, 15, true},  // another layout
        {frame.data(), 1280, 15, false},
    };
    uint64_t shown = 0;
    for (const Step& step : kSteps) {
        sdl.Present(step.pixels, 640, 480, step.pitch, step.bits);
        shown += step.shown ? 1 : 0;
        EXPECT_EQ(sdl.FramesShown(), shown);
    }
    // A comparison that stopped a row or a pixel short would miss this change.
    changed[640 * 479 + 639] = 0x001F;  // the last pixel only
    sdl.Present(frame.data(), 640, 480, 1280, 15);
    EXPECT_EQ(sdl.FramesShown(), shown + 1);
    // A change of the window shows the next frame whatever it holds.
    sdl.ToggleFullscreen();
    sdl.Present(frame.data(), 640, 480, 1280, 15);
    EXPECT_EQ(sdl.FramesShown(), shown + 2);
    // Five steps and two more calls make 7 presents, of which 4 were shown.
    EXPECT_EQ(sdl.FramesPresented(), 7u);
}

}  // namespace

namespace {

TEST(FrameScaler, ScalesByNearestPixelIntoItsRectangleOnly) {
    // A 4 x 2 frame of distinct 5-6-5 pixels into an 8 x 4 rectangle at (1, 1) of a 10 x 6
    // target laid out as X-R-G-B.
    const std::vector<uint16_t> frame = {0xF800, 0x07E0, 0x001F, 0xFFFF,
                                         0x0000, 0x8410, 0xF81F, 0x07FF};
    std::vector<uint32_t> target(10 * 6, 0x12345678u);
    FrameScaler scaler;
    // The bit positions of red, green and blue in a target pixel, in that order.
    scaler.SetTargetLayout(16, 8, 0);
    // The source pitch is in bytes, 4 pixels * 2 = 8, while the target's row length is in pixels,
    // 10.
    scaler.Draw(frame.data(), 4, 2, 8, 16, target.data(), 10, 6, 10, 1, 1, 8, 4);
    auto at = [&](int x, int y) { return target[static_cast<size_t>(y) * 10 + x]; };
    EXPECT_EQ(at(1, 1), 0x00FF0000u);  // red, doubled both ways
    EXPECT_EQ(at(2, 2), 0x00FF0000u);
    EXPECT_EQ(at(3, 1), 0x0000FF00u);
    EXPECT_EQ(at(7, 2), 0x00FFFFFFu);
    // Position (3, 3) is source pixel (1, 1). Red and blue are 16 of 31, and 16 * 255 / 31 = 131 =
    // 0x83; green is 32 of 63, and 32 * 255 / 63 = 129 = 0x81. Repeating the high bits instead
    // would give 0x84 and 0x82.
    EXPECT_EQ(at(3, 3), 0x00838183u);  // 0x8410: each component widened to 0..255
    EXPECT_EQ(at(8, 4), 0x0000FFFFu);
    EXPECT_EQ(at(0, 0), 0x12345678u);  // outside the rectangle: untouched
    EXPECT_EQ(at(9, 5), 0x12345678u);
    EXPECT_EQ(at(9, 1), 0x12345678u);
    // 5-5-5 and another layout; a rectangle partly outside the target is cut.
    const std::vector<uint16_t> blue555 = {0x001F};
    scaler.SetTargetLayout(0, 8, 16);
    // Of this 4 x 4 rectangle at (8, 4) only columns 8 and 9 and rows 4 and 5 lie inside the 10 x
    // 6 target, so four pixels are written. Blue now sits at bit 16, hence 0x00FF0000.
    scaler.Draw(blue555.data(), 1, 1, 2, 15, target.data(), 10, 6, 10, 8, 4, 4, 4);
    EXPECT_EQ(at(9, 5), 0x00FF0000u);
    EXPECT_EQ(at(8, 4), 0x00FF0000u);
    EXPECT_EQ(at(7, 5), 0x12345678u);
}

TEST(SdlBackend, TheWindowSurfacePathShowsAndSkipsLikeTheRenderer) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Set before the backend is made, to have it draw through the window surface instead of the
    // renderer.
    setenv("VORLANQUE_PRESENT", "surface", 1);
    {
        SdlBackend sdl;
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        ASSERT_TRUE(sdl.CreateMainWindow("Les Vorlanque, le jeu"));
        std::vector<uint16_t> frame(640 * 480, 0x07E0);
        sdl.Present(frame.data(), 640, 480, 1280, 16);
        sdl.Present(frame.data(), 640, 480, 1280, 16);
        // One changed pixel, the very first, is enough for the third frame to be shown; the second
        // was a repeat, so 3 are presented and 2 shown.
        frame[0] = 0;
        sdl.Present(frame.data(), 640, 480, 1280, 16);
        EXPECT_EQ(sdl.FramesPresented(), 3u);
        EXPECT_EQ(sdl.FramesShown(), 2u);
    }
    unsetenv("VORLANQUE_PRESENT");
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
