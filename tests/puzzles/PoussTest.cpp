// The sliding tiles: the deal, the slides, the final check, the player's solver, and runs of the
// real module (the player winning, held keys, no input, missing and short files).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/MyError.h"
#include "levels/PlayerPouss.h"
#include "levels/PuzzlePlayers.h"
#include "platform/MyKeyb.h"
#include "puzzles/Pouss.h"
#include "puzzles/Puzzles.h"
#include "state/GameVars.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/PoussLocksRun.h"
#include "tools/DemoWorldArt.h"
#include "tools/PngIo.h"

using namespace puzzles;

namespace {

uint32_t g_seed = 1;
// A repeatable source for PoussDeal: setting g_seed again replays the same draws. The product
// wraps at 32 bits and 15 bits are returned, 0 to 32767. Seed 1 gives 16838 first, which is tile
// 18 after the remainder by 29.
int Lcg() {
    g_seed = g_seed * 1103515245u + 12345u;
    return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

// Tiles 0 .. 28 in reading order around a gap at (gapC, gapR), every tile at rest in its cell.
PoussBoard BoardWithGap(int32_t gapC, int32_t gapR) {
    PoussBoard b;
    b.gapColumn = gapC;
    b.gapRow = gapR;
    int32_t t = 0;
    for (int32_t r = 0; r < kPoussRows; ++r) {
        for (int32_t c = 0; c < kPoussColumns; ++c) {
            // The gap takes no tile number, so tiles after it lag one behind their cell: with the
            // gap at (2, 2), the cell at column 3, row 2 is the sixteenth in reading order but
            // holds tile 14.
            if (c == gapC && r == gapR) continue;
            b.cell[r][c] = t;
            // Frame 0 of the sprite is the board picture, so a tile's frame is its number plus
            // one.
            b.tile[t].frame = t + 1;
            b.tile[t].x = kPoussLeft + kPoussCell * c;
            b.tile[t].y = kPoussTop + kPoussCell * r;
            ++t;
        }
    }
    return b;
}

PoussKeys KeysFor(uint8_t scan) {
    PoussKeys k;
    k.right = scan == SCAN_RIGHT;
    k.left = scan == SCAN_LEFT;
    k.up = scan == SCAN_UP;
    k.down = scan == SCAN_DOWN;
    return k;
}

// Exchanging two tiles flips the parity of the arrangement, and slides cannot change that parity
// for a given gap position. So of a random deal and its swapped twin exactly one can be solved,
// and the test accepts just these two.
TEST(PoussRules, EveryDealIsTheRandomDealOrItsLastTwoCellsSwapped) {
    int32_t swapped = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        g_seed = seed;
        PoussBoard b;
        PoussDeal(b, Lcg);
        // The deal as drawn: each cell takes random() % 29 until an unplaced tile comes up.
        g_seed = seed;
        bool placed[kPoussTiles] = {};
        int32_t drawn[kPoussTiles];
        for (int32_t i = 0; i < kPoussTiles; ++i) {
            int32_t t;
            do {
                t = Lcg() % kPoussTiles;
            } while (placed[t]);
            placed[t] = true;
            drawn[i] = t;
        }
        EXPECT_EQ(b.gapColumn, kPoussGapColumn);
        EXPECT_EQ(b.gapRow, kPoussGapRow);
        EXPECT_TRUE(PoussSolvable(b));
        // Cell [4][3] is number 4 * 6 + 3 = 27, the first of the last two. Tiles are distinct, so
        // a difference here means that the pair was exchanged.
        const bool swap = b.cell[4][3] != drawn[27];
        swapped += swap ? 1 : 0;
        for (int32_t i = 0; i < kPoussTiles; ++i) {
            // After a swap, cell 27 must hold the tile drawn for 28 and cell 28 the one drawn for
            // 27; other cells keep their own draw.
            const int32_t j = swap && i == 27 ? 28 : swap && i == 28 ? 27 : i;
            const int32_t c = i % kPoussColumns, r = i / kPoussColumns;
            ASSERT_EQ(b.cell[r][c], drawn[j]) << "seed " << seed << " cell " << i;
            EXPECT_EQ(b.tile[drawn[j]].x, kPoussLeft + kPoussCell * c);
            EXPECT_EQ(b.tile[drawn[j]].y, kPoussTop + kPoussCell * r);
            EXPECT_EQ(b.tile[drawn[j]].frame, drawn[j] + 1);
        }
        EXPECT_FALSE(PoussMoving(b));
    }
    // About half of the random deals cannot be slid into order as drawn.
    EXPECT_GT(swapped, 100);
    EXPECT_LT(swapped, 200);
}

// The keys stand in the order right, left, up, down and name the way the tile travels, so it comes
// from the opposite side of the gap: with the gap at (2, 2), Right takes the tile at (1, 2). When
// the gap has no neighbour on that side, the next pressed key in this order gets its chance.
TEST(PoussRules, TheFirstKeyWithATileToSlideMovesItFiftyPixelsInTenFrames) {
    struct Case {
        int32_t gapC, gapR;
        PoussKeys keys;
        int32_t fromC, fromR;  // the tile that slides; -1 for none
    } cases[] = {
        {0, 2, {true, false, false, false}, -1, -1},  // Right with the gap in column 0
        {0, 2, {true, false, true, false}, 0, 3},     // Right and Up: the tile below slides up
        {5, 2, {false, true, false, false}, -1, -1},
        {5, 2, {false, true, false, true}, 5, 1},  // Left fails, Down: the tile above
        {2, 4, {false, false, true, false}, -1, -1},
        {2, 0, {false, false, false, true}, -1, -1},
        {2, 2, {true, true, true, true}, 1, 2},  // Right first
        {2, 2, {false, true, true, true}, 3, 2},
        {2, 2, {false, false, true, true}, 2, 3},
        {2, 2, {false, false, false, true}, 2, 1},
    };
    for (const Case& k : cases) {
        PoussBoard b = BoardWithGap(k.gapC, k.gapR);
        // The slide overwrites the cells at once, so the tile expected to move is looked up in a
        // copy taken before it.
        const PoussBoard before = b;
        const int32_t t = PoussSlide(b, k.keys);
        if (k.fromC < 0) {
            EXPECT_EQ(t, -1);
            EXPECT_EQ(b.gapColumn, k.gapC);
            EXPECT_EQ(b.gapRow, k.gapR);
            EXPECT_FALSE(PoussMoving(b));
            continue;
        }
        ASSERT_EQ(t, before.cell[k.fromR][k.fromC]) << k.gapC << "," << k.gapR;
        // The cells change at once; the tile then travels.
        EXPECT_EQ(b.cell[k.gapR][k.gapC], t);
        // The emptied cell reads 0, which is also the number of a real tile; the gap is known by
        // its column and row, not by the cell's value.
        EXPECT_EQ(b.cell[k.fromR][k.fromC], 0);
        EXPECT_EQ(b.gapColumn, k.fromC);
        EXPECT_EQ(b.gapRow, k.fromR);
        // The advance must return true on the last step alone, when the tile has come to rest in
        // its new cell.
        for (int32_t frame = 1; frame <= kPoussSlideFrames; ++frame) {
            EXPECT_TRUE(PoussMoving(b));
            EXPECT_EQ(PoussAdvance(b), frame == kPoussSlideFrames);
        }
        EXPECT_FALSE(PoussMoving(b));
        EXPECT_EQ(b.tile[t].x, kPoussLeft + kPoussCell * k.gapC);
        EXPECT_EQ(b.tile[t].y, kPoussTop + kPoussCell * k.gapR);
    }
}

TEST(PoussRules, TheFinalCheckSkipsTheLastCell) {
    PoussBoard b = BoardWithGap(5, 4);
    EXPECT_TRUE(PoussSolved(b));
    b.cell[4][5] = 7;  // whatever the gap's starting cell holds
    EXPECT_TRUE(PoussSolved(b));
    // The gap reads as 0: with it at (0, 0) and tile 0 in the last cell the board is in order.
    PoussBoard twisted = BoardWithGap(0, 0);
    // Cells 1 to 28 get the tiles of their own number and cell 29 gets tile 0. Together with the
    // gap read as 0 in cell 0, the first 29 cells run from 0 to 28, which is all the check looks
    // at.
    for (int32_t i = 0; i < 29; ++i) {
        const int32_t c = (i + 1) % kPoussColumns, r = (i + 1) / kPoussColumns;
        twisted.cell[r][c] = i == 28 ? 0 : i + 1;
    }
    EXPECT_TRUE(PoussSolved(twisted));
    PoussBoard swapped = BoardWithGap(5, 4);
    // These are cells 27 and 28, the last two that the check still covers.
    std::swap(swapped.cell[4][3], swapped.cell[4][4]);
    EXPECT_FALSE(PoussSolved(swapped));
}

TEST(PoussSolver, SolvesEveryDealWithTheModulesOwnSlides) {
    size_t longest = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        g_seed = seed * 7919u;
        PoussBoard b;
        PoussDeal(b, Lcg);
        std::optional<levels::PoussMoves> moves = levels::PoussSolve(b);
        ASSERT_TRUE(moves.has_value()) << "seed " << seed;
        longest = std::max(longest, moves->size());
        for (uint8_t key : *moves) {
            // A move that slides nothing would give -1, so the solver may not offer a key without
            // a tile to move. The slide is then run to its end before the next key.
            ASSERT_GE(PoussSlide(b, KeysFor(key)), 0);
            while (PoussMoving(b)) PoussAdvance(b);
        }
        EXPECT_TRUE(PoussSolved(b)) << "seed " << seed;
        // Solving also means bringing the gap back to its starting cell, which the final check
        // alone does not demand.
        EXPECT_EQ(b.gapColumn, kPoussGapColumn);
        EXPECT_EQ(b.gapRow, kPoussGapRow);
    }
    // At ten frames a slide, 699 moves take 6990 frames, well below the 20000 after which the
    // fixture's run gives up.
    EXPECT_LT(longest, 700u);
}

TEST(PoussSolver, SolvesBoardsLeftAnywhereByEarlierSlides) {
    const uint8_t keys[4] = {SCAN_RIGHT, SCAN_LEFT, SCAN_UP, SCAN_DOWN};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        g_seed = seed;
        PoussBoard b = BoardWithGap(5, 4);
        for (int32_t i = 0; i < 400; ++i) {
            // Starting from the ordered board and using nothing but real slides keeps the board
            // solvable, wherever the gap ends up. A key with no tile to move just leaves the board
            // as it is.
            PoussSlide(b, KeysFor(keys[Lcg() % 4]));
            while (PoussMoving(b)) PoussAdvance(b);
        }
        std::optional<levels::PoussMoves> moves = levels::PoussSolve(b);
        ASSERT_TRUE(moves.has_value()) << "seed " << seed;
        for (uint8_t key : *moves) {
            ASSERT_GE(PoussSlide(b, KeysFor(key)), 0);
            while (PoussMoving(b)) PoussAdvance(b);
        }
        EXPECT_TRUE(PoussSolved(b)) << "seed " << seed;
    }
}

TEST(PoussSolver, FindsNothingForABoardThatCannotBeSolved) {
    PoussBoard b = BoardWithGap(5, 4);
    // One exchange with the gap at home gives the wrong parity, so no series of slides restores
    // the order. The rule and the solver must agree on that.
    std::swap(b.cell[0][0], b.cell[0][1]);
    EXPECT_FALSE(PoussSolvable(b));
    EXPECT_FALSE(levels::PoussSolve(b).has_value());
}

class PoussRun : public puzzletest::ModuleRun {};

TEST_F(PoussRun, ThePlayerWinsAndTheBoardStaysAHundredFramesMore) {
    WriteDemoFiles(5);
    for (unsigned seed : {1u, 2027u}) {
        std::srand(seed);
        auto player = levels::MakePuzzlePlayer(5);
        int64_t solvedAt = -1;
        uint64_t frames = 0;
        const int32_t result = Run(5, [&](vl::media::ScriptContext& ctx, uint64_t frame) {
            const PoussBoard* b = PoussShownBoard();
            // The board can be read while the puzzle runs and is gone once it has ended, as
            // checked after the run. A failed assertion here leaves the hook, not the test.
            ASSERT_NE(b, nullptr);
            // The first frame with the board in order is kept; later frames do not move it. If
            // that is frame 900, the hook must be called last for frame 999, making 1000 frames
            // and a difference of 100.
            if (solvedAt < 0 && PoussSolved(*b)) solvedAt = static_cast<int64_t>(frame);
            frames = frame + 1;
            player->Frame(ctx);
        });
        EXPECT_EQ(result, 1) << "seed " << seed;
        EXPECT_EQ(VarGet(52), 1);
        ASSERT_GE(solvedAt, 0);
        // The last slide and then a hundred more flips.
        EXPECT_EQ(static_cast<int64_t>(frames) - solvedAt, 100);
        EXPECT_EQ(PoussShownBoard(), nullptr);
        // The gap's corner shows the board's floor, the first cell tile 1's label.
        EXPECT_NE(Pixel(175, 120), Pixel(445, 340));
    }
}

// An arrow key left down by whatever came before the puzzle slides a tile whenever it can; the
// player lifts it, or it would fight that key for ever.
TEST_F(PoussRun, ThePlayerWinsWithAnArrowKeyAlreadyDown) {
    WriteDemoFiles(5);
    for (uint8_t held : {SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN}) {
        std::srand(7);
        auto player = levels::MakePuzzlePlayer(5);
        const int32_t result = Run(5, [&](vl::media::ScriptContext& ctx, uint64_t frame) {
            // The four arrows are lifted first so that exactly one is down when the player gets
            // its first frame, in this same call.
            if (frame == 0) {
                for (uint8_t key : {SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN}) ctx.KeyUp(key);
                ctx.KeyDown(held);
            }
            player->Frame(ctx);
        });
        EXPECT_EQ(result, 1) << "key " << int{held};
    }
}

TEST_F(PoussRun, WithoutInputNothingMovesAndAHeldKeySlidesOneTileEveryTenFrames) {
    WriteDemoFiles(5);
    std::srand(11);
    PoussBoard start;
    std::vector<std::pair<uint64_t, int32_t>> gapMoves;  // frame, new gap column
    const int32_t result = Run(5, [&](vl::media::ScriptContext& ctx, uint64_t frame) {
        const PoussBoard& b = *PoussShownBoard();
        if (frame == 0) start = b;
        if (frame < 300) {
            // Only the cells are compared. A tile in flight has already changed its cell, so this
            // catches a slide from its first frame on.
            EXPECT_EQ(std::memcmp(start.cell, b.cell, sizeof b.cell), 0);
            EXPECT_FALSE(PoussMoving(b));
        }
        if (frame == 300) ctx.KeyDown(SCAN_RIGHT);
        // The first change is measured against the starting column, later ones against the last
        // column noted, so one entry is made for each slide.
        if (gapMoves.empty() ? b.gapColumn != kPoussGapColumn
                             : b.gapColumn != gapMoves.back().second) {
            gapMoves.emplace_back(frame, b.gapColumn);
        }
        // Right stays down for 120 frames, far more than the slides need. After the fifth one the
        // gap is in column 0, with no tile on its left, and the list must stop growing.
        if (frame == 420) ctx.KeyDown(SCAN_ESCAPE);
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(gapMoves.size(), 5u);
    for (size_t i = 0; i < gapMoves.size(); ++i) {
        EXPECT_EQ(gapMoves[i].second, 4 - static_cast<int32_t>(i));
        if (i > 0) {
            EXPECT_EQ(gapMoves[i].first - gapMoves[i - 1].first, 10u);
        }
    }
    // The key goes down in the hook of frame 300 and the module acts on it for the next frame. The
    // gap then reaches columns 4, 3, 2, 1 and 0 at frames 301, 311, 321, 331 and 341.
    EXPECT_EQ(gapMoves[0].first, 301u);
}

TEST_F(PoussRun, ATileInFlightArrivesWhileTheWindowIsMinimised) {
    WriteDemoFiles(5);
    std::srand(4);
    bool checked = false;
    const int32_t result = Run(5, [&](vl::media::ScriptContext& ctx, uint64_t frame) {
        const PoussBoard& b = *PoussShownBoard();
        if (frame == 10) ctx.KeyDown(SCAN_RIGHT);
        if (frame == 12) {
            EXPECT_TRUE(PoussMoving(b));
            // Lifted in mid-flight, so that no second slide follows. The window then stays
            // minimised for 28 frames, longer than the ten a slide takes.
            ctx.KeyUp(SCAN_RIGHT);
            backend_->SetMinimised(true);
        }
        if (frame == 40) backend_->SetMinimised(false);
        if (frame == 45) {
            // One slide, finished, and drawn at rest on the board picture.
            checked = true;
            EXPECT_FALSE(PoussMoving(b));
            EXPECT_EQ(b.gapColumn, kPoussGapColumn - 1);
            // Half a cell of 50 is added to look at the middle of a cell, in the row of the gap.
            const int32_t y = kPoussTop + kPoussCell * kPoussGapRow + 25;
            const int32_t arrived = kPoussLeft + kPoussCell * kPoussGapColumn + 25;
            // The demo board's floor, stored 5-5-5 and widened to 5-6-5 at load.
            const uint16_t floor555 = RgbTo16(20, 15, 10, 15);
            // Red and green move up one bit, the new low bit of green stays 0, and blue keeps its
            // place: the 5-5-5 value 2081 (red 2, green 1, blue 1) becomes 4161.
            const uint16_t floor = static_cast<uint16_t>(((floor555 >> 5) << 6) + (floor555 & 31));
            // The old gap must now show a tile, and the cell to its left, from which the tile
            // came, the bare floor.
            EXPECT_NE(Pixel(arrived, y), floor);
            EXPECT_EQ(Pixel(arrived - kPoussCell, y), floor);
            ctx.KeyDown(SCAN_ESCAPE);
        }
    });
    EXPECT_EQ(result, 0);
    // Shows that the run got as far as frame 45; had it ended sooner, the checks in the hook would
    // have been skipped silently.
    EXPECT_TRUE(checked);
}

TEST_F(PoussRun, WithoutItsPictureTheModuleFailsAndTheGameGoesOn) {
    WriteDemoFiles(5);
    std::filesystem::remove(PuzzleFile("pouss2", "pouss.spr"));
    puzzletest::ExpectInitRecordsFileOpenFailure(PoussInit, PoussClose, "Pouss");

    ErrorReset();
    // An empty hook is enough because the puzzle must not start. If it did, the fixture would
    // report the run at its frame limit.
    EXPECT_EQ(Run(5, [](vl::media::ScriptContext&, uint64_t) {}), 0);
    EXPECT_EQ(ErrorGet().frozen, 1);
    EXPECT_STREQ(ErrorGet().file, "Pouss");

    // The next run finds the file again; missing sounds only keep it silent.
    ErrorFreeze(false);
    ErrorReset();
    WriteDemoFiles(5);
    std::filesystem::remove(PuzzleFile("pouss2", "tchac.wav"));
    std::filesystem::remove(PuzzleFile("pouss2", "gagne.wav"));
    EXPECT_EQ(Run(5,
                  [](vl::media::ScriptContext& ctx, uint64_t frame) {
                      if (frame == 5) ctx.KeyDown(SCAN_ESCAPE);
                  }),
              0);
    // A missing sound leaves no error record at all, unlike the missing picture.
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
}

TEST_F(PoussRun, TilesMissingFromTheSpriteAreNotDrawn) {
    WriteDemoFiles(5);
    // The background and tiles 0 to 3 only.
    std::vector<RgbaImage> frames{demo::Board("FOND", demo::Colour{0, 0, 200})};
    // Tile t is frame t + 1, so these four images serve tiles 0 to 3, and tiles from 4 on point
    // past the end of the sprite.
    for (int t = 0; t < 4; ++t) frames.push_back(demo::MakeImage(50, 50, demo::kWhite));
    testfiles::WriteFile(PuzzleFile("pouss2", "pouss.spr"), demo::Spr(frames, 0, 0));
    std::srand(3);
    int32_t checked = 0;
    EXPECT_EQ(Run(5,
                  [&](vl::media::ScriptContext& ctx, uint64_t frame) {
                      if (frame < 2) return;  // after a frame of the run has been presented
                      const PoussBoard& b = *PoussShownBoard();
                      // The offsets 275 and 225 are 5 * 50 + 25 and 4 * 50 + 25, the middle of the
                      // gap's starting cell. No key has been pressed before this frame, so the
                      // floor is visible there.
                      const uint16_t floor = Pixel(kPoussLeft + 275, kPoussTop + 225);
                      for (int32_t r = 0; r < kPoussRows; ++r) {
                          for (int32_t c = 0; c < kPoussColumns; ++c) {
                              if (c == b.gapColumn && r == b.gapRow) continue;
                              const uint16_t p =
                                  Pixel(kPoussLeft + 50 * c + 25, kPoussTop + 50 * r + 25);
                              // Checks both directions: a tile without a frame leaves the floor
                              // visible, and a tile with one hides it.
                              EXPECT_EQ(p == floor, b.cell[r][c] >= 4);
                              ++checked;
                          }
                      }
                      ctx.KeyDown(SCAN_ESCAPE);
                  }),
              0);
    // One check for each of the 29 tiles: Escape is pressed on the first frame examined, so a
    // second pass over the board would show up here.
    EXPECT_EQ(checked, kPoussTiles);
}

}  // namespace
