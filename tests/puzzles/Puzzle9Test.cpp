// The six-figure sorting puzzle (puzzle 16): its rules, the player winning through the
// dispatcher, Escape with and without a figure in the hand, the loading failures and sprite
// files short of frames.
#include <gtest/gtest.h>

#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle9.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"
#include "tests/puzzles/PuzzleRun.h"
#include "tools/DemoWorldArt.h"
#include "tools/PngIo.h"

using namespace puzzles;

namespace {

// Presses the centre of a place's box. Without a list from the caller the sounds go to a throwaway
// one, so a test that passes its own list counts just the presses it wants checked.
void PressPlace(FigureBoard& board, int32_t place, SoundList* sounds = nullptr) {
    SoundList local;
    const Box& b = kPuzzle9Places[place];
    FigurePress(board, (b.left + b.right) / 2, (b.top + b.bottom) / 2,
                sounds != nullptr ? sounds : &local);
}

TEST(FigureRules, AFigureTakenGoesBackOnAnyEmptyTopPlace) {
    FigureBoard board;
    SoundList sounds;
    PressPlace(board, 0, &sounds);
    EXPECT_TRUE(board.hand);
    EXPECT_FALSE(board.standing[0]);
    PressPlace(board, 3, &sounds);  // a full hand takes nothing from a standing place
    EXPECT_TRUE(board.standing[3]);
    PressPlace(board, kFigureLeftPile, &sounds);
    PressPlace(board, 4, &sounds);
    PressPlace(board, 0, &sounds);  // figure 4 now stands on place 0
    EXPECT_FALSE(board.hand);
    EXPECT_FALSE(board.standing[4]);
    EXPECT_TRUE(board.standing[0]);
    // Five presses give four sounds: 1 for a figure taken, 2 for a figure put down, and none for
    // the press on place 3, which the full hand could not use.
    const int32_t expected[] = {1, 2, 1, 2};
    ASSERT_EQ(sounds.count, 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(sounds.slot[i], expected[i]);
}

TEST(FigureRules, AFullPileRefusesAFourthFigureAndGivesOneBack) {
    FigureBoard board;
    // Leaves figures 0, 1 and 2 on the left pile, the most it takes.
    for (int32_t n = 0; n < 3; ++n) {
        PressPlace(board, n);
        PressPlace(board, kFigureLeftPile);
    }
    EXPECT_EQ(board.leftCount, 3);
    PressPlace(board, 3);
    SoundList sounds;
    // The refusal is silent and loses nothing: figure 3 stays in the hand and the count stays 3.
    PressPlace(board, kFigureLeftPile, &sounds);
    EXPECT_EQ(sounds.count, 0);
    EXPECT_TRUE(board.hand);
    EXPECT_EQ(board.leftCount, 3);
    // The hand has to be emptied on the other pile first, or the next press on the left one would
    // try to put down again.
    PressPlace(board, kFigureRightPile);
    PressPlace(board, kFigureLeftPile, &sounds);  // an empty hand takes one from the pile
    EXPECT_EQ(board.leftCount, 2);
    EXPECT_TRUE(board.hand);
    ASSERT_EQ(sounds.count, 1);
    EXPECT_EQ(sounds.slot[0], 1);
    EXPECT_FALSE(FiguresSolved(board));
}

TEST(FigureRules, ThreeOnEachSideSolvesWhicheverFiguresAndOrder) {
    // Even steps go left and odd steps right, so the first order gives the left pile figures 0, 2
    // and 4, and the second gives it 5, 1 and 2. Both must solve.
    const int32_t orders[][6] = {{0, 1, 2, 3, 4, 5}, {5, 3, 1, 0, 2, 4}};
    for (const auto& order : orders) {
        FigureBoard board;
        for (int32_t i = 0; i < 6; ++i) {
            // Asked before each figure, so boards with zero to five figures laid down are seen to
            // be unsolved.
            EXPECT_FALSE(FiguresSolved(board));
            PressPlace(board, order[i]);
            PressPlace(board, i % 2 == 0 ? kFigureLeftPile : kFigureRightPile);
        }
        EXPECT_TRUE(FiguresSolved(board));
    }
}

TEST(FigureRules, BoxesIncludeTheirEdgesOnly) {
    // Each case presses a fresh board, so a full hand means that the point hit a standing figure.
    // Columns 157 and 191 still take one, while 156 and 192, one pixel further out, do not.
    struct Case {
        int32_t x, y;
        bool takes;
    } cases[] = {{157, 35, true}, {191, 132, true}, {156, 80, false},  {192, 80, false},
                 {446, 33, true}, {466, 80, false}, {200, 134, false}, {250, 35, true}};
    for (const Case& c : cases) {
        FigureBoard board;
        SoundList sounds;
        FigurePress(board, c.x, c.y, &sounds);
        EXPECT_EQ(board.hand, c.takes) << c.x << "," << c.y;
    }
    // One figure on the pile passed as true is frame 0, three on the other is frame 5, and an
    // empty pile gives -1 because it has no frame.
    EXPECT_EQ(FigurePileFrame(true, 1), 0);
    EXPECT_EQ(FigurePileFrame(false, 3), 5);
    EXPECT_EQ(FigurePileFrame(true, 0), -1);
}

class Figures : public puzzletest::DrivenRun {
  protected:
    Figures() : DrivenRun(kFiguresPuzzle) {}
};

TEST_F(Figures, ThePlayerSolvesItAndTheLastPictureStaysThreeSeconds) {
    UsePlayer();
    uint32_t solvedAt = 0;
    puzzletest::g_driver.observe = [&] {
        // The observer runs on each frame; the test for zero keeps the time of the first solved
        // one and not the latest.
        if (solvedAt == 0 && FiguresSolved(Puzzle9Board())) solvedAt = TimerGetTime();
    };
    EXPECT_EQ(RunPuzzle(kFiguresPuzzle), 1);
    EXPECT_TRUE(FiguresSolved(Puzzle9Board()));
    EXPECT_FALSE(Puzzle9Board().hand);
    EXPECT_EQ(RunningPuzzle(), 0);
    ASSERT_NE(solvedAt, 0u);
    EXPECT_GE(TimerGetTime() - solvedAt, 3000u);
}

TEST_F(Figures, WithoutInputNothingMovesAndEscapeLeavesUnsolved) {
    bool moved = false;
    puzzletest::g_driver.observe = [&] {
        // The board outlives a run, so frames outside the puzzle could show figures left by an
        // earlier one.
        if (RunningPuzzle() != kFiguresPuzzle) return;
        const FigureBoard& b = Puzzle9Board();
        moved = moved || b.hand || b.leftCount != 0 || b.rightCount != 0;
    };
    Tap(300, SCAN_ESCAPE);
    const uint32_t start = TimerGetTime();
    EXPECT_EQ(RunPuzzle(kFiguresPuzzle), 0);
    EXPECT_FALSE(moved);
    EXPECT_GE(backend_->FrameCount(), 300u);
    EXPECT_LT(TimerGetTime() - start, 12000u);  // no pause after Escape
}

TEST_F(Figures, EscapeWithAFigureInTheHandEndsAndTheNextRunStartsAfresh) {
    const Box& b = kPuzzle9Places[2];
    At(3, [&](vl::media::ScriptContext& ctx) {
        // The move is given as an offset from the middle of the 640 by 480 screen, hence the 320
        // and 240 taken off the centre of the box.
        ctx.MouseMove((b.left + b.right) / 2 - 320, (b.top + b.bottom) / 2 - 240);
    });
    At(6, [](vl::media::ScriptContext& ctx) { ctx.Press(0); });
    At(9, [](vl::media::ScriptContext& ctx) { ctx.Release(0); });
    Tap(14, SCAN_ESCAPE);
    EXPECT_EQ(RunPuzzle(kFiguresPuzzle), 0);
    // The board stays readable after the run and still has the figure in the hand, so the next run
    // must set it up anew.
    EXPECT_TRUE(Puzzle9Board().hand);
    EXPECT_FALSE(Puzzle9Board().standing[2]);

    bool fresh = false;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() == kFiguresPuzzle && !fresh) {
            fresh = !Puzzle9Board().hand && Puzzle9Board().standing[2];
        }
    };
    UsePlayer();
    EXPECT_EQ(RunPuzzle(kFiguresPuzzle), 1);
    EXPECT_TRUE(fresh);
}

TEST_F(Figures, AMissingFileFailsTheModuleAndTheGameGoesOn) {
    ExpectEachMissingFileFails(
        {"Puzzle9/fond.spr", "Puzzle9/pointeur.spr", "Puzzle9/S047b.wav", "Puzzle9/GO098.wav"},
        "Puzzle9");
    // The files back, the player wins again.
    ExpectPlayerWins();
}

TEST_F(Figures, FramesMissingFromASpriteFileDrawNothing) {
    // Standing figures of two frames and piles of one, each a magenta block over its place.
    auto block = [](const Box& b) {
        // One more than the right and bottom edges, so that the last column and row of the box fit
        // in the image. Placed at (0, 0), the block falls on its own place on the screen.
        RgbaImage img = demo::MakeImage(b.right + 1, b.bottom + 1, demo::kClear);
        demo::FillRect(img, b.left, b.top, b.right, b.bottom, demo::Colour{255, 0, 255});
        return img;
    };
    Replace("Puzzle9/debout.spr",
            demo::Spr({block(kPuzzle9Places[0]), block(kPuzzle9Places[1])}, 0, 0));
    Replace("Puzzle9/couche.spr", demo::Spr({block(kPuzzle9Places[kFigureLeftPile])}, 0, 0));
    const uint16_t magenta = RgbTo16(255, 0, 255, 16);
    auto shown = [&](int32_t place) {
        const Box& b = kPuzzle9Places[place];
        return Pixel(b.left + 1, b.top + 1) == magenta;
    };
    int32_t checked = 0;
    puzzletest::g_driver.observe = [&] {
        if (RunningPuzzle() != kFiguresPuzzle) return;
        const FigureBoard& board = Puzzle9Board();
        // Counts the frames looked at, so that the test cannot pass with an observer that never
        // saw the puzzle running.
        ++checked;
        for (int32_t n = 0; n < 2; ++n) EXPECT_EQ(shown(n), board.standing[n]);
        for (int32_t n = 2; n < kFigureTops; ++n) EXPECT_FALSE(shown(n));
        // The file's single frame is the left pile with one figure; with two or three there the
        // frame is missing and the place stays bare.
        EXPECT_EQ(shown(kFigureLeftPile), board.leftCount == 1);
        EXPECT_FALSE(shown(kFigureRightPile));
    };
    UsePlayer();
    EXPECT_EQ(RunPuzzle(kFiguresPuzzle), 1);
    EXPECT_GT(checked, 20);
}

}  // namespace
