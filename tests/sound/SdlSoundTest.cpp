// Sound over the real SDL2 library with its dummy audio driver: the audio thread pulls our
// mixer while the game thread plays, fills and reads positions (also run under TSan).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "media/PathResolver.h"
#include "media/SdlBackend.h"
#include "media/SoundDevice.h"
#include "platform/MyFile.h"
#include "sound/MySound.h"
#include "sound/WavFile.h"

namespace fs = std::filesystem;

namespace {

class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these variables when its drivers start, so they are set before the backend is
        // made. The tests then need neither a sound card nor a display.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend_ = std::make_unique<vl::media::SdlBackend>();
        vl::media::SetCurrentBackend(backend_.get());
        ASSERT_EQ(MemInit(), 0);
    }
    void TearDown() override {
        MemShutdown();
        // Unregistered before it is destroyed, so the current backend never points at a dead
        // object.
        vl::media::SetCurrentBackend(nullptr);
        backend_.reset();
    }
    // Polls every 5 ms because the sound runs in real time on another thread: 3000 allows 600
    // tries. The last call after the loop catches a condition that came true during the final
    // sleep.
    bool WaitUntil(const std::function<bool()>& done, int maxMillis) {
        for (int i = 0; i < maxMillis / 5; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::unique_ptr<vl::media::SdlBackend> backend_;
};

}  // namespace

TEST_F(SdlSoundTest, StartPlayAndShutDown) {
    const fs::path dir = fs::temp_directory_path() / ("vl_sdl_sound_" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::vector<int16_t> tone(1102);  // 50 ms
    // A sawtooth that climbs from -10000 to 9600 and repeats every 50 samples.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t((i % 50) * 400 - 10000);
    ASSERT_TRUE(WavWriteFile((dir / "data" / "tone.wav").string(), tone.data(), tone.size() * 2,
                             22050, 16, 1));
    vl::media::Paths().SetInstallFolder(dir.string());

    // The second round checks that a shutdown closes the audio device so completely that it can be
    // opened and played again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(SoundInit(), 0);
        ASSERT_TRUE(SoundAvailable());
        EXPECT_TRUE(backend_->AudioOpen());
        ASSERT_EQ(SoundLoad(1, "Data\\TONE.wav"), 1);
        ASSERT_EQ(SoundPlaySlot(1, 1), 1);
        EXPECT_TRUE(WaitUntil([] { return SoundIsPlaying(1) == 0; }, 3000));
        EXPECT_GT(backend_->AudioFramesPlayed(), 1000u);
        EXPECT_EQ(SoundShutdown(), 0);
        EXPECT_FALSE(backend_->AudioOpen());
    }
    fs::remove_all(dir);
}

// The cut-scene player's pattern: a looping buffer filled segment by segment on this thread
// while a clock thread reads its play position.
TEST_F(SdlSoundTest, PositionReadOnAnotherThreadWhileFilling) {
    vl::media::SoundDevice device;
    ASSERT_EQ(device.EnumSoundCards(nullptr), 2);
    ASSERT_EQ(device.InitSoundCard(0, 22050, 16, 1), 0);
    // Sizes are in bytes: a segment is 512 samples of 16-bit mono, and the 16 segments hold 8192
    // samples, about 372 ms at 22050 Hz.
    const int32_t segment = 1024, segments = 16;
    int32_t handle = 0;
    ASSERT_EQ(device.GetSoundBuffer(0, 22050, segment * segments, 16, 1, &handle, 0), 0);
    // Both values are shared with the clock thread, so they are atomic; a plain bool or int would
    // be a data race.
    std::atomic<bool> stop{false};
    std::atomic<int> moves{0};
    std::thread clock([&] {
        // No segment has the number -1, so the first reading already counts as a move. The check
        // for more than 3 moves therefore needs at least three real changes of segment.
        int32_t last = -1;
        while (!stop) {
            int32_t play = 0, write = 0;
            device.GetSoundPosition(handle, &play, &write);
            if (play / segment != last) {
                last = play / segment;
                ++moves;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    ASSERT_EQ(device.PlaySoundBuffer(handle, 1), 0);
    // 40 fills go round the 16 segments two and a half times: fill 16 is back at offset 0 and
    // overwrites a part of the buffer that is already looping.
    for (int i = 0; i < 40; ++i) {
        void* address = nullptr;
        int32_t locked = 0;
        ASSERT_EQ(
            device.LockSoundBuffer(handle, (i % segments) * segment, segment, &address, &locked),
            0);
        // The locked length is in bytes, so half as many 16-bit samples are written.
        std::fill_n(static_cast<int16_t*>(address), locked / 2, int16_t(i * 100));
        ASSERT_EQ(device.UnlockSoundBuffer(handle), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(WaitUntil([&] { return moves > 3; }, 3000));
    stop = true;
    // The thread uses the handle and the locals above by reference, so it must have ended before
    // the buffer is released and the device closed.
    clock.join();
    EXPECT_EQ(device.ReleaseSoundBuffer(handle), 0);
    device.CloseSoundDevice();
}
