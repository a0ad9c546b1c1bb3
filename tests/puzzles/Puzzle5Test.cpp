// The bowling lane: its rules step by step, and the real module with the player, a player
// that always rolls into the gutter, the title, Escape and bad files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle5.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "state/GameVars.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/Level4PuzzleEnv.h"
#include "tools/DemoWorldArt.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;
using vl::media::ScriptContext;

namespace {

const PuzzleModule kPuzzle5 = {"Puzzle5", Puzzle5Init, Puzzle5Run, Puzzle5Close};

// Looks only at the first `count` slots; whatever the array holds past them does not matter.
bool Has(const SoundList& sounds, int32_t slot) {
    return std::find(sounds.slot, sounds.slot + sounds.count, slot) != sounds.slot + sounds.count;
}

// Plays one pass of the rules with the keys as they are held during it. Keys left out count as up,
// so a plain Step(g) is also how the tests let go of Space.
SoundList Step(Bowling& g, bool space = false, bool left = false, bool right = false) {
    BowlingKeys keys;
    keys.space = space;
    keys.left = left;
    keys.right = right;
    SoundList sounds;
    BowlingStep(g, keys, &sounds);
    return sounds;
}

// Steps until the phase is `phase` (at most `limit` steps); the sounds of all of them.
SoundList StepTo(Bowling& g, int32_t phase, int limit = 200) {
    SoundList all;
    // The phase is tested before each step, so nothing happens when it is reached already. Running
    // out of `limit` is not reported: callers that depend on the phase must check it themselves.
    for (int i = 0; i < limit && g.phase != phase; ++i) {
        SoundList s = Step(g);
        for (int32_t k = 0; k < s.count; ++k) all.Play(s.slot[k]);
    }
    return all;
}

TEST(BowlingRules, SpaceActsOncePerPressAndTakesAimsAndRolls) {
    Bowling g;
    SoundList s = Step(g, true);
    EXPECT_EQ(g.phase, kBowlInHands);
    EXPECT_TRUE(Has(s, 12));
    EXPECT_EQ(g.ballX, 475);
    EXPECT_EQ(g.ballY, kBallHandY);
    // Five more steps with Space still down must not count as new presses, or the ball would go
    // straight on to aiming.
    for (int i = 0; i < 5; ++i) Step(g, true);  // held
    EXPECT_EQ(g.phase, kBowlInHands);
    // This one step does two things: it lets go of Space, which allows the next press, and it
    // moves the ball from 475 to 473.
    Step(g, false, true);  // Space up, Left: two columns
    EXPECT_EQ(g.ballX, 473);
    EXPECT_EQ(g.redraw, 2);
    // Forty steps of two columns leave room for 80 columns, more than the ball has on this side,
    // so it must stop exactly on its limit.
    for (int i = 0; i < 40; ++i) Step(g, false, true);
    EXPECT_EQ(g.ballX, kBallMinX);
    Step(g, true);
    EXPECT_EQ(g.phase, kBowlAiming);
    EXPECT_GE(g.arrowX, kArrowMinX);
    // The arrow's first column and its direction are not fixed, so the test accepts a range of 90
    // columns and a step of 3 either way.
    EXPECT_LE(g.arrowX, kArrowMinX + 89);
    EXPECT_EQ(std::abs(g.arrowStep), 3);
    Step(g, true);
    EXPECT_EQ(g.phase, kBowlAiming);  // still the same press
    // A step without Space has to come between the two presses; without it the next one would
    // still be the press that started the aiming.
    Step(g);
    s = Step(g, true);
    EXPECT_EQ(g.phase, kBowlRolling);
    EXPECT_TRUE(Has(s, 1));
    EXPECT_EQ(g.speed, 8.0);
    // The roll remembers the column the ball was let go from.
    EXPECT_EQ(g.startX, kBallMinX);
}

TEST(BowlingRules, TheArrowSwingsBetweenItsEnds) {
    Bowling g;
    g.phase = kBowlAiming;
    g.arrowX = 446;
    g.arrowStep = -3;
    Step(g);
    EXPECT_EQ(g.arrowX, kArrowMinX);  // 443 is cut to 444 and the swing turns
    EXPECT_EQ(g.arrowStep, 3);
    EXPECT_EQ(g.redraw, 3);
    // The other end: 533 + 3 = 536 is cut to the right end and the step changes its sign.
    g.arrowX = 533;
    Step(g);
    EXPECT_EQ(g.arrowX, kArrowMaxX);
    EXPECT_EQ(g.arrowStep, -3);
}

// The rows the ball's centre passes on a roll.
std::vector<int32_t> Rows(int32_t ballX, int32_t arrowX) {
    Bowling g;
    g.phase = kBowlAiming;
    g.ballX = ballX;
    g.ballY = kBallHandY;
    g.arrowX = arrowX;
    g.arrowStep = 3;
    // With the latch at zero, Space in the next step counts as a fresh press and starts the roll.
    g.spaceLatch = 0;
    for (int32_t& p : g.pins) p = kPinRemoved;  // nothing to strike on the way
    Step(g, true);
    std::vector<int32_t> rows;
    while (g.phase == kBowlRolling) {
        Step(g);
        // The row is taken after the step, so the position reached by the step that ends the roll
        // is in the list too.
        rows.push_back(g.ballY + 17);
    }
    return rows;
}

TEST(BowlingRules, TheForwardPathIsTheSameForEveryAimAndMeetsEveryRow) {
    const std::vector<int32_t> straight = Rows(475, 487);
    for (auto [b, a] : {std::pair{425, 444}, {525, 534}, {449, 500}}) {
        // Comparing whole lists checks the number of steps as well as each row, for slanting rolls
        // to the left and to the right.
        EXPECT_EQ(Rows(b, a), straight);
    }
    for (const PinTarget& t : kPinTargets) {
        // The ball moves in jumps, so it could pass over a narrow band without ever being in it.
        // At least one row must fall inside each band, ends included; as the rows do not depend on
        // the aim, checking the straight roll covers the aims compared above.
        EXPECT_TRUE(std::any_of(straight.begin(), straight.end(), [&](int32_t row) {
            return row >= t.bandTop && row <= t.bandBottom;
        })) << t.bandTop;
    }
}

TEST(BowlingRules, AimingFarToOneSideRunsInTheGutterAndStrikesNothing) {
    // BowlingPathPins gives a mask with one bit for each pin struck, so 0 means that the path
    // meets none. From column 425 towards 534 the ball drifts right, from 525 towards 444 it
    // drifts left.
    EXPECT_EQ(BowlingPathPins(425, 534), 0);
    EXPECT_EQ(BowlingPathPins(525, 444), 0);
    EXPECT_NE(BowlingPathPins(475, 487), 0);
    Bowling g;
    g.phase = kBowlAiming;
    g.ballX = 425;
    g.ballY = kBallHandY;
    g.arrowX = 534;
    Step(g, true);
    StepTo(g, kBowlSweep);
    // The rules played step by step must agree with the path function: the ball ends in the right
    // gutter and the ten pins still stand.
    EXPECT_EQ(g.ballX, kGutterRight);
    for (int32_t p : g.pins) EXPECT_EQ(p, kPinStanding);
}

TEST(BowlingRules, OneMorePathAlwaysReachesWhatAFirstBallCanLeave) {
    // Some first path leaves only pins that a second path strikes all of: a frame can always
    // be won whatever the knock-on rules do.
    std::vector<int32_t> paths;
    // The grid uses the game's own strides: two columns for a step of the ball, three for a step
    // of the arrow.
    for (int32_t b = kBallMinX; b <= kBallMaxX; b += 2) {
        for (int32_t a = kArrowMinX; a <= kArrowMaxX; a += 3)
            paths.push_back(BowlingPathPins(b, a));
    }
    bool reachable = false;
    for (int32_t first : paths) {
        // Two masks that together give 0x3FF cover all ten pins. If the first were 0x00F, for
        // example, the second would need at least 0x3F0; pins struck by both do no harm.
        for (int32_t second : paths) reachable = reachable || (first | second) == 0x3FF;
    }
    EXPECT_TRUE(reachable);
    // But no single path strikes all ten.
    EXPECT_TRUE(std::none_of(paths.begin(), paths.end(), [](int32_t p) { return p == 0x3FF; }));
}

TEST(BowlingRules, AKnockOnFellsAPinRemovedAfterTheFirstBallUntilTheNextSweep) {
    bool seen = false;
    // Knock-ons depend on rand(), so seeds are tried in turn until striking pin 0 fells pin 1.
    for (unsigned seed = 1; seed < 200 && !seen; ++seed) {
        std::srand(seed);
        Bowling g;
        g.pins[1] = kPinRemoved;
        BowlingStrike(g, 0);
        // With this seed the knock-on missed pin 1, so there is nothing to check.
        if (g.pins[1] != kPinFallen) continue;
        seen = true;
        g.phase = kBowlSweep;
        StepTo(g, 45);
        EXPECT_EQ(g.pins[1], kPinRemoved);
    }
    // Without this the test would pass even if no seed had ever produced the knock-on.
    EXPECT_TRUE(seen);
}

TEST(BowlingRules, TheFrameIsScoredWhenTheSweeperIsUp) {
    struct Case {
        int32_t ballsLeft, misses;
        bool cleared;
        int32_t wantMisses, wantWon, wantSound;  // sound 0: none of 6, 9, 10
        int32_t wantPhase;                       // where the ball goes after its return
    } cases[] = {
        {2, 0, true, 0, 1, 6, kBowlNewPins},  // strike
        {1, 0, true, 0, 1, 6, kBowlNewPins},  // spare
        {2, 0, false, 0, 0, 0, kBowlRack},    // second ball to come
        {1, 0, false, 1, 0, 9, kBowlNewPins}, {1, 1, false, 2, 0, 10, kBowlNewPins},
        {1, 2, false, 3, 0, 0, kBowlNewPins},
    };
    for (const Case& c : cases) {
        Bowling g;
        g.phase = kBowlSweep;
        g.ballsLeft = c.ballsLeft;
        g.misses = c.misses;
        g.ballY = 0;
        for (int32_t& p : g.pins) p = c.cleared ? kPinFallen : kPinStanding;
        // As the phase asked for is not met, StepTo makes all 13 steps, and the ball must then be
        // on its return.
        SoundList s = StepTo(g, 53 /* never: 53 goes to the return */, 13);
        EXPECT_EQ(g.phase, kBowlReturn);
        EXPECT_EQ(g.misses, c.wantMisses);
        EXPECT_EQ(g.won, c.wantWon);
        // Only a first ball that leaves pins standing goes from 2 to 1. A strike, a spare or a
        // failed second ball sets the count back to 2 for a new frame.
        EXPECT_EQ(g.ballsLeft, c.ballsLeft == 2 && !c.cleared ? 1 : 2);
        // Checks both ways: the wanted sound is there and the other two are not. A wanted sound of
        // 0 equals none of the three, so then all must be absent.
        for (int32_t slot : {6, 9, 10}) EXPECT_EQ(Has(s, slot), slot == c.wantSound) << slot;
        EXPECT_TRUE(Has(s, 4));
        EXPECT_TRUE(Has(s, 5));
        // The sweep turns fallen pins into removed ones and leaves standing pins alone, even when
        // the frame is over; new pins belong to a later phase.
        for (int32_t p : g.pins) EXPECT_EQ(p, c.cleared ? kPinRemoved : kPinStanding);
        StepTo(g, c.wantPhase);
        EXPECT_EQ(g.phase, c.wantPhase);
    }
}

// Rolls every ball from one column with the arrow at one column, by keys, as a person would.
class FixedAim {
  public:
    // `ballX` must be a column the ball can stop on: it starts at 475 and moves by two, so 425 is
    // met after 25 steps, while an even column in between would be stepped over.
    FixedAim(int32_t ballX, int32_t arrowX) : ballX_(ballX), arrowX_(arrowX) {}
    void operator()(ScriptContext& ctx) {
        const Bowling* g = Puzzle5Game();
        if (g == nullptr) return;
        frame_ = ctx.Frame();
        maxMisses_ = std::max(maxMisses_, g->misses);
        // Zero stands for "not lost yet", so only the first frame that shows the third miss sets
        // the time.
        if (g->misses == 3 && lostAt_ == 0) lostAt_ = TimerGetTime();
        switch (g->phase) {
            case kBowlRack:
                Set(ctx, SCAN_SPACE, true);
                break;
            case kBowlInHands:
                Set(ctx, SCAN_SPACE, false);
                // Space is pressed only in a frame later than the one that let it go, so that the
                // game has seen it up and takes this as a new press.
                if (g->ballX == ballX_ && frame_ > keys_.UpAt(SCAN_SPACE)) {
                    Set(ctx, SCAN_LEFT, false);
                    Set(ctx, SCAN_RIGHT, false);
                    Set(ctx, SCAN_SPACE, true);
                } else {
                    Set(ctx, SCAN_LEFT, g->ballX > ballX_);
                    // On the column itself Right is held, so a ball that gets there before Space
                    // may be pressed steps off and comes back.
                    Set(ctx, SCAN_RIGHT, g->ballX <= ballX_);
                }
                break;
            case kBowlAiming: {
                Set(ctx, SCAN_LEFT, false);
                Set(ctx, SCAN_RIGHT, false);
                // Looks one swing ahead, with the same cut at the ends as the rules: an arrow at
                // 446 moving by -3 would be at 443 and is taken as 444.
                const int32_t next = std::clamp(g->arrowX + g->arrowStep, kArrowMinX, kArrowMaxX);
                Set(ctx, SCAN_SPACE,
                    !keys_.Down(SCAN_SPACE) && next == arrowX_ && frame_ > keys_.UpAt(SCAN_SPACE));
                break;
            }
            default:
                // Letting go in the other phases makes the press at the rack a new one.
                Set(ctx, SCAN_SPACE, false);
        }
    }
    int32_t maxMisses_ = 0;
    uint32_t lostAt_ = 0;

  private:
    void Set(ScriptContext& ctx, uint8_t key, bool down) { keys_.Set(ctx, key, down); }
    int32_t ballX_, arrowX_;
    levels::PlayerHeldKeys keys_;
    uint64_t frame_ = 0;
};

class Bowl : public l4test::Level4PuzzleEnv {};

TEST_F(Bowl, ThePlayerWinsWithinTheFirstFrameForEverySeedTried) {
    WriteDemoFolder("Puzzle5");
    for (unsigned seed : {1u, 2u, 3u, 17u, 256u, 4242u, 90001u, 123456789u}) {
        std::srand(seed);
        std::shared_ptr<levels::PuzzlePlayer> player = levels::MakePuzzlePlayer(15);
        ASSERT_NE(player, nullptr);
        int32_t misses = 0;
        // Cleared for each seed, so that the 1 read after the run was set by this run and not by
        // the one before.
        VarSet(56, 0);
        EXPECT_EQ(Run(15,
                      [&](ScriptContext& ctx) {
                          // A win alone would not show that it came in the first frame, so the
                          // highest number of misses is kept while the game exists.
                          if (Puzzle5Game() != nullptr)
                              misses = std::max(misses, Puzzle5Game()->misses);
                          player->Frame(ctx);
                      }),
                  1)
            << "seed " << seed;
        EXPECT_EQ(misses, 0) << "seed " << seed;
        EXPECT_EQ(VarGet(56), 1);
        // The player must leave no key down, or the next seed's run would begin with it held.
        for (uint8_t key : {SCAN_SPACE, SCAN_LEFT, SCAN_RIGHT}) {
            EXPECT_EQ(KeybIsDown(key), 0);
        }
    }
}

TEST_F(Bowl, ThreeFramesThatLeavePinsStandingLoseAfterTheLostSoundAndAPause) {
    WriteDemoFolder("Puzzle5");
    FixedAim gutter(425, 534);
    // Passed by reference: a copy would keep the misses and the time to itself, and the checks
    // below would read zeros.
    const PuzzleContext ctx = RunModule(kPuzzle5, 15, std::ref(gutter));
    EXPECT_EQ(ctx.done, 1);
    EXPECT_EQ(ctx.result, 0);
    EXPECT_EQ(gutter.maxMisses_, 3);
    // Must hold before the subtraction, which means nothing if the third miss was never seen.
    ASSERT_NE(gutter.lostAt_, 0u);
    EXPECT_GE(Now() - gutter.lostAt_, 3000u);
}

TEST_F(Bowl, TheTitleWaitsForAKeyASpaceStillHeldTakesTheBallAndEscapeLeavesAtOnce) {
    WriteDemoFolder("Puzzle5");
    int titleFrames = 0;
    int32_t firstPhase = -1;
    uint32_t escapeAt = 0;
    uint16_t titlePixel = 0;
    const PuzzleContext ctx = RunModule(kPuzzle5, 15, [&](ScriptContext& ctx) {
        const Bowling* g = Puzzle5Game();
        if (g == nullptr) return;
        if (titleFrames < 30) {
            ++titleFrames;
            titlePixel = Pixel(60, 405);
            // One press serves twice: it ends the title and, being still down, takes the ball in
            // the lane.
            if (titleFrames == 30) ctx.KeyDown(SCAN_SPACE);  // and never let go
            return;
        }
        if (firstPhase < 0) {
            firstPhase = g->phase;
            ctx.KeyDown(SCAN_ESCAPE);
            escapeAt = TimerGetTime();
        }
    });
    EXPECT_EQ(titleFrames, 30);
    EXPECT_EQ(firstPhase, kBowlInHands);
    EXPECT_EQ(ctx.done, 1);
    EXPECT_EQ(ctx.result, 0);
    EXPECT_LT(Now() - escapeAt, 3000u);     // the lost sound, but no pause
    EXPECT_NE(titlePixel, Pixel(60, 405));  // the title's text, then the lane's picture
}

TEST_F(Bowl, AMissingFileFailsTheStartWithTheModulesName) {
    for (const char* missing : {"fond.spr", "sauve.spr", "GO078.wav"}) {
        ASSERT_TRUE(SoundAvailable());  // the headless audio output: a missing sound fails
        // Starts from an empty folder, so the file left out in the pass before is there again and
        // only `missing` is absent.
        std::filesystem::remove_all(Folder("Puzzle5"));
        WriteDemoFolder("Puzzle5", missing);
        // The error record is thawed and emptied for each pass, so what is read below comes from
        // this start.
        ErrorFreeze(false);
        ErrorReset();
        const PuzzleContext ctx = RunModule(kPuzzle5, 15, nullptr);
        EXPECT_EQ(ctx.words[0], 3) << missing;
        EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
        EXPECT_STREQ(ErrorGet().file, "Puzzle5");
        EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
        ErrorReset();
        EXPECT_EQ(PuzzleDispatch(15), 0);
        EXPECT_STREQ(ErrorGet().file, "Puzzle5");
    }
}

TEST_F(Bowl, PinsWhoseFramesAreMissingAreNotDrawnAndTheGameStillPlays) {
    WriteDemoFolder("Puzzle5");
    // A standing-pin file with the head pin alone: pin 0 is drawn, pins 1 to 9 are not.
    std::vector<RgbaImage> frames;
    std::vector<uint8_t> full = testfiles::ReadFile(Folder("Puzzle5") + "/debout.spr");
    std::vector<SprFrameInfo> infos;
    ASSERT_TRUE(SprDecode(full, 565, frames, &infos));
    std::vector<uint8_t> one;
    // The frame keeps its hot spot, so pin 0 is still drawn where the pixel check expects it.
    ASSERT_TRUE(SprEncodeWithHotSpots({frames[0]}, false, {{infos[0].hotX, infos[0].hotY}}, one));
    testfiles::WriteFile(Folder("Puzzle5") + "/debout.spr", one);
    std::srand(5);
    std::shared_ptr<levels::PuzzlePlayer> player = levels::MakePuzzlePlayer(15);
    uint16_t pin9 = 0, lane = 0, pin0 = 0;
    bool looked = false;
    EXPECT_EQ(Run(15,
                  [&](ScriptContext& ctx) {
                      const Bowling* g = Puzzle5Game();
                      if (!looked && g != nullptr && g->phase == kBowlInHands) {
                          looked = true;
                          // The first two samples are on the same row, one where pin 9 would stand
                          // and one on bare lane beside it, so equal colours mean that no pin was
                          // drawn.
                          pin9 = Pixel(451, 26);
                          lane = Pixel(426, 26);
                          pin0 = Pixel(489, 80);
                      }
                      player->Frame(ctx);
                  }),
              1);
    // If the picture was never sampled, the three pixels would still be 0 and pin 9 would seem to
    // match the lane.
    ASSERT_TRUE(looked);
    EXPECT_EQ(pin9, lane);
    EXPECT_NE(pin0, lane);
}

}  // namespace
