// The scene media commands: where videos are looked for, the voice queue, and what a video
// leaves behind (music, picture, angles).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/GameState.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/core/TestFiles.h"
#include "tests/player/HnsFixture.h"
#include "tools/HnmEncoder.h"

namespace fs = std::filesystem;

namespace playertest {
namespace {

// A 16-bit mono WAV of a tone lasting `ms` milliseconds.
std::vector<uint8_t> Wav(int ms) {
    const uint32_t samples = 22050u * static_cast<uint32_t>(ms) / 1000u;
    const uint32_t data = samples * 2;
    std::vector<uint8_t> v;
    auto put32 = [&](uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
    };
    auto put16 = [&](uint16_t x) {
        v.push_back(static_cast<uint8_t>(x));
        v.push_back(static_cast<uint8_t>(x >> 8));
    };
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    put32(36 + data);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(data);
    for (uint32_t n = 0; n < samples; ++n) {
        put16(static_cast<uint16_t>(static_cast<int16_t>(5000 * std::sin(n * 0.1))));
    }
    return v;
}

class SceneMediaTest : public PlayerEnv {
  protected:
    void SetUp() override {
        PlayerEnv::SetUp();
        UseDiscD();
        VoiceQueueReset();
    }
    void TearDown() override {
        VoiceQueueReset();
        PlayerEnv::TearDown();
    }
    std::string Disc(const std::string& relative) { return "d/vorlanque/" + relative; }
    // One frame of the game: the pump, then a frame's time.
    void Frame() {
        VoicePump();
        backend_->AdvanceClock(33000);
    }
    int32_t VoiceSize() {
        SoundSlotInfo info;
        SoundGetSlot(1, &info);
        return info.size;
    }
};

TEST_F(SceneMediaTest, VideoSearchOrder) {
    // Each place holds a video of its own length; the first place that has one is played.
    const std::string places[4] = {"intro.hns", "Data/intro.hns", Disc("level1/video/intro.hns"),
                                   Disc("misc/intro.hns")};
    for (int first = 0; first < 4; ++first) {
        SCOPED_TRACE(first);
        for (int i = 0; i < 4; ++i) {
            std::error_code ec;
            fs::remove(root_ + "/" + places[i], ec);
            if (i >= first) {
                HnsSpec spec;
                spec.frames = i + 1;  // the place is told by the length of its video
                Put(places[i], MakeHns(spec));
            }
        }
        const size_t before = backend_->AllFrames().size();
        EXPECT_EQ(PlayVideo("intro"), 0);
        const std::vector<int> shown = ShownSince(before);
        EXPECT_EQ(shown.size(), static_cast<size_t>(first + 1));
    }
}

TEST_F(SceneMediaTest, MissingVideoIsSkipped) {
    const size_t before = backend_->AllFrames().size();
    EXPECT_EQ(PlayVideo("nowhere"), 0);
    EXPECT_EQ(backend_->AllFrames().size(), before);
}

TEST_F(SceneMediaTest, EscapedVideoStillSucceeds) {
    HnsSpec spec;
    spec.frames = 20;
    Put(Disc("misc/long.hns"), MakeHns(spec));
    backend_->SetKey(1, true);
    EXPECT_EQ(PlayVideo("long"), 0);
    backend_->SetKey(1, false);
}

TEST_F(SceneMediaTest, QueuedLinesPlayOneAfterAnother) {
    Put(Disc("level1/voix/a.wav"), Wav(100));
    Put(Disc("Sounds/b.wav"), Wav(150));  // found in the second place
    Put(Disc("level1/voix/c.wav"), Wav(200));
    const int32_t sizes[3] = {22050 / 10 * 2, 22050 * 15 / 100 * 2, 22050 / 5 * 2};
    QueueVoice("a");
    QueueVoice("missing");  // skipped, the queue moves on
    QueueVoice("b");
    QueueVoice("c");
    std::vector<int32_t> heard;
    for (int frame = 0; frame < 60; ++frame) {
        const bool busy = SoundIsPlaying(1);
        Frame();
        // A line started by this frame's pump, on a channel that was free.
        if (!busy && VoiceStarted()) heard.push_back(VoiceSize());
    }
    EXPECT_EQ(heard, (std::vector<int32_t>{sizes[0], sizes[1], sizes[2]}));
    EXPECT_FALSE(SoundIsPlaying(1));
}

TEST_F(SceneMediaTest, FullQueueDropsTheNewLine) {
    for (int i = 0; i < 11; ++i) {
        char name[8];
        std::snprintf(name, sizeof(name), "v%d", i);
        QueueVoice(name);
    }
    int queued = 0;
    bool tenth = false;
    for (int i = 0; i < kVoiceQueueSize; ++i) {
        queued += VoiceQueueEntries()[i].state == 1;
        tenth |= std::strcmp(VoiceQueueEntries()[i].name, "v10") == 0;
    }
    EXPECT_EQ(queued, 10);
    EXPECT_FALSE(tenth);
}

TEST_F(SceneMediaTest, LoopingVoiceOnlyWhenIdleAndCutByFlush) {
    Put(Disc("level1/voix/a.wav"), Wav(100));
    Put(Disc("level1/voix/loop.wav"), Wav(100));
    QueueVoice("a");
    Frame();
    ASSERT_TRUE(SoundIsPlaying(1));
    EXPECT_EQ(QueueLoopingVoice("loop"), 1);  // busy: nothing queued
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_FALSE(SoundIsPlaying(1));
    EXPECT_EQ(QueueLoopingVoice("loop"), 0);
    Frame();
    EXPECT_EQ(VoiceLooping(), 1);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(SoundIsPlaying(1));  // still looping
    const uint64_t t = backend_->NowMicroseconds();
    VoiceFlush();
    EXPECT_FALSE(SoundIsPlaying(1));
    EXPECT_EQ(VoiceLooping(), 0);
    EXPECT_LT(backend_->NowMicroseconds() - t, 20000u);  // cut at once
}

TEST_F(SceneMediaTest, FlushPlaysOutTheQueueFirst) {
    Put(Disc("level1/voix/a.wav"), Wav(100));
    Put(Disc("level1/voix/b.wav"), Wav(100));
    QueueVoice("a");
    QueueVoice("b");
    const uint64_t t = backend_->NowMicroseconds();
    VoiceFlush();
    EXPECT_GE(backend_->NowMicroseconds() - t, 200000u);
    EXPECT_FALSE(SoundIsPlaying(1));
    for (int i = 0; i < kVoiceQueueSize; ++i) EXPECT_EQ(VoiceQueueEntries()[i].state, 0);
}

// A line queued in the same frame as a video is heard before the video starts.
TEST_F(SceneMediaTest, VideoWaitsForTheQueuedVoice) {
    Put(Disc("level1/voix/a.wav"), Wav(300));
    HnsSpec spec;
    spec.frames = 2;
    Put(Disc("misc/v.hns"), MakeHns(spec));
    QueueVoice("a");
    const uint64_t t = backend_->NowMicroseconds();
    const size_t before = backend_->AllFrames().size();
    EXPECT_EQ(PlayVideo("v"), 0);
    EXPECT_GE(backend_->NowMicroseconds() - t, 300000u);
    EXPECT_EQ(ShownSince(before).size(), 2u);
    EXPECT_EQ(VoiceQueueEntries()[0].state, 0);
}

TEST_F(SceneMediaTest, VideoInAPanoramaReloadsItAtTheSameAngles) {
    ASSERT_EQ(WarpInit(), 0);
    // A small TGA panorama: flat colour 0x1234.
    Put(Disc("level1/warp/1n3.tga"), testfiles::FlatTga16(2048, 768, 0x1234));
    SetViewAngles(2.5f, 0.3f);
    LoadWarp("c1n3");
    EXPECT_EQ(g_game.renderMode, RENDER_WARP);
    EXPECT_STREQ(g_game.currentPicture, "c1n3");
    WarpGetPicture()[0] = 0xBEEF;
    EXPECT_EQ(PlayVideo("missing"), 0);
    EXPECT_EQ(WarpGetPicture()[0], 0x1234);  // reloaded
    EXPECT_FLOAT_EQ(WRP_Alpha, 2.5f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.3f);
    // With the panel open, or before any picture (render mode none), nothing is reloaded.
    WarpGetPicture()[0] = 0xBEEF;
    g_game.renderMode = RENDER_NONE;
    PlayVideo("missing");
    EXPECT_EQ(WarpGetPicture()[0], 0xBEEF);
    WarpShutdown();
}

TEST_F(SceneMediaTest, RandomClipTablesBeginWithTheirLevelDigit) {
    for (const char* clip : kClipsLevels12) EXPECT_TRUE(clip[0] == '1' || clip[0] == '2') << clip;
    for (const char* clip : kClipsLevels345) {
        EXPECT_TRUE(clip[0] >= '3' && clip[0] <= '5') << clip;
    }
    // A level outside 1..5 plays nothing and leaves the panel open.
    VarSet(0, 7);
    g_game.interfaceOpen = 1;
    EXPECT_EQ(PlayRandomClip(), 0);
    EXPECT_EQ(g_game.interfaceOpen, 1);
}

}  // namespace
}  // namespace playertest
