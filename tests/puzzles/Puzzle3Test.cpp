// The sand-carrying game (puzzle 17): the pumps' steps and the moves with the jets they meet,
// the player winning through the dispatcher for several seeds, the title without input, a jet
// ending a game left alone, the loading failures and sprite files short of frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle3.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"
#include "tests/puzzles/PuzzleRun.h"
#include "tools/DemoWorldArt.h"
#include "tools/PngIo.h"

using namespace puzzles;

namespace {

constexpr uint32_t kNow = 100000;

// The figure on walkway k at position p.
SandGame At(int32_t k, int32_t p) {
    SandGame g;
    g.position[1] = 0;
    g.position[k] = p;
    return g;
}

// Steps pump k until its counter changes; the time of that step.
uint32_t StepUntilChange(SandGame& g, int32_t k, uint32_t from, bool* caught) {
    const int32_t before = g.pump[k];
    for (uint32_t t = from; t < from + 10000; t += 10) {
        *caught = SandPumpStep(g, k, t);
        if (g.pump[k] != before) return t;
    }
    return 0;
}

TEST(SandRules, PumpTwoStartsAtOnceAndPumpsOneAndThreeWaitFourAndSevenSteps) {
    SandGame g;
    g.pumpTimer[1] = kNow;
    for (int32_t k = 1; k <= 3; ++k) SandPumpStep(g, k, kNow);
    EXPECT_EQ(g.pump[1], -4);  // not due yet
    EXPECT_EQ(g.pump[2], 1);   // its timer was 0
    EXPECT_EQ(g.pump[3], -6);
    // Pump 1: four steps of 500 ms to ready, then the start delay of 900 ms.
    bool caught = false;
    uint32_t t = kNow;
    for (int32_t step = 1; step <= 4; ++step) {
        const uint32_t at = StepUntilChange(g, 1, t, &caught);
        EXPECT_EQ(at - t, kSandStepInterval[0]) << step;
        t = at;
    }
    EXPECT_EQ(g.pump[1], 0);
    const uint32_t start = StepUntilChange(g, 1, t, &caught);
    EXPECT_EQ(start - t, kSandStartDelay[0]);
    EXPECT_EQ(g.pump[1], 1);
    EXPECT_FALSE(caught);
}

TEST(SandRules, TheJetsCatchAtTheirStartTheirWayAndTheirEnd) {
    struct Case {
        int32_t walkway, position, counter;
        bool caught;
    } cases[] = {
        {1, 6, 0, true},  {2, 6, 0, true},  {3, 8, 0, true},   {3, 7, 0, false}, {1, 3, 3, true},
        {1, 3, 2, false}, {1, 3, 4, false}, {3, 5, 3, true},   {1, 1, 6, true},  {3, 1, 8, true},
        {1, 2, 6, false}, {2, 1, 5, true},  {1, 4, -1, false},
    };
    for (const Case& c : cases) {
        SandGame g = At(c.walkway, c.position);
        g.pump[c.walkway] = c.counter;
        g.pumpTimer[c.walkway] = 0;
        EXPECT_EQ(SandPumpStep(g, c.walkway, kNow), c.caught)
            << c.walkway << " " << c.position << " " << c.counter;
        EXPECT_EQ(g.caught, c.caught);
        EXPECT_EQ(g.redraw, 1);
    }
}

TEST(SandRules, AnEndedJetWaitsFiveToFourteenStepsApartFromTheOtherPumps) {
    std::srand(3);
    for (int32_t i = 0; i < 200; ++i) {
        SandGame g = At(1, 3);
        g.pump[1] = 6;
        g.pump[2] = -8;
        g.pump[3] = -9;
        EXPECT_FALSE(SandPumpStep(g, 1, kNow));
        EXPECT_LE(g.pump[1], -5);
        EXPECT_GE(g.pump[1], -14);
        EXPECT_FALSE(std::abs(g.pump[1] + 8) < 2 && std::abs(g.pump[1] + 9) < 2);
    }
}

TEST(SandRules, MovesIntoAJetAreCaught) {
    struct Case {
        int32_t walkway, position, counter;  // counter of the destination's pump
        SandKeys keys;
        int32_t toWalkway, toPosition;
        bool caught;
    } cases[] = {
        {1, 3, 3, {.right = true}, 1, 4, true},   // the jet's head at 4
        {1, 3, 2, {.right = true}, 1, 4, false},  // at 5
        {1, 1, 6, {.right = true}, 1, 2, true},   // at its end, beside the figure
        {1, 4, 4, {.left = true}, 1, 3, true},    // the head at 3
        {1, 4, 3, {.left = true}, 1, 3, false},
        {1, 6, 6, {.right = true}, 1, 6, false},  // at the last place: no move
        {1, 1, 0, {.left = true}, 1, 1, false},   // at the first
        {1, 2, 5, {.up = true}, 2, 2, true},      // walkway 2's head at 2
        {2, 5, 4, {.up = true}, 3, 5, true},      // walkway 3's head at 5
        {3, 7, 0, {.down = true}, 3, 7, false},   // walkway 3 is left down from 1 to 6 only
        {3, 6, 1, {.down = true}, 2, 6, true},
        {2, 3, 0, {.down = true}, 1, 3, false},
        {1, 3, 0, {.up = true, .down = true}, 1, 3, false},
        {1, 3, 0, {.left = true, .right = true}, 1, 3, false},
    };
    for (const Case& c : cases) {
        SandGame g = At(c.walkway, c.position);
        g.pump[c.toWalkway] = c.counter;
        SoundList sounds;
        const bool caught = SandUpDown(g, c.keys, &sounds) || SandLeftRight(g, c.keys, &sounds);
        const int32_t k = SandWalkway(g);
        EXPECT_EQ(k, c.toWalkway) << c.walkway << " " << c.position;
        EXPECT_EQ(g.position[k], c.toPosition) << c.walkway << " " << c.position;
        EXPECT_EQ(caught, c.caught) << c.walkway << " " << c.position;
        const bool moved = k != c.walkway || g.position[k] != c.position;
        EXPECT_EQ(sounds.count, moved ? 1 : 0);
        EXPECT_EQ(g.redraw, moved ? 2 : 0);
    }
}

TEST(SandRules, SandIsTakenAtTheHeapEmptyHandedAndThrownAtTheFireCarrying) {
    SandGame g = At(1, 1);
    EXPECT_TRUE(SandCanTake(g));
    g.carrying = true;
    EXPECT_FALSE(SandCanTake(g));
    SandGame fire = At(3, 8);
    EXPECT_FALSE(SandCanThrow(fire));
    fire.carrying = true;
    EXPECT_TRUE(SandCanThrow(fire));
    EXPECT_FALSE(SandCanTake(fire));
    EXPECT_EQ(SandJetPosition(3, 1), 8);
    EXPECT_EQ(SandJetPosition(1, 6), 1);
    EXPECT_EQ(SandJetPosition(2, -3), 0);
}

class SandGameRun : public puzzletest::DrivenRun {
  protected:
    SandGameRun() : DrivenRun(kSandPuzzle) {}
};

TEST_F(SandGameRun, ThePlayerPutsTheFireOut) {
    for (unsigned seed : {2u, 3u, 7u, 99u, 2026u}) {
        std::srand(seed);
        UsePlayer();
        uint32_t outAt = 0;
        puzzletest::g_driver.observe = [&] {
            if (RunningPuzzle() == kSandPuzzle) outAt = TimerGetTime();  // the last picture
        };
        EXPECT_EQ(RunPuzzle(kSandPuzzle), 1) << seed;
        EXPECT_EQ(Puzzle3Game().level, kSandFireOut);
        EXPECT_FALSE(Puzzle3Game().caught);
        EXPECT_FALSE(Puzzle3Game().carrying);
        EXPECT_EQ(RunningPuzzle(), 0);
        ASSERT_NE(outAt, 0u);
        EXPECT_GE(TimerGetTime() - outAt, 3000u);
    }
}

// Every seed must be won: a short sweep here, a long one by hand with VORLANQUE_SAND_SEEDS.
TEST_F(SandGameRun, ThePlayerWinsEverySeedOfASweep) {
    const char* count = std::getenv("VORLANQUE_SAND_SEEDS");
    const unsigned seeds = count ? static_cast<unsigned>(std::atoi(count)) : 20u;
    unsigned lost = 0;
    for (unsigned seed = 1000; seed < 1000 + seeds; ++seed) {
        std::srand(seed);
        UsePlayer();
        const int32_t result = RunPuzzle(kSandPuzzle);
        if (result != 1) {
            ++lost;
            const SandGame& g = Puzzle3Game();
            ADD_FAILURE() << "seed " << seed << " level " << g.level << " at " << SandWalkway(g)
                          << "/" << g.position[SandWalkway(g)] << " pumps " << g.pump[1] << " "
                          << g.pump[2] << " " << g.pump[3];
        }
    }
    EXPECT_EQ(lost, 0u) << "of " << seeds;
}

TEST_F(SandGameRun, WithoutInputTheTitleStaysAndEscapeLeavesAtOnce) {
    // Escape is a key: it leaves the title too, and the first pass of the play ends the game.
    bool onlyTitle = true;
    uint32_t escapeAt = 0;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() == kSandPuzzle && Puzzle3Screen() != SandScreen::Title &&
            escapeAt == 0) {
            onlyTitle = false;
        }
    };
    At(400, [&](vl::media::ScriptContext& ctx) {
        ctx.KeyDown(SCAN_ESCAPE);
        escapeAt = TimerGetTime();
    });
    EXPECT_EQ(RunPuzzle(kSandPuzzle), 0);
    EXPECT_TRUE(onlyTitle);
    EXPECT_GE(backend_->FrameCount(), 400u);
    EXPECT_FALSE(Puzzle3Game().caught);
    EXPECT_LT(TimerGetTime() - escapeAt, 3000u);  // no pause after Escape
}

TEST_F(SandGameRun, AJetReachesAFigureLeftAloneAndEndsTheGame) {
    Tap(3, 28);  // Return leaves the title
    uint32_t caughtAt = 0;
    puzzletest::g_driver.observe = [&] {
        if (caughtAt == 0 && RunningPuzzle() == kSandPuzzle && Puzzle3Game().caught) {
            caughtAt = TimerGetTime();
        }
    };
    EXPECT_EQ(RunPuzzle(kSandPuzzle), 0);
    const SandGame& g = Puzzle3Game();
    EXPECT_TRUE(g.caught);
    EXPECT_EQ(g.position[1], 1);           // where it stood
    EXPECT_EQ(g.pump[1], kSandLength[1]);  // its head at position 1
    EXPECT_EQ(g.level, 0);
    ASSERT_NE(caughtAt, 0u);
    EXPECT_GE(TimerGetTime() - caughtAt, 3000u);
}

TEST_F(SandGameRun, AMissingFileFailsTheModuleAndTheGameGoesOn) {
    ExpectEachMissingFileFails(
        {"Puzzle3/decor.spr", "Puzzle3/intro.spr", "Puzzle3/fond.spr", "Puzzle3/gen_pomp.wav"},
        "Puzzle3");
    // The files back, the player wins again.
    ExpectPlayerWins();
}

TEST_F(SandGameRun, FramesMissingFromASpriteFileDrawNothing) {
    // Pump 1 of two frames: a magenta block when ready, a cyan one for the jet's first step.
    auto block = [](demo::Colour c) {
        RgbaImage img = demo::MakeImage(12, 12, c);
        return img;
    };
    Replace("Puzzle3/pomp1.spr", demo::Spr({block({255, 0, 255}), block({0, 255, 255})}, 0, 0));
    Replace("Puzzle3/anim3.spr", demo::Spr({block({255, 255, 0})}, 0, 0));
    const uint16_t kMagenta = RgbTo16(255, 0, 255, 16), kCyan = RgbTo16(0, 255, 255, 16);
    int32_t seenReady = 0, checkedLater = 0;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() != kSandPuzzle || Puzzle3Screen() != SandScreen::Play) return;
        const int32_t v = Puzzle3Game().pump[1];
        const uint16_t pixel = Pixel(165, 125);
        if (v >= 2) {
            ++checkedLater;
            EXPECT_NE(pixel, kMagenta);
            EXPECT_NE(pixel, kCyan);
        }
        seenReady += pixel == kMagenta ? 1 : 0;
    };
    std::srand(5);
    UsePlayer();
    EXPECT_EQ(RunPuzzle(kSandPuzzle), 1);
    EXPECT_GT(seenReady, 0);
    EXPECT_GT(checkedLater, 10);
}

}  // namespace
