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
    Script("@+40 key escape");
    uint64_t before = backend_->FrameCount();
    GameEndSequence();
    EXPECT_EQ(g_game.creditsRolling, 0);
    EXPECT_GE(backend_->FrameCount() - before, 40u);
    EXPECT_LT(backend_->FrameCount() - before, 100u);
}

TEST_F(EndSequence, AnEscapeTappedWithinOneFrameEndsTheCredits) {
    // Pressed and released between two looks, as a quick tap comes from the window system.
    Script("@+40 key-down escape\nkey-up escape");
    uint64_t before = backend_->FrameCount();
    GameEndSequence();
    EXPECT_EQ(g_game.creditsRolling, 0);
    EXPECT_LT(backend_->FrameCount() - before, 100u);
}
