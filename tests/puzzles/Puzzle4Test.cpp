// The ball-throwing stall: its rules step by step, and the module run for real with its player,
// without aim, without a file and with sprites lacking frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/MyError.h"
#include "puzzles/Puzzle4.h"
#include "scene/PuzzleDispatch.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/StallMemoRun.h"
#include "tools/DemoPuzzles.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

// A game with every row busy far from the ball's way, so that no figure rises meanwhile.
BallGame Quiet() {
    BallGame g;
    // The last slot of each row is marked busy at 30, a count at which a figure is fully up, so a
    // test that needs the row free must clear that slot itself. Hand and ball are both put at x 10
    // because they are separate fields.
    for (int32_t r = 0; r < kBallRows; ++r) g.counter[r][kBallRowSlots[r] - 1] = 30;
    g.handX = 10;
    g.ballX = 10;
    return g;
}

void Step(BallGame& g, BallKeys keys = {}, SoundList* sounds = nullptr) {
    // Sounds nobody asked for go into a list that lives for this one step, so they never mix with
    // those a test counts.
    SoundList local;
    BallStep(g, keys, sounds != nullptr ? sounds : &local);
}

TEST(Stall, ABallFliesThroughEachBandOnceAndComesBack) {
    BallGame g = Quiet();
    SoundList sounds;
    BallKeys space;
    space.space = true;
    Step(g, space, &sounds);
    EXPECT_EQ(g.balls, 8);
    ASSERT_EQ(sounds.count, 1);
    EXPECT_EQ(sounds.slot[0], 2);
    // The strides shrink from 13 to 10 as the ball recedes, and each band catches exactly one
    // stop: 123 lies in 121 to 129, 99 in 95 to 105 and 88 in 81 to 89. Changing a stride could
    // make the ball skip a band or be tested twice in one.
    const int32_t path[] = {162, 149, 136, 123, 111, 99, 88, 77};
    const int32_t frames[] = {0, 0, 0, 0, 1, 1, 2, 2};
    EXPECT_EQ(g.ballY, path[0]);
    for (int32_t i = 1; i < 8; ++i) {
        Step(g, space);  // held: no second ball while this one flies
        EXPECT_EQ(g.ballY, path[i]);
        EXPECT_EQ(g.ballFrame, frames[i]);
    }
    // Space is released here because a key held down throws again once the ball is back, which
    // would spoil the count of 8 below.
    Step(g);
    EXPECT_EQ(g.ballY, kBallInHand);  // 67: back in the hand
    EXPECT_EQ(g.balls, 8);
}

TEST(Stall, TheNinthBallEndsTheGameOnlyWhenItIsBack) {
    BallGame g = Quiet();
    // The throw takes the count from 1 to 0, which still means a ball in the air. Seven steps
    // later it is still flying; the eighth brings it back and moves the count to -1, the value
    // that ends the game.
    g.balls = 1;
    BallKeys space;
    space.space = true;
    Step(g, space);
    EXPECT_EQ(g.balls, 0);
    for (int32_t i = 0; i < 7; ++i) {
        Step(g);
        EXPECT_FALSE(BallGameOver(g));
    }
    Step(g);
    EXPECT_EQ(g.balls, -1);
    EXPECT_TRUE(BallGameOver(g));
}

// A ball about to enter the middle band at x, a figure of `kind` in middle slot 1.
BallGame MiddleShot(int32_t kind, int32_t counter) {
    BallGame g = Quiet();
    // Frees the slot Quiet() filled, leaving slot 1 as the row's only figure; the kind is stored
    // per row, not per slot. The ball at x 110 is inside that slot's span, 106 to 127, and its
    // next stride goes from 111 to 99, into the band.
    g.counter[kBallMiddle][3] = 0;
    g.counter[kBallMiddle][1] = counter;
    g.figure[kBallMiddle] = kind;
    g.ballX = 110;
    g.ballY = 111;
    g.balls = 5;
    return g;
}

TEST(Stall, OnlyAFigureFullyUpIsHit) {
    struct Case {
        int32_t counter;  // before the step
        bool hit;
    } cases[] = {{17, true}, {16, false}, {5, false}, {12, false}, {40, true}};
    // The limit lies between 16 and 17 as counted before the step. A hit ends the flight within
    // that step and clears the slot, while a miss lets the ball go on to 99.
    for (const Case& c : cases) {
        BallGame g = MiddleShot(kBallGuard, c.counter);
        SoundList sounds;
        Step(g, {}, &sounds);
        EXPECT_EQ(g.hits, c.hit ? 1 : 0) << c.counter;
        EXPECT_EQ(g.ballY, c.hit ? 0 : 99) << c.counter;
        if (c.hit) {
            EXPECT_EQ(g.counter[kBallMiddle][1], 0);
            ASSERT_EQ(sounds.count, 1);
            EXPECT_EQ(sounds.slot[0], 3);
        }
    }
}

TEST(Stall, TheThirdGoodHitEndsTheGameWithBallsLeft) {
    BallGame g = MiddleShot(kBallGuard, 30);
    // With two hits already made, this one ends the game through the hits alone, since five balls
    // remain.
    g.hits = 2;
    Step(g);
    EXPECT_EQ(g.hits, 3);
    EXPECT_EQ(g.balls, 5);
    EXPECT_TRUE(BallGameOver(g));
}

TEST(Stall, HeroesLoseAHitAndSpeakOnSomeHitsOnly) {
    struct Case {
        int32_t kind;
        int32_t lines[6];  // the slot played at the 1st .. 6th hit, 0 for none
    } cases[] = {{kBallSecondHero, {6, 0, 7, 8, 0, 0}}, {kBallFirstHero, {10, 11, 0, 12, 0, 0}}};
    for (const Case& c : cases) {
        // The counts of hits per kind are carried from one game to the next, as every round builds
        // a new one. They also rise on silent hits, so each ends at 6 although only three lines
        // were spoken.
        int32_t lines[3] = {};
        for (int32_t n = 0; n < 6; ++n) {
            BallGame g = MiddleShot(c.kind, 30);
            std::copy(lines, lines + 3, g.lines);
            // The first round starts at 0 to show that the loss stops there; the others go from 1
            // to 0.
            g.hits = n == 0 ? 0 : 1;
            SoundList sounds;
            Step(g, {}, &sounds);
            EXPECT_EQ(g.hits, 0);  // from 1, and never below 0
            std::copy(g.lines, g.lines + 3, lines);
            EXPECT_EQ(sounds.count, c.lines[n] == 0 ? 0 : 1) << c.kind << " hit " << n;
            if (sounds.count == 1) {
                EXPECT_EQ(sounds.slot[0], c.lines[n]);
            }
            for (int32_t i = 0; i < sounds.count; ++i) EXPECT_NE(sounds.slot[i], 9);
        }
        EXPECT_EQ(lines[c.kind], 6);
    }
}

TEST(Stall, TheHandStopsPastItsEnds) {
    struct Case {
        int32_t from;
        bool right;
        int32_t to;  // after many steps
    } cases[] = {{285, true, 295}, {290, true, 290}, {280, true, 290},
                 {5, false, -5},   {11, false, 1},   {2, false, -8}};
    // The limit is tested before a move of 10, so the hand can overshoot it: 285 still moves and
    // ends at 295, while 290 stays. On the left 2 moves to -8, but 11 stops at 1.
    for (const Case& c : cases) {
        BallGame g = Quiet();
        g.handX = c.from;
        BallKeys keys;
        keys.right = c.right;
        keys.left = !c.right;
        for (int32_t i = 0; i < 40; ++i) Step(g, keys);
        EXPECT_EQ(g.handX, c.to) << c.from;
        EXPECT_EQ(g.ballX, c.to);
    }
}

TEST(Stall, AGuardNeverRisesInFrontOfTheHand) {
    int32_t guards = 0, heroesInFront = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        // A fresh game rather than Quiet(), so that rows are free and figures can rise in the very
        // first step.
        BallGame g;
        g.handX = 150;  // in far slot 1 and near slot 1
        Step(g);
        for (int32_t r = 0; r < kBallRows; ++r) {
            for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
                // A counter of 1 marks a figure that rose in this step.
                if (g.counter[r][s] != 1) continue;
                if (BallInSpan(r, s, g.handX)) {
                    EXPECT_NE(g.figure[r], kBallGuard) << seed;
                    ++heroesInFront;
                }
                if (g.figure[r] == kBallGuard) ++guards;
            }
        }
    }
    // Both totals must be above zero, or the check in the loop could pass without a guard, or a
    // figure before the hand, ever having appeared.
    EXPECT_GT(guards, 0);
    EXPECT_GT(heroesInFront, 0);
}

TEST(Stall, SpansAreStrict) {
    EXPECT_FALSE(BallInSpan(kBallMiddle, 1, 105));
    EXPECT_TRUE(BallInSpan(kBallMiddle, 1, 106));
    EXPECT_TRUE(BallInSpan(kBallMiddle, 1, 127));
    EXPECT_FALSE(BallInSpan(kBallMiddle, 1, 128));
}

class StallRun : public stallmemo::ModuleRun {};

TEST_F(StallRun, ThePlayerWinsWhateverTheSeed) {
    ASSERT_TRUE(Start("Puzzle4"));
    for (unsigned seed : {1u, 7u, 2024u, 99991u}) {
        std::srand(seed);
        Script("play 6");
        int32_t hitsSeen = 0;
        observe = [&] {
            // The highest value is kept because hitting a hero lowers the hits again. The pointer
            // is tested since there may be no game to show.
            if (const BallGame* g = Puzzle4Shown()) hitsSeen = std::max(hitsSeen, g->hits);
        };
        EXPECT_EQ(PuzzleDispatch(6), 1) << seed;
        EXPECT_EQ(hitsSeen, 3);
    }
}

TEST_F(StallRun, ThrowingAtNothingEndsAfterTheNineBalls) {
    ASSERT_TRUE(Start("Puzzle4"));
    // Past the title, the hand to the far left (no span there), then Space held.
    Script("+2 key return\n+5 key-down left\n+35 key-up left\nkey-down space\nwatch 6");
    int32_t throwsSeen = 0, lastBalls = 9;
    observe = [&] {
        if (const BallGame* g = Puzzle4Shown()) {
            // Each drop to 0 or above is a throw, so 9 down to 0 makes nine; the last change, to
            // -1, is the ball's return and is left out.
            if (g->balls < lastBalls && g->balls >= 0) ++throwsSeen;
            lastBalls = g->balls;
            EXPECT_EQ(g->hits, 0);
        }
    };
    EXPECT_EQ(PuzzleDispatch(6), 0);
    EXPECT_EQ(throwsSeen, 9);
    EXPECT_EQ(lastBalls, -1);  // the ninth ball came back
}

TEST_F(StallRun, AMissingFileFailsTheStartAndTheGameGoesOn) {
    ASSERT_TRUE(Start("Puzzle4"));
    std::filesystem::remove(FilePath("vie.spr"));
    // A lost game gives 0 as well, so the failure itself is checked through the recorded error.
    EXPECT_EQ(PuzzleDispatch(6), 0);
    puzzletest::ExpectFrozenFileOpenFailure("Puzzle4");
    // The record is unfrozen and cleared before the module is called directly. Its own start
    // reports 3, which the dispatcher turned into 0, and closing after that failed start must
    // still return 0.
    ErrorFreeze(false);
    ErrorReset();
    EXPECT_EQ(Puzzle4Init(nullptr), 3);
    EXPECT_EQ(Puzzle4Close(nullptr), 0);
}

TEST_F(StallRun, SpritesLackingFramesDrawNothingForThem) {
    ASSERT_TRUE(Start("Puzzle4"));
    for (const char* file : {"garde.spr", "tobrin.spr", "boules.spr", "lance.spr", "vie.spr"}) {
        testfiles::WriteFile(FilePath(file), stallmemo::FlatSprite(1));
    }
    std::srand(5);
    Script("play 6");
    // The player must still win, which shows that hits depend on the counters and spans and not on
    // the pictures.
    EXPECT_EQ(PuzzleDispatch(6), 1);
}

}  // namespace

namespace {

// The demo figures stand exactly over their slots' spans, across their row's band when up.
TEST(StallArt, EachFigureFrameCoversItsSpanAndItsBand) {
    const int32_t bandTop[kBallRows] = {81, 95, 121}, bandBottom[kBallRows] = {89, 105, 129};
    for (const char* file : {"garde.spr", "tobrin.spr", "brok.spr"}) {
        std::vector<RgbaImage> frames;
        std::vector<SprFrameInfo> infos;
        ASSERT_TRUE(SprDecode(demo::DemoArtPuzzle4(file), 565, frames, &infos)) << file;
        // Stops the test before a slot's frame number could index past the end of the list.
        ASSERT_EQ(infos.size(), 10u);
        for (int32_t r = 0; r < kBallRows; ++r) {
            for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
                const BallSlot& slot = kBallSlots[r][s];
                const SprFrameInfo& f = infos[slot.frame];
                // Spans leave out both edges, so a frame starts one column after slot.x and is one
                // narrower than the slot. Middle slot 1 accepts 106 to 127, which is 22 columns.
                // Vertically the frame need only cover the band and may reach beyond it.
                EXPECT_EQ(-f.hotX, slot.x + 1) << file << " row " << r << " slot " << s;
                EXPECT_EQ(f.width, slot.width - 1);
                EXPECT_LE(-f.hotY, bandTop[r]);
                EXPECT_GE(-f.hotY + f.height - 1, bandBottom[r]);
            }
        }
    }
}

}  // namespace
