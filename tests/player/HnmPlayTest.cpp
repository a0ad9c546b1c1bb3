// The cut-scene player on generated files, with its real reader and sound clock threads.
#include <gtest/gtest.h>

#include "base/GameState.h"
#include "platform/MyKeyb.h"
#include "tests/player/HnsFixture.h"
#include "video/HnmPlay.h"

namespace playertest {
namespace {

class HnmPlayTest : public PlayerEnv {
  protected:
    // Plays the file and returns the frames shown, as frame indexes.
    std::vector<int> Play(const std::vector<uint8_t>& bytes, int32_t* result = nullptr) {
        Put("video/clip.hns", bytes);
        const std::string path = "video\\clip.hns";
        const size_t before = backend_->AllFrames().size();
        const int threads = ThreadCount();
        const int32_t r = HnmPlay(path.c_str());
        if (result) *result = r;
        EXPECT_EQ(SettledThreadCount(threads), threads) << "a player thread outlived the playback";
        return ShownSince(before);
    }
};

std::vector<int> Sequence(int count, int period) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(i % period);
    return v;
}

TEST_F(HnmPlayTest, PlaysEveryFrameInOrder) {
    HnsSpec spec;
    spec.frames = 6;
    int32_t result = -1;
    EXPECT_EQ(Play(MakeHns(spec), &result), Sequence(6, 7));
    EXPECT_EQ(result, 0);
    // The sound track went through the looping buffer to the output.
    int loud = 0;
    for (int16_t s : backend_->AudioSamples()) loud += s > 3000 || s < -3000;
    EXPECT_GT(loud, 1000);
}

// The file's depth names the layout its pictures decode to; the display shows its own.
TEST_F(HnmPlayTest, PicturesOfAnotherDepthAreShownInTheDisplaysLayout) {
    HnsSpec spec;
    spec.frames = 1;
    spec.sound = false;
    spec.pixelBits = 15;  // frame 0's colour word read as 5-5-5: red 30, no green, no blue
    Play(MakeHns(spec));
    ASSERT_EQ(g_game.pixelBits, 16);
    const uint16_t p = backend_->LastFrame()[240 * 640 + 320];
    EXPECT_GE(p >> 11, 29) << std::hex << p;
    EXPECT_LE((p >> 5) & 63, 3) << std::hex << p;
    EXPECT_LE(p & 31, 1) << std::hex << p;
}

TEST_F(HnmPlayTest, FramesWithoutSoundPlayAtTheFixedPace) {
    HnsSpec spec;
    spec.frames = 4;
    spec.sound = false;
    const uint64_t start = backend_->NowMicroseconds();
    EXPECT_EQ(Play(MakeHns(spec)), Sequence(4, 7));
    // 66 ms a frame after the first, on the virtual clock.
    EXPECT_GE(backend_->NowMicroseconds() - start, 4u * 66000u);
}

// With the sound, the sound buffer is filled 32 segments ahead of what is heard and no further,
// so a 40-frame clip at 15 frames a second takes its own time.
TEST_F(HnmPlayTest, PacedByTheSound) {
    HnsSpec spec;
    spec.frames = 40;
    const uint64_t start = backend_->NowMicroseconds();
    EXPECT_EQ(Play(MakeHns(spec)), Sequence(40, 7));
    const uint64_t took = backend_->NowMicroseconds() - start;
    EXPECT_GE(took, 35u * 66000u) << took;
    EXPECT_LE(took, 40u * 66667u + 300000u) << took;
    EXPECT_GE(HnmLastPlayStats().frameTenthsMs, 666u);
    EXPECT_LE(HnmLastPlayStats().frameTenthsMs, 667u);
}

// Frames of 100 KB: the fifth crosses the end of the 512 KB ring and is completed in the
// overflow area; later frames come from the refilled ring start.
TEST_F(HnmPlayTest, FrameWrappingTheRingEnd) {
    HnsSpec spec;
    spec.frames = 9;
    spec.padTo = 100000;
    std::vector<uint32_t> starts;
    const std::vector<uint8_t> bytes = MakeHns(spec, &starts);
    const uint32_t ringEnd = 524288 + 64;
    bool wraps = false;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        wraps |= starts[i] < ringEnd && starts[i + 1] > ringEnd;
    }
    ASSERT_TRUE(wraps);
    EXPECT_EQ(Play(bytes), Sequence(9, 7));
}

TEST_F(HnmPlayTest, FinalZeroFrameWordEndsBeforeFrameCount) {
    HnsSpec spec;
    spec.frames = 4;
    spec.frameCount = 50;
    spec.endWord = true;
    // The frame before the zero word is decoded but the playback ends with it unseen.
    EXPECT_EQ(Play(MakeHns(spec)), Sequence(3, 7));
}

// A file far shorter than the ring's first fill, with a frame count beyond its frames: the
// reader goes back to the first frame each time the file is exhausted.
TEST_F(HnmPlayTest, ShortFileIsReadAgainFromItsFirstFrame) {
    HnsSpec spec;
    spec.frames = 3;
    spec.frameCount = 8;
    EXPECT_EQ(Play(MakeHns(spec)), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(HnmPlayTest, EscapeStopsAfterTheCurrentFrame) {
    HnsSpec spec;
    spec.frames = 30;
    backend_->SetKey(SCAN_ESCAPE, true);
    int32_t result = 0;
    const std::vector<int> shown = Play(MakeHns(spec), &result);
    backend_->SetKey(SCAN_ESCAPE, false);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, (std::vector<int>{0}));
}

// Pressed and released between two looks of the player: the tap still ends the cut-scene.
TEST_F(HnmPlayTest, AnEscapeTappedWithinOneFrameStops) {
    HnsSpec spec;
    spec.frames = 30;
    std::string error;
    ASSERT_TRUE(backend_->LoadScriptText("@4 key-down escape\nkey-up escape\n", error)) << error;
    int32_t result = 0;
    const std::vector<int> shown = Play(MakeHns(spec), &result);
    EXPECT_EQ(result, 1);
    EXPECT_LE(shown.size(), 6u);
}

// Without a sound output the cut-scene keeps its own time from the first frame, not after
// waiting for a sound position that never moves.
class HnmPlayWithoutSoundTest : public HnmPlayTest {
  protected:
    void SetUp() override {
        soundOutput_ = false;
        HnmPlayTest::SetUp();
    }
};

TEST_F(HnmPlayWithoutSoundTest, TheFirstFrameIsNotHeld) {
    HnsSpec spec;
    spec.frames = 10;
    const uint64_t start = backend_->NowMicroseconds();
    EXPECT_EQ(Play(MakeHns(spec)).size(), 10u);
    // Ten frames at 15 a second, not two seconds of waiting first.
    EXPECT_LT(backend_->NowMicroseconds() - start, 1500000u);
}

TEST_F(HnmPlayTest, CreditsHookDrawsOverEveryFrameWhileRolling) {
    static int calls = 0;
    calls = 0;
    HnmSetCreditsHook([](uint16_t* surface) -> int32_t {
        surface[0] = 0x1234;
        return ++calls < 3 ? 1 : 0;
    });
    g_game.creditsRolling = 1;
    HnsSpec spec;
    spec.frames = 5;
    Play(MakeHns(spec));
    HnmSetCreditsHook(nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(g_game.creditsRolling, 0);
}

struct BadCase {
    const char* name;
    void (*damage)(std::vector<uint8_t>& bytes, const std::vector<uint32_t>& starts);
    size_t maxShown;
};

void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A stereo track under a mono header brings twice the sound the player sized its segments
// for: it is decoded only into the room there is, and every frame is still shown.
TEST_F(HnmPlayTest, StereoTrackUnderAMonoHeaderStaysInsideItsSegments) {
    HnsSpec spec;
    spec.frames = 40;
    spec.stereoTrack = true;
    int32_t result = -1;
    EXPECT_EQ(Play(MakeHns(spec), &result), Sequence(40, 7));
    EXPECT_EQ(result, 0);
}

// Corrupt files end the playback cleanly: no crash, no hang, the threads stopped.
TEST_F(HnmPlayTest, CorruptFilesEndCleanly) {
    const BadCase cases[] = {
        {"frame larger than the ring",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) { Set32(v, s[2], 0xFFFFFF); },
         2},
        {"frame larger than maxFrameSize",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) {
             Set32(v, 28, 64);
             (void)s;
         },
         0},
        {"frame size below its word",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) { Set32(v, s[1], 2); }, 1},
        {"block past its frame",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) {
             Set32(v, s[3] + 4, 0x7FFFFFF0);
         },
         3},
        {"file cut inside a frame",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) { v.resize(s[3] + 100); }, 6},
        {"header claims more than the file",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>&) { Set32(v, 12, 0x7FFFFFFF); },
         6},
        {"header without frames",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>&) { v.resize(64); }, 0},
        {"garbage video payload",
         [](std::vector<uint8_t>& v, const std::vector<uint32_t>& s) {
             for (uint32_t i = s[2] + 1000; i < s[3]; ++i) v[i] = static_cast<uint8_t>(i * 37);
         },
         6},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        HnsSpec spec;
        spec.frames = 6;
        std::vector<uint32_t> starts;
        std::vector<uint8_t> bytes = MakeHns(spec, &starts);
        c.damage(bytes, starts);
        int32_t result = -1;
        const std::vector<int> shown = Play(bytes, &result);
        EXPECT_EQ(result, 0);
        EXPECT_LE(shown.size(), c.maxShown);
    }
}

TEST_F(HnmPlayTest, HeaderMessagesAreShownAndPlaybackGoesOn) {
    HnsSpec spec;
    spec.frames = 2;
    spec.magic = "HNM5";
    Play(MakeHns(spec));
    bool version = false;
    for (const auto& box : backend_->MessageBoxes()) {
        version |= box.caption == "Erreur Hnm" && box.text == "Version incorrecte";
    }
    EXPECT_TRUE(version);
}

TEST_F(HnmPlayTest, UnknownBlockIsReported) {
    HnsSpec spec;
    spec.frames = 3;
    std::vector<uint32_t> starts;
    std::vector<uint8_t> bytes = MakeHns(spec, &starts);
    // Frame 1's "BB" block becomes an unknown "ZZ" block.
    bytes[starts[1] + 8] = 'Z';
    bytes[starts[1] + 9] = 'Z';
    EXPECT_EQ(Play(bytes), Sequence(3, 7));
    int reported = 0;
    for (const auto& box : backend_->MessageBoxes()) {
        reported += box.caption == "Search Block Error" && box.text == "pas de block dans le Hnm. ";
    }
    EXPECT_EQ(reported, 1);
}

// Many playbacks ended early in a row: every thread, buffer and file is given back each time.
TEST_F(HnmPlayTest, RepeatedEarlyStopsLeaveNothingBehind) {
    HnsSpec spec;
    spec.frames = 12;
    spec.padTo = 60000;
    Put("video/long.hns", MakeHns(spec));
    const std::string path = "video\\long.hns";
    const int threads = ThreadCount();
    backend_->SetKey(SCAN_ESCAPE, true);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(HnmPlay(path.c_str()), 1);
    backend_->SetKey(SCAN_ESCAPE, false);
    EXPECT_EQ(SettledThreadCount(threads), threads);
    EXPECT_EQ(HnmPlay(path.c_str()), 0);
}

}  // namespace
}  // namespace playertest
