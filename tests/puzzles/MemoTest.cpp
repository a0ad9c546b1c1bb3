// The memory game: the deal, the cells under the pointer, the turns, and the module run for real
// with its player, without input, without its sprite and with a sprite lacking frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/MyError.h"
#include "puzzles/Memo.h"
#include "scene/PuzzleDispatch.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/StallMemoRun.h"
#include "tools/DemoPuzzles.h"
#include "tools/SpriteEncoder.h"

using namespace puzzles;

namespace {

TEST(Memo, EveryValueIsDealtTwice) {
    for (unsigned seed : {1u, 2u, 12345u}) {
        std::srand(seed);
        const MemoBoard board = MemoDeal();
        // One slot more than there are values, so that a value is its own index; slot 0 stays
        // unused. The two assertions before the count stop a bad value from indexing outside the
        // array.
        int32_t count[kMemoPairs + 1] = {};
        for (int32_t v : board.cell) {
            ASSERT_GE(v, 1);
            ASSERT_LE(v, kMemoPairs);
            ++count[v];
        }
        for (int32_t k = 1; k <= kMemoPairs; ++k) EXPECT_EQ(count[k], 2) << k;
    }
}

// Cells are 64 wide and 79 high, ten to a row. The point (639, 473) is in column 9 and row 5,
// which gives 59; x 640 and y 474 are the first values off the grid.
TEST(Memo, TheCellUnderAPoint) {
    struct Case {
        int32_t x, y, cell;
    } cases[] = {{0, 0, 0},      {63, 78, 0},   {64, 78, 1},   {63, 79, 10},
                 {639, 473, 59}, {640, 10, -1}, {10, 474, -1}, {700, 500, -1}};
    for (const Case& c : cases) EXPECT_EQ(MemoCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

MemoBoard Board() {
    MemoBoard b;
    for (int32_t i = 0; i < kMemoCells; ++i) b.cell[i] = i / 2 + 1;  // cells 0 and 1 pair up
    return b;
}

// Cells 4 and 5 both hold 4 / 2 + 1 = 3. The repeated press on cell 4 must not count as the second
// card, or a card would pair with itself.
TEST(Memo, TheSameCardTwiceStaysChosenAndTheNextCompletesTheTurn) {
    MemoBoard b = Board();
    int32_t second = -1;
    EXPECT_EQ(MemoPress(b, 4, &second), MemoTurn::First);
    EXPECT_EQ(MemoPress(b, 4, &second), MemoTurn::Nothing);
    EXPECT_EQ(b.first, 4);
    EXPECT_EQ(MemoPress(b, 5, &second), MemoTurn::Pair);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(b.cell[4], kMemoFound);
    EXPECT_EQ(b.cell[5], kMemoFound);
    EXPECT_EQ(b.pairs, 1);
    EXPECT_EQ(b.first, -1);
}

// Cells 2 and 7 hold 2 and 4, so they do not match: both keep their values and the turn starts
// over, while the pair count stays at the one made from cells 0 and 1.
TEST(Memo, AWrongPairTurnsBackAndFoundCardsTakeNoPress) {
    MemoBoard b = Board();
    int32_t second = -1;
    MemoPress(b, 0, &second);
    MemoPress(b, 1, &second);                                // found
    EXPECT_EQ(MemoPress(b, 0, &second), MemoTurn::Nothing);  // a found card as the first
    EXPECT_EQ(b.first, -1);
    EXPECT_EQ(MemoPress(b, -1, &second), MemoTurn::Nothing);  // off the grid
    EXPECT_EQ(MemoPress(b, 2, &second), MemoTurn::First);
    EXPECT_EQ(MemoPress(b, 1, &second), MemoTurn::Nothing);  // a found card as the second
    EXPECT_EQ(b.first, 2);
    EXPECT_EQ(MemoPress(b, 7, &second), MemoTurn::Wrong);
    EXPECT_EQ(b.first, -1);
    EXPECT_EQ(b.cell[2], 2);
    EXPECT_EQ(b.cell[7], 4);
    EXPECT_EQ(b.pairs, 1);
}

class MemoRun : public stallmemo::ModuleRun {
  protected:
    uint16_t Pixel(int x, int y) const {
        const std::vector<uint16_t>& f = backend_->LastFrame();
        const size_t i = static_cast<size_t>(y) * 640 + x;
        return i < f.size() ? f[i] : 0;
    }
};

// The observer follows each wrong pair through the frames: it notes the two cells when the pair
// appears, counts the frames it stays, and on the first frame without it checks the count and that
// both cells are face down again.
TEST_F(MemoRun, ThePlayerWinsAndEveryWrongPairIsShownFifteenFramesThenTurnedBack) {
    ASSERT_TRUE(Start("memo"));
    for (unsigned seed : {3u, 77u}) {
        std::srand(seed);
        Script("play 18");
        int32_t shown = 0, wrongPairs = 0, pairs[2] = {-1, -1};
        uint16_t back = 0;
        const uint64_t start = backend_->FrameCount();
        observe = [&] {
            // The first frame of the run shows every card face down.
            if (back == 0 && backend_->FrameCount() > start) {
                back = Pixel(MemoCardX(0) + 5, MemoCardY(0) + 30);
            }
            if (MemoWrongPairShown()) {
                if (shown == 0) {
                    ++wrongPairs;
                    int32_t n = 0;
                    // Cards already found must not report a positive face here, or the scan would
                    // note them in place of the wrong pair and the later face-down check would
                    // fail.
                    for (int32_t c = 0; c < kMemoCells && n < 2; ++c) {
                        if (MemoShownFace(c) > 0) pairs[n++] = c;
                    }
                    ASSERT_EQ(n, 2);
                }
                ++shown;
                return;
            }
            if (shown == 0) return;
            EXPECT_EQ(shown, 15);
            // A cell number splits into column and row by ten: cell 37 is column 7, row 3. The
            // pixel is compared with the same spot of a card back sampled at the start.
            for (int32_t c : pairs) {
                EXPECT_EQ(MemoShownFace(c), 0);
                EXPECT_EQ(Pixel(MemoCardX(c % 10) + 5, MemoCardY(c / 10) + 30), back) << c;
            }
            shown = 0;
        };
        EXPECT_EQ(PuzzleDispatch(18), 1) << seed;
        // Without a single wrong pair the checks in the observer would not have run at all.
        EXPECT_GT(wrongPairs, 0);
    }
}

TEST_F(MemoRun, WithoutInputNothingIsSolvedUntilEscape) {
    ASSERT_TRUE(Start("memo"));
    Script("+600 key-down escape");
    EXPECT_EQ(PuzzleDispatch(18), 0);
    // The count shows that the puzzle lasted until the Escape and did not end by itself before.
    EXPECT_GE(backend_->FrameCount(), 600u);
}

TEST_F(MemoRun, AMissingSpriteFailsTheStartAndTheGameGoesOn) {
    ASSERT_TRUE(Start("memo"));
    std::filesystem::remove(FilePath("memos.spr"));
    // A failed start gives the same 0 as an unsolved puzzle; the frozen error record tells the two
    // apart.
    EXPECT_EQ(PuzzleDispatch(18), 0);
    puzzletest::ExpectFrozenFileOpenFailure("Memo");
}

TEST_F(MemoRun, ASpriteLackingFramesDrawsNothingForThem) {
    ASSERT_TRUE(Start("memo"));
    testfiles::WriteFile(FilePath("memos.spr"), stallmemo::FlatSprite(3));  // no pointer
    std::srand(11);
    Script("play 18");
    EXPECT_EQ(PuzzleDispatch(18), 1);
}

}  // namespace

namespace {

// The demo faces lie inside their cells, and the pointer inside the square restored under it.
TEST(MemoArt, FacesStayInTheirCellsAndThePointerInItsSquare) {
    std::vector<RgbaImage> frames;
    std::vector<SprFrameInfo> infos;
    ASSERT_TRUE(SprDecode(demo::DemoArtMemo("memos.spr"), 565, frames, &infos));
    ASSERT_EQ(infos.size(), 32u);
    EXPECT_EQ(infos[0].width, 640);
    EXPECT_EQ(infos[0].height, 480);
    for (int32_t k = 1; k <= kMemoPairs; ++k) {
        const SprFrameInfo& f = infos[k];
        // The last cell is used because an overhang on its right or bottom leaves the grid and
        // gives -1, while one on the left or top lands in cell 58 or 49. Both corners in cell 59
        // put the whole face inside it.
        const int32_t left = MemoCardX(9) - f.hotX, top = MemoCardY(5) - f.hotY;
        EXPECT_EQ(MemoCellAt(left, top), 59) << k;
        EXPECT_EQ(MemoCellAt(left + f.width - 1, top + f.height - 1), 59) << k;
    }
    const SprFrameInfo& pointer = infos[kMemoPointerFrame];
    EXPECT_EQ(pointer.hotX, 0);
    EXPECT_EQ(pointer.hotY, 0);
    // With its hot spot at the top left corner, the pointer extends right and down from its
    // position, so these two limits bound the area it covers.
    EXPECT_LE(pointer.width, 20);
    EXPECT_LE(pointer.height, 20);
}

}  // namespace
