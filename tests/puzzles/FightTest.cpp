// The fight (puzzle 4) on its real modules: the rules of a blow, the player winning either bout
// through the dispatcher, the title, choice and bout edge cases driven by keys, the loading
// failures and sprite files short of frames. Files are the demo world's, on a temporary disc 1.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "puzzles/Fight.h"
#include "puzzles/FightModule.h"
#include "puzzles/Puzzles.h"
#include "scene/PuzzleDispatch.h"
#include "tests/puzzles/PuzzleRun.h"
#include "tools/DemoWorldArt.h"

using namespace puzzles;

namespace {

using puzzletest::g_driver;

// The fight's files as the demo world makes them, by "<folder>/<file>".
const std::map<std::string, std::vector<uint8_t>>& FightFiles() {
    // The keys of this map are also the names that Remove and Replace take, so a test can put back
    // a file it took away or changed by looking up the same name here.
    return puzzletest::DemoFiles(kFightPuzzle);
}

// The first argument of Key and Tap is a frame number. Tests that sample at a chosen frame
// subtract g_driver.start from the frame count to be on the same scale, and they read the state
// just before the next key event.
class Fight : public puzzletest::DrivenRun {
  protected:
    Fight() : DrivenRun(kFightPuzzle) {}

    // A bout on its own, through its three entry points.
    struct BoutResult {
        // A failed init leaves run at 0, because the whole result starts zeroed; check init before
        // reading anything into run.
        int32_t init, run, done, result;
    };
    // Skips the title and the choice screen, so the keys of a test reach the bout directly. Run is
    // called only after an init of 0, but Close is called in both cases.
    BoutResult RunBout(int32_t module) {
        PuzzleContext ctx{};
        BoutResult r{};
        r.init = module == 1 ? Puzzle1Init(&ctx) : Puzzle2Init(&ctx);
        if (r.init == 0) r.run = module == 1 ? Puzzle1Run(&ctx) : Puzzle2Run(&ctx);
        if (module == 1) {
            Puzzle1Close(&ctx);
        } else {
            Puzzle2Close(&ctx);
        }
        // Read after Close on purpose: the bout's outcome must still be in the context once the
        // module has closed.
        r.done = ctx.done;
        r.result = ctx.result;
        return r;
    }
};

// ---- the rules of a blow

TEST(FightRules, FirstBlowsAtTheNearPlaceOfTheTwoPlaceBout) {
    // The numbers rest on the defaults of a new FightBout. The first blow leaves 46, then each
    // blow at stage 1 takes 3: 43, 40, 37. Stage 1 still holds at exactly 40; 37 is the first
    // strength below it, so stage and gauge move together there and the first sound is heard.
    FightBout bout;
    SoundList sounds;
    FightLand(bout, kFightBout1, &sounds);
    EXPECT_EQ(bout.strength, 46);
    EXPECT_EQ(bout.stage, 1);
    EXPECT_EQ(bout.gauge, 0);
    for (int32_t expected : {43, 40}) {
        FightLand(bout, kFightBout1, &sounds);
        EXPECT_EQ(bout.strength, expected);
        EXPECT_EQ(bout.stage, 1);
    }
    EXPECT_EQ(sounds.count, 0);  // the gauge has not moved
    FightLand(bout, kFightBout1, &sounds);
    EXPECT_EQ(bout.strength, 37);
    EXPECT_EQ(bout.stage, 2);
    EXPECT_EQ(bout.gauge, 1);
    ASSERT_EQ(sounds.count, 1);
    EXPECT_EQ(sounds.slot[0], 6);
}

TEST(FightRules, StageAndGaugeFollowTheStrengthAndBelowTenTheKnightIsBeaten) {
    // Each row is one blow. The results fit stage = 5 - strength / 10 in whole numbers: 18 gives
    // 4, 10 still gives 4, and 9 gives 5, which is beaten. The damage comes from the stage before
    // the blow: at place 0, stage 4 it is 3, so 12 becomes 9, and 2 stops at 0 instead of going to
    // -1.
    struct Case {
        int32_t before, place, stage, after, newStage, gauge, sound;  // sound 0: none
    } cases[] = {
        {22, 0, 3, 18, 4, 3, 7},                           // 2 -> 3
        {12, 0, 4, 9, 5, 4, 8},                            // 3 -> 4, beaten
        {10, 0, 4, 7, 5, 4, 8},  {13, 0, 4, 10, 4, 3, 0},  // ten is not yet below ten
        {32, 1, 2, 26, 3, 2, 6},                           // 1 -> 2 with the hardest blow
        {2, 0, 4, 0, 5, 4, 0},                             // never below 0
    };
    for (const Case& c : cases) {
        FightBout bout;
        bout.strength = c.before;
        bout.place = c.place;
        bout.stage = c.stage;
        // The gauge must match the strength before the blow, or the blow would seem to move it and
        // add a sound. Whole-number division gives 22 * 5 / 50 = 2, so gauge 2; after the blow 18
        // gives 1, so gauge 3. From 13 to 10 it stays at 3, and nothing is heard.
        bout.gauge = 4 - c.before * 5 / 50;
        SoundList sounds;
        FightLand(bout, kFightBout1, &sounds);
        EXPECT_EQ(bout.strength, c.after) << c.before;
        EXPECT_EQ(bout.stage, c.newStage) << c.before;
        EXPECT_EQ(FightWon(bout), c.newStage == 5) << c.before;
        EXPECT_EQ(bout.gauge, c.gauge) << c.before;
        EXPECT_EQ(sounds.count, c.sound == 0 ? 0 : 1) << c.before;
        if (c.sound != 0 && sounds.count == 1) {
            EXPECT_EQ(sounds.slot[0], c.sound) << c.before;
        }
    }
}

TEST(FightRules, EachPlaceOfTheThreePlaceBoutHasItsOwnDamage) {
    // Rows are places, columns are stages 0 to 4.
    const int32_t expected[3][5] = {{2, 2, 1, 2, 3}, {3, 4, 2, 1, 1}, {1, 1, 4, 3, 4}};
    for (int32_t place = 0; place < 3; ++place) {
        for (int32_t stage = 0; stage < 5; ++stage) {
            FightBout bout;
            bout.place = place;
            bout.stage = stage;
            // Set again for every pair so that stage alone picks the column: the strength stays at
            // 45 while the stage is forced. The largest damage here is 4, so the floor at 0 cannot
            // hide a wrong value.
            bout.strength = 45;
            bout.gauge = 0;
            SoundList sounds;
            FightLand(bout, kFightBout2, &sounds);
            EXPECT_EQ(45 - bout.strength, expected[place][stage]) << place << "," << stage;
        }
    }
}

TEST(FightRules, TheSecondAndEighthPunchesCryOut) {
    // One bout serves all nine punches because it carries the count; the sound list is new each
    // time, so its count belongs to a single punch.
    FightBout bout;
    for (int32_t n = 1; n <= 9; ++n) {
        SoundList sounds;
        FightPunch(bout, &sounds);
        EXPECT_EQ(bout.punches, n);
        const int32_t cry = n == 2 ? 1 : n == 8 ? 2 : 0;
        ASSERT_EQ(sounds.count, cry != 0 ? 2 : 1) << n;
        if (cry != 0) {
            EXPECT_EQ(sounds.slot[0], cry);
        }
        // The punch's own sound comes last, after the cry when there is one.
        EXPECT_EQ(sounds.slot[sounds.count - 1], 5);
    }
}

// ---- the modules

TEST_F(Fight, ThePlayerWinsEitherBoutThroughTheDispatcher) {
    for (int32_t choice : {0, 1}) {
        g_driver.player = levels::MakeFightPlayer(choice);
        EXPECT_EQ(RunPuzzle(kFightPuzzle), 1) << choice;
        const FightView& v = FightGetView();
        // The view can still be read after the run, and its rules pointer tells which of the two
        // bouts was fought.
        EXPECT_EQ(v.rules, choice == 0 ? &kFightBout1 : &kFightBout2);
        EXPECT_TRUE(FightWon(v.bout));
        EXPECT_LT(v.bout.seconds, kFightSeconds);
        EXPECT_EQ(RunningPuzzle(), 0);
        const char* extra = ErrorGet().extraInfo;  // no module failed
        // The null test must come first: a std::string cannot be built from a null pointer.
        EXPECT_TRUE(extra == nullptr || std::string(extra) != "version 1.01");
    }
    EXPECT_NE(levels::MakePuzzlePlayer(kFightPuzzle), nullptr);
}

TEST_F(Fight, WithoutInputTheTitleStaysAndEscapeLeavesWithTwo) {
    bool onlyTitle = true;
    g_driver.observe = [&] {
        // Frames seen while the puzzle is not running are left out, since the screen then says
        // nothing about the title.
        if (RunningPuzzle() == kFightPuzzle && FightGetView().screen != FightScreen::Title) {
            onlyTitle = false;
        }
    };
    Tap(400, SCAN_ESCAPE);
    EXPECT_EQ(RunPuzzle(kFightPuzzle), 2);
    EXPECT_TRUE(onlyTitle);
    EXPECT_GE(backend_->FrameCount(), 400u);
    EXPECT_EQ(FightGetView().rules, nullptr);  // no bout ran
}

TEST_F(Fight, EscapeOnTheChoiceScreenReturnsTwoWithoutABout) {
    // Space leaves the title, Right moves the choice from 0 to 1, and Escape leaves from there.
    Tap(5, SCAN_SPACE);
    Tap(20, SCAN_RIGHT);
    Tap(30, SCAN_ESCAPE);
    FightScreen seen = FightScreen::None;
    int32_t choice = 0;
    // Keeps the last values seen while the puzzle runs, so whatever the view holds after closing
    // does not count.
    g_driver.observe = [&] {
        if (RunningPuzzle() == 0) return;
        seen = FightGetView().screen;
        choice = FightGetView().choice;
    };
    EXPECT_EQ(RunPuzzle(kFightPuzzle), 2);
    EXPECT_EQ(seen, FightScreen::Choice);
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(FightGetView().rules, nullptr);
}

TEST_F(Fight, HeldSpaceGoesOnlyFromTitleToChoice) {
    // Space stays down for 55 frames, long enough for a repeated key to pass the choice screen as
    // well. The last screen seen must still be the choice when Escape comes.
    Key(5, SCAN_SPACE, true);
    Key(60, SCAN_SPACE, false);
    Tap(70, SCAN_ESCAPE);
    FightScreen last = FightScreen::None;
    g_driver.observe = [&] {
        if (RunningPuzzle() != 0) last = FightGetView().screen;
    };
    EXPECT_EQ(RunPuzzle(kFightPuzzle), 2);
    EXPECT_EQ(last, FightScreen::Choice);
}

TEST_F(Fight, ABoutWithoutInputIsLostAfterTenSecondsAndItsLastPictureStaysThree) {
    uint32_t tenth = 0;
    g_driver.observe = [&] {
        // Zero means not reached yet, so the time is taken once, at the first frame that shows the
        // full count of seconds.
        if (tenth == 0 && FightGetView().bout.seconds == kFightSeconds) tenth = TimerGetTime();
    };
    const uint32_t start = TimerGetTime();
    const BoutResult r = RunBout(1);
    const uint32_t end = TimerGetTime();
    EXPECT_EQ(r.init, 0);
    EXPECT_EQ(r.run, 0);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(FightGetView().bout.seconds, kFightSeconds);
    EXPECT_EQ(FightGetView().bout.punches, 0);
    // Must stop the test here: with tenth still 0 the unsigned subtractions below would wrap to
    // huge numbers.
    ASSERT_NE(tenth, 0u);
    EXPECT_GE(tenth - start, 10000u);
    // The start was taken before the module's init, so the 600 of slack also covers loading.
    EXPECT_LT(tenth - start, 10600u);
    EXPECT_GE(end - tenth, 3000u);
    EXPECT_LT(end - tenth, 3200u);
}

TEST_F(Fight, HoldingSpaceThrowsOnePunchAndEscapeLosesAtOnce) {
    Key(5, SCAN_SPACE, true);
    Key(80, SCAN_SPACE, false);
    Key(85, SCAN_SPACE, true);
    Key(90, SCAN_SPACE, false);
    Tap(130, SCAN_ESCAPE);
    int32_t punchesWhileHeld = -1;
    g_driver.observe = [&] {
        // Frame 79 is the last one before the release at 80. The second press, at 85, brings the
        // final count to 2.
        if (backend_->FrameCount() - g_driver.start == 79) {
            punchesWhileHeld = FightGetView().bout.punches;
        }
    };
    const uint32_t start = TimerGetTime();
    const BoutResult r = RunBout(2);
    EXPECT_EQ(punchesWhileHeld, 1);
    EXPECT_EQ(FightGetView().bout.punches, 2);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.result, 0);
    EXPECT_LT(TimerGetTime() - start, 10000u);  // Escape ends it without the pause
}

TEST_F(Fight, TheThreePlaceBoutMovesOnePlaceAPress) {
    Key(5, SCAN_RIGHT, true);
    Key(60, SCAN_RIGHT, false);
    Tap(70, SCAN_RIGHT);
    Tap(80, SCAN_RIGHT);  // already at the last place
    Tap(90, SCAN_LEFT);
    Tap(100, SCAN_ESCAPE);
    std::map<uint64_t, int32_t> place;
    g_driver.observe = [&] {
        place[backend_->FrameCount() - g_driver.start] = FightGetView().bout.place;
    };
    RunBout(2);
    // Right is held from 5 to 60 yet moves one place, so a move needs a new press. The tap at 70
    // reaches place 2, the one at 80 changes nothing, and Left at 90 goes back to 1. A frame that
    // was not recorded would read as 0 and fail these checks.
    EXPECT_EQ(place[59], 1);
    EXPECT_EQ(place[78], 2);
    EXPECT_EQ(place[88], 2);
    EXPECT_EQ(place[98], 1);
}

TEST_F(Fight, TheTwoPlaceBoutStepsAcrossWhileAnArrowIsHeld) {
    Key(5, SCAN_RIGHT, true);
    Key(60, SCAN_RIGHT, false);
    Key(70, SCAN_LEFT, true);
    Key(90, SCAN_LEFT, false);
    Tap(100, SCAN_ESCAPE);
    std::map<uint64_t, int32_t> place;
    bool stepped = false;
    g_driver.observe = [&] {
        place[backend_->FrameCount() - g_driver.start] = FightGetView().bout.place;
        // Latched, because a step lasts for part of the run and is over again by the time the test
        // looks.
        stepped = stepped || FightGetView().stepping;
    };
    RunBout(1);
    EXPECT_TRUE(stepped);
    EXPECT_EQ(place[59], 1);
    EXPECT_EQ(place[89], 0);
}

TEST_F(Fight, AMissingFileFailsItsModuleAndTheGameGoesOn) {
    struct Case {
        const char* file;
        const char* module;
    } cases[] = {
        {"Puzzle0/perso.spr", "Puzzle0"},
        {"Puzzle0/S306c.wav", "Puzzle0"},
        {"Puzzle1/transi.spr", "Puzzle1"},
        {"Puzzle2/S015j.wav", "Puzzle2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Remove(c.file);
        // A failure leaves the error record frozen, so it is released and emptied before each
        // case; otherwise the previous module's name could be read again.
        ErrorFreeze(false);
        ErrorReset();
        // The choice decides which bout module gets loaded, so the Puzzle2 case needs 1 to reach
        // its missing file.
        g_driver.player = levels::MakeFightPlayer(std::string(c.module) == "Puzzle2" ? 1 : 0);
        EXPECT_EQ(RunPuzzle(kFightPuzzle), 0);
        puzzletest::ExpectFrozenFileOpenFailure(c.module);
        EXPECT_EQ(RunningPuzzle(), 0);
        // Put back before the next case, so that each one runs with a single file missing.
        Replace(c.file, FightFiles().at(c.file));
    }
    // The bouts' music lies in Puzzle0's folder.
    Remove("Puzzle0/zic.wav");
    ErrorFreeze(false);
    ErrorReset();
    PuzzleContext ctx{};
    EXPECT_EQ(Puzzle2Init(&ctx), 3);
    // The record names the module that asked for the file, not the folder the file lies in. Close
    // must also return 0 after this failed init.
    EXPECT_STREQ(ErrorGet().file, "Puzzle2");
    EXPECT_EQ(Puzzle2Close(&ctx), 0);
    Replace("Puzzle0/zic.wav", FightFiles().at("Puzzle0/zic.wav"));

    // Everything back: the fight plays again.
    ErrorFreeze(false);
    g_driver.player = levels::MakeFightPlayer(0);
    EXPECT_EQ(RunPuzzle(kFightPuzzle), 1);
}

TEST_F(Fight, FramesMissingFromASpriteFileDrawNothing) {
    // A knight of one frame (a magenta block over the knight) and a punch of two frames.
    RgbaImage block = demo::MakeImage(320, 240, demo::kClear);
    demo::FillRect(block, 230, 110, 270, 190, demo::Colour{255, 0, 255});
    Replace("Puzzle1/kor4.spr", demo::Spr({block}, 0, 0));
    // Cyan, so the punch cannot be taken for the magenta knight if it crosses the sampled point.
    RgbaImage stand = demo::MakeImage(40, 40, demo::Colour{0, 255, 255});
    Replace("Puzzle1/anim1.spr", demo::Spr({stand, stand}, 0, 0));
    const uint16_t magenta = RgbTo16(255, 0, 255, 16);
    int32_t framesAtZero = 0, framesLater = 0, magentaLater = 0;
    g_driver.observe = [&] {
        if (RunningPuzzle() == 0 || FightGetView().screen != FightScreen::Bout) return;
        // The block spans 230 to 270 across and 110 to 190 down, so (250, 150) is its middle,
        // moved by the fight screen's offset.
        const bool shown = Pixel(kFightScreenLeft + 250, kFightScreenTop + 150) == magenta;
        if (FightGetView().bout.stage == 0) {
            // The knight's single frame shows at stage 0 and has no successor for later stages.
            // Counting magenta here proves that the sampled point does hit the knight; without
            // that, finding none later would mean nothing.
            framesAtZero += shown ? 1 : 0;
        } else {
            ++framesLater;
            magentaLater += shown ? 1 : 0;
        }
    };
    g_driver.player = levels::MakeFightPlayer(0);
    // The bout must still be won with those frames missing: they change the picture, not the
    // rules.
    EXPECT_EQ(RunPuzzle(kFightPuzzle), 1);
    EXPECT_GT(framesAtZero, 0);
    EXPECT_GT(framesLater, 0);
    EXPECT_EQ(magentaLater, 0);
}

}  // namespace
