// The spitting game: the vase's track, the spit's flight and its arrival window, the spoken
// exchange, and the module run whole by its player, without input, without a file and with a
// short sprite file.
#include <gtest/gtest.h>

#include "puzzles/Puzzle11.h"
#include "tests/puzzles/Level3PuzzleRun.h"
#include "tools/DemoPuzzles.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

constexpr int32_t kHeroX = (kSpitPressBox.left + kSpitPressBox.right) / 2;
constexpr int32_t kHeroY = (kSpitPressBox.top + kSpitPressBox.bottom) / 2;

// Steps without a press until the spit in flight is over; the sounds they made.
SoundList FlyOut(SpitGame& g) {
    SoundList all;
    for (int32_t i = 0; i < 40 && g.phase != 0; ++i) SpitStep(g, false, 0, 0, &all);
    return all;
}

TEST(Spit, TheVaseTurnsAt236And444) {
    SpitGame g;
    int32_t low = g.vaseX, high = g.vaseX;
    SoundList s;
    for (int32_t i = 0; i < 300; ++i) {
        SpitStep(g, false, 0, 0, &s);
        low = std::min(low, g.vaseX);
        high = std::max(high, g.vaseX);
    }
    EXPECT_EQ(low, 236);
    EXPECT_EQ(high, 444);
    EXPECT_EQ(s.count, 0);
}

TEST(Spit, ASpitArrivesAtPhaseEightAndMissesAtNine) {
    // The vase far from the window: one miss, no hit, back to ready.
    SpitGame g;
    g.vaseX = 240;
    g.vaseSpeed = -4;
    SoundList s;
    SpitStep(g, true, kHeroX, kHeroY, &s);
    ASSERT_EQ(g.phase, 1);
    ASSERT_EQ(s.count, 1);
    EXPECT_EQ(s.slot[0], 1);
    int32_t stepsAtEight = 0, steps = 0;
    while (g.phase != 0 && steps < 40) {
        SoundList step;
        SpitStep(g, false, 0, 0, &step);
        ++steps;
        stepsAtEight += g.phase == kSpitArrives;
        if (g.phase == 0) {
            ASSERT_EQ(step.count, 1);
            EXPECT_EQ(step.slot[0], 3);
        }
    }
    EXPECT_EQ(stepsAtEight, 2);  // a phase lasts two steps
    EXPECT_EQ(g.hits, 0);
    // The window is strict: a vase arriving at 388 or 402 misses, at 392 to 400 it hits.
    for (int32_t x : {384, 388, 392, 396, 400, 402, 404}) {
        SpitGame h;
        h.phase = kSpitArrives - 1;
        h.phaseCounter = 1;
        h.vaseX = x - 4;  // moved on to x in the step
        SoundList hs;
        SpitStep(h, false, 0, 0, &hs);
        EXPECT_EQ(h.hits, x > kVaseHitLeft && x < kVaseHitRight ? 1 : 0) << x;
    }
}

TEST(Spit, PressesDuringASpitOrBesideTheHeroAreIgnored) {
    SpitGame g;
    SoundList s;
    SpitStep(g, true, kSpitPressBox.left - 1, kHeroY, &s);
    SpitStep(g, true, kHeroX, kSpitPressBox.bottom + 1, &s);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.clicks, 0);
    SpitStep(g, true, kSpitPressBox.right, kSpitPressBox.top, &s);
    EXPECT_EQ(g.clicks, 1);
    for (int32_t i = 0; i < 5; ++i) SpitStep(g, true, kHeroX, kHeroY, &s);
    EXPECT_EQ(g.clicks, 1);
    EXPECT_NE(g.phase, 0);
}

TEST(Spit, TheExchangeComesOnceAtTheFifthSpit) {
    SpitGame g;
    g.vaseX = 240;
    int32_t talks = 0;
    for (int32_t spit = 1; spit <= 8; ++spit) {
        SoundList s;
        SpitStepEffects e = SpitStep(g, true, kHeroX, kHeroY, &s);
        if (e.startTalk) {
            ++talks;
            EXPECT_EQ(spit, 5);
            EXPECT_TRUE(g.talkPending);
            EXPECT_EQ(e.talkAt, s.count - 1);  // before the spit's own sound
        }
        FlyOut(g);
    }
    EXPECT_EQ(talks, 1);
}

TEST(Spit, TheFifthHitSolves) {
    SpitGame g;
    for (int32_t hit = 1; hit <= 5; ++hit) {
        EXPECT_FALSE(g.solved);
        g.phase = kSpitArrives;
        g.vaseX = 392;
        g.vaseSpeed = 4;
        SoundList s;
        SpitStep(g, false, 0, 0, &s);
        EXPECT_EQ(g.hits, hit);
        EXPECT_EQ(s.slot[0], 2);
    }
    EXPECT_TRUE(g.solved);
}

TEST(Spit, HeroFramesFollowThePhase) {
    const int32_t expected[10] = {0, 1, 2, 3, 2, 1, 0, 0, 0, 0};
    for (int32_t p = 0; p < 10; ++p) EXPECT_EQ(SpitHeroFrame(p), expected[p]) << p;
}

TEST(Spit, PlayerSolvesTheModule) {
    l3run::Options o;
    o.autoplay = true;
    l3run::RunPuzzleExpecting(10, o, 1);
}

TEST(Spit, WithoutInputTheVaseStaysEmptyUntilEscape) {
    l3run::Options o;
    o.script = "@400 key escape\n";
    l3run::RunPuzzleExpecting(10, o, 0);
}

TEST(Spit, MissingFileIsRecordedAndTheGameGoesOn) {
    l3run::ExpectMissingFileRecordedAndGameGoesOn(10, "Puzzle11", "tobrin.spr", 15, Puzzle11Init,
                                                  Puzzle11Close);
}

TEST(Spit, VaseStatesMissingFromTheSpriteAreNotDrawn) {
    const std::string world = l3run::WorldCopy("short");
    // The vase has its empty state only.
    std::vector<RgbaImage> frames;
    std::vector<SprFrameInfo> infos;
    ASSERT_TRUE(SprDecode(demo::DemoArtPuzzle11("vase.spr"), 565, frames, &infos));
    frames.resize(1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(SprEncode(frames, false, infos[0].hotX, infos[0].hotY, bytes));
    const std::string vase = l3run::PuzzleFile(world, "Puzzle11", "vase.spr");
    l3run::ReplaceWorldFile(vase, bytes);

    l3run::Options o;
    o.world = world;
    o.autoplay = true;
    o.frames = world + "/frames";
    // The solved vase (5 hits) stands in the window, where nothing but the board shows.
    RgbaImage shot;
    ASSERT_TRUE(l3run::RunToLastFrame(10, o, 1, &shot));
    const uint8_t* in = shot.At((kVaseHitLeft + kVaseHitRight) / 2, kVaseRow);
    const uint8_t* board = shot.At(600, 100);
    EXPECT_EQ(in[0], board[0]);
    EXPECT_EQ(in[1], board[1]);
    EXPECT_EQ(in[2], board[2]);
}

}  // namespace
