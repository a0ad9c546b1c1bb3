// The end sequence: the credits rise over "fin.hns", played again until the last line is gone.
#include "base/GameState.h"
#include "program/Game.h"
#include "tests/interface/InterfaceTestSupport.h"
#include "tools/HnmEncoder.h"
#include "video/HnmPlay.h"

using namespace uitest;

namespace {

class EndSequence : public Env {
  protected:
    void SetUp() override {
        Env::SetUp();
        WriteContent();
        HnsVideo video;
        video.frames.assign(12, std::vector<uint16_t>(640 * 480, 0x0841));
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(HnsEncode(video, file, nullptr, &error)) << error;
        WriteFile(disc_ + "/misc/fin.hns", file);
        ASSERT_EQ(StartGame(), 0);
    }
};

}  // namespace

TEST_F(EndSequence, CreditsRollOverTheLoopingVideoUntilTheLastLine) {
    uint64_t before = backend_->FrameCount();
    GameEndSequence();
    EXPECT_EQ(g_game.creditsRolling, 0);
    // Three lines: 407 frames to enter, then 18 per line until the last has gone by.
    EXPECT_GE(backend_->FrameCount() - before, 407u + 3 * 18);
    EXPECT_LT(backend_->FrameCount() - before, 407u + 5 * 18 + 2 * 12);
}

TEST_F(EndSequence, EscapeEndsTheCreditsEarly) {
    // Held for two frames, and pressed and released between two looks (a quick tap as the
    // window system sends it).
    for (const char* escape : {"key escape", "key-down escape\nkey-up escape"}) {
        Script(std::string("@+40 ") + escape);
        uint64_t before = backend_->FrameCount();
        GameEndSequence();
        EXPECT_EQ(g_game.creditsRolling, 0) << escape;
        EXPECT_GE(backend_->FrameCount() - before, 40u) << escape;
        EXPECT_LT(backend_->FrameCount() - before, 100u) << escape;
    }
}
