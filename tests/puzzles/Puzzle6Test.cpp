// The four locks: the presses and turns, and runs of the real module (the player winning, the
// panel kept from run to run, the blocking turn, no input, missing and short files).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle6.h"
#include "puzzles/Puzzles.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/PoussLocksRun.h"
#include "tools/DemoWorldArt.h"
#include "tools/PngIo.h"

using namespace puzzles;

namespace {

// Locks are numbered from 1 but their boxes are stored from 0, hence the `lock - 1`.
std::pair<int32_t, int32_t> LockCentre(int32_t lock) {
    const Box& b = kPuzzle6Locks[lock - 1];
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// Packs the lights into one number so that a single comparison checks them all: lights 1 and 3 on
// give 0b0101. This needs each light to be exactly 0 or 1.
int32_t Lights(const LockPanel& p) {
    int32_t bits = 0;
    for (int32_t n = 1; n <= kLockCount; ++n) bits |= p.light[n] << (n - 1);
    return bits;
}

TEST(LockRules, EachKeyTurnsItsOwnLightsInEachLock) {
    struct Case {
        int32_t lock, key, lights;  // light 1 = bit 0
    } cases[] = {{1, 1, 0b0101}, {1, 2, 0b0011}, {2, 1, 0b0001}, {2, 2, 0b0110},
                 {3, 1, 0b1001}, {3, 2, 0b0100}, {4, 1, 0b1010}, {4, 2, 0b1100}};
    for (const Case& c : cases) {
        LockPanel p;
        // A fresh panel for each case has its lights off, so the result shows just what this key
        // changes in this lock. Key 1 in lock 1, for instance, changes lights 1 and 3.
        LockTurn(p, c.lock, c.key);
        EXPECT_EQ(Lights(p), c.lights) << c.lock << "/" << c.key;
        // A turn flips its lights and does not simply light them, so the same turn again puts them
        // out.
        LockTurn(p, c.lock, c.key);
        EXPECT_EQ(Lights(p), 0);
    }
}

TEST(LockRules, ThePanelStartsWithKeysInLocksOneAndFour) {
    Puzzle6ResetPanel();
    // This is a copy: the presses and the turn below leave the module's own panel as it was reset.
    LockPanel p = Puzzle6Panel();
    EXPECT_EQ(p.lock[1], 1);
    EXPECT_EQ(p.lock[2], 0);
    EXPECT_EQ(p.lock[3], 0);
    EXPECT_EQ(p.lock[4], 2);
    EXPECT_EQ(Lights(p), 0);
    // The first key from lock 1 into lock 2 turns light 1 on.
    int32_t hand = 0;
    auto [x1, y1] = LockCentre(1);
    LockPress take = LockPanelPress(p, hand, x1, y1);
    EXPECT_EQ(take.action, LockAction::kTake);
    EXPECT_EQ(hand, 1);
    auto [x2, y2] = LockCentre(2);
    LockPress put = LockPanelPress(p, hand, x2, y2);
    EXPECT_EQ(put.action, LockAction::kInsert);
    EXPECT_EQ(put.lock, 2);
    EXPECT_EQ(hand, 0);
    // Putting the key in does not change the lights; that is the work of LockTurn, which the
    // caller makes as a separate step.
    LockTurn(p, 2, p.lock[2]);
    EXPECT_EQ(Lights(p), 0b0001);
}

TEST(LockRules, APressActsOnlyInsideAHotSpotAndWithOneKeyAtMost) {
    struct Case {
        int32_t x, y, hand;
        LockAction action;
        int32_t lock;
    } cases[] = {
        {58, 300, 0, LockAction::kNone, 0},    {59, 272, 0, LockAction::kTake, 1},
        {86, 325, 0, LockAction::kTake, 1},    {87, 300, 0, LockAction::kNone, 0},
        {72, 271, 0, LockAction::kNone, 0},    {72, 326, 0, LockAction::kNone, 0},
        {575, 300, 1, LockAction::kNone, 0},  // a key in the hand, lock 4 holds the other
        {222, 300, 0, LockAction::kNone, 0},  // an empty lock and an empty hand
        {249, 300, 2, LockAction::kInsert, 2}, {548, 300, 0, LockAction::kTake, 4},
    };
    for (const Case& c : cases) {
        LockPanel p;
        int32_t hand = c.hand;
        // A key in the hand cannot be in its lock too, so the lock it starts in is emptied first:
        // lock 1 for key 1, lock 4 for key 2.
        if (hand == 1) p.lock[1] = 0;
        if (hand == 2) p.lock[4] = 0;
        const LockPanel before = p;
        LockPress press = LockPanelPress(p, hand, c.x, c.y);
        EXPECT_EQ(press.action, c.action) << c.x << "," << c.y;
        EXPECT_EQ(press.lock, c.lock);
        // A press that does nothing must leave both the hand and the locks alone. The cases lie on
        // both sides of the edges: column 58 misses lock 1 and 59 hits it, 86 still hits and 87
        // misses.
        if (c.action == LockAction::kNone) {
            EXPECT_EQ(hand, c.hand);
            for (int32_t n = 1; n <= kLockCount; ++n) EXPECT_EQ(p.lock[n], before.lock[n]);
        }
    }
}

TEST(LockRules, AKeyPutBackIntoItsOwnLockTurnsAgain) {
    LockPanel p;
    int32_t hand = 0;
    auto [x, y] = LockCentre(1);
    // Each round takes the key out and puts it back at the same point, and each insertion flips
    // lights 1 and 3 again: on, off, on.
    for (int32_t lights : {0b0101, 0b0000, 0b0101}) {
        EXPECT_EQ(LockPanelPress(p, hand, x, y).action, LockAction::kTake);
        EXPECT_EQ(LockPanelPress(p, hand, x, y).action, LockAction::kInsert);
        LockTurn(p, 1, p.lock[1]);
        EXPECT_EQ(Lights(p), lights);
    }
}

class LocksRun : public puzzletest::ModuleRun {
  protected:
    void SetUp() override {
        ModuleRun::SetUp();
        // The panel outlives a run, so without the reset a test would begin with the locks and
        // lights left by the one before it.
        Puzzle6ResetPanel();
        WriteDemoFiles(7);
    }

    // Clicks the locks in order, then holds Escape; `watch` sees every frame first.
    int32_t ClickThenEscape(std::vector<int32_t> locks,
                            std::function<void(uint64_t frame)> watch = nullptr) {
        // The callback below captures by value, so the click is held by a shared pointer: copies
        // of the callback then go on with the same half-done click.
        auto click = std::make_shared<levels::PlayerClick>();
        // Captured by reference, which works because Run has returned before this variable goes
        // away.
        size_t next = 0;
        return Run(7, [=, &next](vl::media::ScriptContext& ctx, uint64_t frame) mutable {
            if (watch) watch(frame);
            // Nothing is clicked while a key turns, since presses made then are not acted on and
            // the list would get ahead of the panel.
            if (Puzzle6TurningLock() != 0) return;
            // An empty list comes here at once, so the run is left without a click.
            if (next == locks.size()) {
                ctx.KeyDown(SCAN_ESCAPE);
                return;
            }
            auto [x, y] = LockCentre(locks[next]);
            // A click takes more than one call; the next lock is aimed at only when Step reports
            // that this one is done.
            if (click->Step(ctx, x, y)) ++next;
        });
    }
};

TEST_F(LocksRun, ThePlayerWinsAndEveryLaterRunEndsSolvedAtItsFirstPicture) {
    EXPECT_EQ(RunPlayer(7), 1);
    EXPECT_TRUE(LockPanelSolved(Puzzle6Panel()));
    EXPECT_EQ(Puzzle6Hand(), 0);
    uint64_t frames = 0;
    const uint32_t start = TimerGetTime();
    // The callback gives no input and only counts the pictures. The panel is still solved from the
    // run before, so the module must end by itself with a win.
    EXPECT_EQ(Run(7, [&](vl::media::ScriptContext&, uint64_t frame) { frames = frame + 1; }), 1);
    EXPECT_EQ(frames, 1u);
    // The solved sound, then three seconds.
    EXPECT_GE(TimerGetTime() - start, 3000u);
}

TEST_F(LocksRun, ThePanelIsKeptFromRunToRunAndAHeldKeyGoesBackToItsLock) {
    // Takes key 1 out of lock 1 and puts it into lock 2, which turns light 1 on.
    EXPECT_EQ(ClickThenEscape({1, 2}), 0);
    const LockPanel first = Puzzle6Panel();
    EXPECT_EQ(first.lock[1], 0);
    EXPECT_EQ(first.lock[2], 1);
    EXPECT_EQ(Lights(first), 0b0001);

    // The second key taken out, and Escape with it in the hand.
    EXPECT_EQ(ClickThenEscape({4}, [](uint64_t) {}), 0);
    EXPECT_EQ(Puzzle6Panel().lock[4], 2);
    EXPECT_EQ(Puzzle6Hand(), 0);

    // The next run shows the panel as it was left.
    bool seen = false;
    EXPECT_EQ(ClickThenEscape({},
                              [&](uint64_t frame) {
                                  // Only the first picture matters here: it must already show what
                                  // the earlier runs left.
                                  if (frame != 0) return;
                                  seen = true;
                                  EXPECT_EQ(Puzzle6Panel().lock[2], 1);
                                  EXPECT_EQ(Puzzle6Panel().lock[4], 2);
                                  EXPECT_EQ(Lights(Puzzle6Panel()), 0b0001);
                              }),
              0);
    EXPECT_TRUE(seen);
}

TEST_F(LocksRun, TheTurnTakesSixHundredMillisecondsAndHidesPressesMadeDuringIt) {
    auto click = std::make_shared<levels::PlayerClick>();
    // Steps 0 and 1 click locks 1 and 2, and step 2 waits for the turn to be over. From 3 on it
    // counts frames: the first frame after the turn makes it 4, the button is let go at 5 and
    // Escape goes down at 10.
    int32_t step = 0;
    std::vector<uint32_t> turnFrames;  // times of the presents while the key turns
    std::vector<int32_t> lightsThen;
    EXPECT_EQ(Run(7,
                  [&](vl::media::ScriptContext& ctx, uint64_t) {
                      if (Puzzle6TurningLock() != 0) {
                          turnFrames.push_back(TimerGetTime());
                          lightsThen.push_back(Lights(Puzzle6Panel()));
                          // Up and down again while the key turns, over the lock.
                          if (turnFrames.size() == 1) ctx.Release(0);
                          // The button goes up at the first picture of the turn and down at the
                          // second, so a whole new press falls inside the turn while the pointer
                          // is still over lock 2.
                          if (turnFrames.size() == 2) ctx.Press(0);
                          return;
                      }
                      if (step == 0 && click->Step(ctx, LockCentre(1).first, 300)) step = 1;
                      if (step == 1 && click->Step(ctx, LockCentre(2).first, 300)) step = 2;
                      if (step == 2 && !turnFrames.empty()) step = 3;
                      if (step >= 3 && ++step == 10) ctx.KeyDown(SCAN_ESCAPE);
                      if (step == 5) ctx.Release(0);
                  }),
              0);
    // The turn shows exactly two pictures; the count is asserted first because both are indexed
    // below.
    ASSERT_EQ(turnFrames.size(), 2u);
    EXPECT_GE(turnFrames[1] - turnFrames[0], 300u);
    EXPECT_EQ(lightsThen[1], 0);  // the lights change once the key has turned
    // The press made during the turn did not take the key out again.
    EXPECT_EQ(Puzzle6Panel().lock[2], 1);
    EXPECT_EQ(Lights(Puzzle6Panel()), 0b0001);
}

TEST_F(LocksRun, WithoutInputNothingChangesUntilEscapeEndsItUnsolved) {
    int32_t result = Run(7, [&](vl::media::ScriptContext& ctx, uint64_t frame) {
        // These checks run in each frame, so a change that came and went again before Escape would
        // be caught as well.
        EXPECT_EQ(Puzzle6Hand(), 0);
        EXPECT_EQ(Puzzle6Panel().lock[1], 1);
        EXPECT_EQ(Lights(Puzzle6Panel()), 0);
        if (frame == 300) ctx.KeyDown(SCAN_ESCAPE);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(LocksRun, AMissingSpriteFailsTheStartAndTheGameGoesOn) {
    std::filesystem::remove(PuzzleFile("Puzzle6", "serr3.spr"));
    puzzletest::ExpectInitRecordsFileOpenFailure(Puzzle6Init, Puzzle6Close, "Puzzle6");
    // The start tried above has left its own error, so the record is emptied to make sure that the
    // one read below comes from the whole run.
    ErrorReset();
    EXPECT_EQ(ClickThenEscape({}), 0);
    EXPECT_EQ(ErrorGet().frozen, 1);
    EXPECT_STREQ(ErrorGet().file, "Puzzle6");
    // A missing sound fails the same way.
    ErrorFreeze(false);
    ErrorReset();
    // Puts the sprite back, so that the sound removed next is the only file absent.
    WriteDemoFiles(7);
    std::filesystem::remove(PuzzleFile("Puzzle6", "S026c.wav"));
    EXPECT_EQ(ClickThenEscape({}), 0);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
}

TEST_F(LocksRun, FramesMissingFromTheSpritesAreNotDrawn) {
    // Light 1 without its "on" frame, lock 2 without its key frames.
    std::vector<uint8_t> light =
        demo::Spr({demo::MakeImage(100, 200, demo::Colour{250, 0, 0})}, 0, 0);
    testfiles::WriteFile(PuzzleFile("Puzzle6", "indicat1.spr"), light);
    const Box& b2 = kPuzzle6Locks[1];
    // The sprite is placed at 0, 0, so the image reaches from the screen's corner to the lock's
    // far edge; the extra 1 gives the last column and row a pixel of their own.
    RgbaImage empty = demo::MakeImage(b2.right + 1, b2.bottom + 1, demo::kClear);
    demo::FillRect(empty, b2.left, b2.top, b2.right, b2.bottom, demo::Colour{0, 250, 0});
    testfiles::WriteFile(PuzzleFile("Puzzle6", "serr2.spr"), demo::Spr({empty}, 0, 0));
    // The colours as the 16-bit screen holds them, so that they can be compared with what Pixel
    // reads.
    const uint16_t red = RgbTo16(250, 0, 0, 16), green = RgbTo16(0, 250, 0, 16);
    const int32_t lx = 50, ly = 150, kx = LockCentre(2).first, ky = 300;
    std::vector<std::pair<uint16_t, uint16_t>> seen;  // light 1 and lock 2 before and after
    EXPECT_EQ(
        ClickThenEscape({1, 2},
                        [&](uint64_t frame) {
                            // Takes two samples: the first picture, and the first one with light 1
                            // on and no key turning. The size check keeps later pictures from
                            // adding more.
                            if (frame == 0 || (Lights(Puzzle6Panel()) == 1 &&
                                               Puzzle6TurningLock() == 0 && seen.size() == 1)) {
                                seen.emplace_back(Pixel(lx, ly), Pixel(kx, ky));
                            }
                        }),
        0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, red);
    EXPECT_EQ(seen[0].second, green);
    // With the lit frame and the key frames absent, neither the red of the unlit lamp nor the
    // green of the empty lock may be drawn in their place.
    EXPECT_NE(seen[1].first, red);
    EXPECT_NE(seen[1].second, green);
}

}  // namespace
