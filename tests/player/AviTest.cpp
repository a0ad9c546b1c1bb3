// AVI clips made by the ffmpeg program in the test: centred, ended at their end and on Escape,
// with their sound; and the scene command's AVI path around them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "platform/MyAVI.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/core/TestFiles.h"
#include "tests/player/HnsFixture.h"

namespace fs = std::filesystem;

namespace playertest {
namespace {

// Set-up order matters: the base class starts the sound module first, then AviInit runs, and only
// then is sound stopped. Teardown shuts the clip player down and starts sound again before the
// base class stops the modules.
class AviTest : public PlayerEnv {
  protected:
    void SetUp() override {
        PlayerEnv::SetUp();
        ASSERT_EQ(AviInit(), 0);
        // As the scene command does: the clip takes the audio output.
        SoundShutdown();
    }
    void TearDown() override {
        AviShutdown();
        SoundInit();
        PlayerEnv::TearDown();
    }
    // A clip of one colour with a tone, `seconds` long, at `size` ("320x240").
    bool MakeClip(const std::string& relative, const char* size, double seconds) {
        const std::string path = root_ + "/" + relative;
        fs::create_directories(fs::path(path).parent_path());
        // The same duration goes to the colour source and the tone, so picture and sound end
        // together. At 10 frames a second, 1.0 gives about ten frames.
        const std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i color=c=red:size=" +
            std::string(size) + ":rate=10:duration=" + std::to_string(seconds) +
            " -f lavfi -i sine=frequency=440:sample_rate=22050:duration=" +
            std::to_string(seconds) + " -c:v mpeg4 -q:v 2 -c:a pcm_s16le '" + path + "' </dev/null";
        // Without ffmpeg the shell returns a non-zero status, so the callers' ASSERT_TRUE fails
        // rather than skipping the test.
        return std::system(command.c_str()) == 0 && fs::exists(path);
    }
    // Splits a 5-6-5 word: pure red 0xF800 gives 31, 0, 0. The limits leave room for the colour
    // shift of lossy MPEG-4 coding.
    static bool Red(uint16_t p) { return (p >> 11) > 24 && ((p >> 5) & 63) < 12 && (p & 31) < 6; }
};

TEST_F(AviTest, ClipPlaysCentredToItsEnd) {
    ASSERT_TRUE(MakeClip("clips/a.avi", "320x240", 1.0));
    const uint64_t start = backend_->NowMicroseconds();
    EXPECT_EQ(AviPlay("clips\\a.avi"), 0);
    const AviStats& stats = AviLastStats();
    // Centred on the 640x480 display: (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120.
    EXPECT_EQ(stats.x, 160);
    EXPECT_EQ(stats.y, 120);
    EXPECT_EQ(stats.width, 320);
    EXPECT_EQ(stats.height, 240);
    EXPECT_EQ(stats.reachedEnd, 1);
    EXPECT_EQ(stats.sound, 1);
    EXPECT_GE(stats.frames, 9);
    EXPECT_EQ(g_game.aviPlaying, 0);
    // It took the clip's own time.
    EXPECT_GE(backend_->NowMicroseconds() - start, 850000u);
    const std::vector<uint16_t>& frame = backend_->LastFrame();
    ASSERT_EQ(frame.size(), 640u * 480u);
    // The clip covers x 160 to 479 and y 120 to 359, and a pixel's index is y * 640 + x. These two
    // are opposite corners just inside it; the four below lie one pixel outside the top, left,
    // right and bottom edges.
    EXPECT_TRUE(Red(frame[120 * 640 + 160]));
    EXPECT_TRUE(Red(frame[359 * 640 + 479]));
    EXPECT_FALSE(Red(frame[119 * 640 + 160]));
    EXPECT_FALSE(Red(frame[240 * 640 + 159]));
    EXPECT_FALSE(Red(frame[240 * 640 + 480]));
    EXPECT_FALSE(Red(frame[360 * 640 + 320]));
}

TEST_F(AviTest, EscapeEndsTheClip) {
    ASSERT_TRUE(MakeClip("clips/long.avi", "160x120", 5.0));
    vl::media::BackendEvent escape;
    escape.type = vl::media::BackendEvent::Type::KeyDown;
    escape.scanCode = 1;
    // Injected before AviPlay, so the key press is already waiting when the clip starts. The
    // 5-second clip must then end within one second of the backend's clock.
    backend_->InjectEvent(escape);
    const uint64_t start = backend_->NowMicroseconds();
    EXPECT_EQ(AviPlay("clips\\long.avi"), 0);
    EXPECT_EQ(AviLastStats().reachedEnd, 0);
    EXPECT_LT(backend_->NowMicroseconds() - start, 1000000u);
    EXPECT_EQ(g_game.aviPlaying, 0);
}

TEST_F(AviTest, ClipThatCannotBeOpenedFails) {
    ErrorReset();
    EXPECT_EQ(AviPlay("clips\\none.avi"), 1);
    EXPECT_STREQ(ErrorGet().diagnose, "AVI Failure.");
    EXPECT_NE(ErrorGet().code, 0);
    ErrorReset();
    // This file exists but holds no AVI data, so the failure comes from FFmpeg, whose error codes
    // are negative. For the missing file above only a non-zero code is required.
    Put("clips/junk.avi", std::vector<uint8_t>(5000, 0x5A));
    EXPECT_EQ(AviPlay("clips\\junk.avi"), 1);
    EXPECT_STREQ(ErrorGet().diagnose, "AVI Failure.");
    EXPECT_LT(ErrorGet().code, 0);  // FFmpeg's own code
}

class AviSceneTest : public AviTest {
  protected:
    void SetUp() override {
        AviTest::SetUp();
        UseDiscD();
        ASSERT_EQ(WarpInit(), 0);
        // A flat picture of one known value lets a single pixel outside the clip show that it was
        // drawn.
        Put("d/vorlanque/misc/tvvide.tga", testfiles::FlatTga16(640, 480, 0x1F1F));
    }
    void TearDown() override {
        WarpShutdown();
        AviTest::TearDown();
    }
};

// The scene command's AVI try: the sound module stops for the clip and starts again.
TEST_F(AviSceneTest, VideoCommandPlaysTheLevelAvi) {
    ASSERT_TRUE(MakeClip("d/vorlanque/level1/video/1n02v01.avi", "320x240", 0.5));
    // SetUp left sound stopped. It must run here so that the command has a module to stop, and the
    // device check below can see it started again.
    ASSERT_EQ(SoundInit(), 0);
    EXPECT_EQ(PlayVideo("1n02v01"), 0);
    EXPECT_EQ(AviLastStats().reachedEnd, 1);
    EXPECT_NE(SoundGetDevice(), nullptr);
    // Outside the clip the frame shows the television picture.
    EXPECT_EQ(backend_->LastFrame()[10 * 640 + 10], 0x1F1F);
}

TEST_F(AviSceneTest, RandomClipComesFromTheLevelFolderOfItsName) {
    VarSet(0, 2);
    // Seeding, drawing and seeding again with the same value predicts the clip PlayRandomClip will
    // pick. Nothing between the second seeding and that call may draw from std::rand.
    std::srand(5);
    const char* clip = kClipsLevels12[std::rand() % kClipCountLevels12];
    std::srand(5);
    // The folder follows the clip's first character, not the current level: at level 2, a name
    // beginning with 1 is still put in Level1.
    ASSERT_TRUE(MakeClip("d/vorlanque/Level" + std::string(1, clip[0]) + "/video/" + clip + ".avi",
                         "160x120", 0.3));
    ASSERT_EQ(SoundInit(), 0);
    g_game.interfaceOpen = 1;
    EXPECT_EQ(PlayRandomClip(), 0);
    EXPECT_EQ(AviLastStats().reachedEnd, 1);
    EXPECT_EQ(g_game.interfaceOpen, 1);
}

}  // namespace
}  // namespace playertest
