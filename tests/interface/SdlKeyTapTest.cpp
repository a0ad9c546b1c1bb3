// A quick Escape in a window: the SDL backend under its dummy drivers, the tap pushed as the
// window system sends one (press and release together) while the game's loop runs.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/GameState.h"
#include "media/SdlBackend.h"
#include "platform/MyKeyb.h"
#include "program/Game.h"
#include "state/Disc.h"
#include "tests/interface/InterfaceTestSupport.h"
#include "tools/HnmEncoder.h"
#include "video/HnmPlay.h"

using namespace uitest;

namespace {

class SdlKeyTap : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        vl::media::SdlBackend::Options options;
        options.scale = 1;
        sdl_ = std::make_unique<vl::media::SdlBackend>(options);
        std::string error;
        ASSERT_TRUE(sdl_->Start(error)) << error;
        vl::media::SetCurrentBackend(sdl_.get());
        WriteContent();
    }
    void TearDown() override {
        if (tapper_.joinable()) tapper_.join();
        Env::TearDown();
        sdl_.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // A 15-frames-a-second cut-scene of `frames` flat frames at the disc's "misc\<name>".
    void WriteVideo(const std::string& name, int frames) {
        HnsVideo video;
        video.frames.assign(frames, std::vector<uint16_t>(640 * 480, 0x0841));
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(HnsEncode(video, file, nullptr, &error)) << error;
        WriteFile(disc_ + "/misc/" + name, file);
    }
    // Escape pressed and released together after `delay`; the window closes a while later
    // should the loop have missed the tap (the close ends the test with an exception).
    void TapEscapeAfter(std::chrono::milliseconds delay) {
        tapper_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            sdl_->QueueKey(SCAN_ESCAPE, true);
            sdl_->QueueKey(SCAN_ESCAPE, false);
            for (int i = 0; i < 300 && !done_.load(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!done_.load()) sdl_->QueueClose();
        });
    }
    void Done() {
        done_.store(true);
        tapper_.join();
    }

    std::unique_ptr<vl::media::SdlBackend> sdl_;
    std::thread tapper_;
    std::atomic<bool> done_{false};
};

TEST_F(SdlKeyTap, EndsACutScene) {
    WriteVideo("clip.hns", 60);  // four seconds
    ASSERT_EQ(StartGame(), 0);
    const uint64_t before = sdl_->FramesPresented();
    TapEscapeAfter(std::chrono::milliseconds(400));
    const int32_t result = HnmPlay("d:\\vorlanque\\misc\\clip.hns");
    Done();
    EXPECT_EQ(result, 1);
    EXPECT_LT(sdl_->FramesPresented() - before, 40u);
}

TEST_F(SdlKeyTap, EndsTheCredits) {
    WriteVideo("fin.hns", 12);
    ASSERT_EQ(StartGame(), 0);
    const uint64_t before = sdl_->FramesPresented();
    TapEscapeAfter(std::chrono::milliseconds(400));
    GameEndSequence();
    Done();
    EXPECT_EQ(g_game.creditsRolling, 0);
    // The whole roll takes over 460 frames.
    EXPECT_LT(sdl_->FramesPresented() - before, 200u);
}

TEST_F(SdlKeyTap, GivesUpAtTheFirstDiscPrompt) {
    std::filesystem::remove(disc_ + "/disk1.dat");
    WriteFile(install_ + "/data/CD#1.TGA", StillPicture(0x07E0));
    TapEscapeAfter(std::chrono::milliseconds(400));
    EXPECT_NE(StartGame(), 0);
    Done();
    EXPECT_TRUE(DiscPromptEscaped());
}

}  // namespace
