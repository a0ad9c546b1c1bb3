// The key grid and the placement puzzles: their rules, the press tracking and the loading
// failure of a module.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/PathResolver.h"
#include "puzzles/PuzzleModule.h"
#include "state/Disc.h"

using namespace puzzles;

namespace {

std::pair<int32_t, int32_t> Centre(const Box& b) {
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// Presses a key at the centre of its box; a caller that gives no list has the sounds dropped.
void PressKey(KeyGrid& grid, int32_t key, SoundList* sounds = nullptr) {
    SoundList local;
    auto [x, y] = Centre(kPuzzle8Keys[key]);
    KeyGridPress(grid, x, y, sounds != nullptr ? sounds : &local);
}

TEST(KeyGrid, SolvedByTheTopRowAndTheLastKeyInAnyOrder) {
    const int32_t orders[][4] = {{0, 1, 2, 8}, {8, 2, 1, 0}, {1, 8, 0, 2}};
    for (const auto& order : orders) {
        KeyGrid grid;
        for (int32_t i = 0; i < 4; ++i) {
            // Asked before each press, so three of the four keys are seen not to be enough,
            // whichever comes last.
            EXPECT_FALSE(KeyGridSolved(grid));
            PressKey(grid, order[i]);
        }
        EXPECT_TRUE(KeyGridSolved(grid));
    }
}

TEST(KeyGrid, AnExtraKeySpoilsThePatternUntilSwitchedOff) {
    KeyGrid grid;
    for (int32_t key : {0, 1, 2, 8, 4}) PressKey(grid, key);
    EXPECT_FALSE(KeyGridSolved(grid));
    // A second press on a key switches it off, which leaves keys 0, 1, 2 and 8 alone again.
    PressKey(grid, 4);
    EXPECT_TRUE(KeyGridSolved(grid));
}

TEST(KeyGrid, HitBoxesIncludeTheirEdgesOnly) {
    struct Case {
        int32_t x, y;
        int32_t key;  // -1: none
    } cases[] = {{316, 150, -1}, {315, 150, 0},  {275, 144, 0}, {275, 143, -1},
                 {464, 334, 8},  {465, 334, -1}, {386, 210, 4}, {345, 210, -1}};
    for (const Case& c : cases) {
        KeyGrid grid;
        SoundList sounds;
        KeyGridPress(grid, c.x, c.y, &sounds);
        // The whole grid is compared, so a press that lit a second key would fail too. A key of -1
        // equals no index and expects the grid dark.
        for (int32_t k = 0; k < kKeyCount; ++k)
            EXPECT_EQ(grid.on[k], k == c.key) << c.x << "," << c.y;
        EXPECT_EQ(sounds.count, c.key < 0 ? 0 : 1);
    }
}

// NewPress takes the button bits and answers true when they go from none to some. Going from 2 to
// 3 adds a button to one already held, so it is no new press.
TEST(PressTracker, AHeldButtonCountsOnceAndEitherButtonCounts) {
    PressTracker press;
    EXPECT_TRUE(press.NewPress(1));
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(press.NewPress(1));  // held
    EXPECT_FALSE(press.NewPress(0));
    EXPECT_TRUE(press.NewPress(2));  // the right button alone
    EXPECT_FALSE(press.NewPress(3));
}

void WheelClick(WheelBoard& b, const Box& box, SoundList* sounds = nullptr) {
    SoundList local;
    auto [x, y] = Centre(box);
    WheelPress(b, x, y, sounds != nullptr ? sounds : &local);
}
// Axles are numbered from 1 and come first in the table, so axle 1 is place 0.
const Box& Axle(int32_t a) {
    return kPuzzle12Places[a - 1];
}
// Trays are numbered back from the end of the table: tray 1 is the last place and tray 3 stands
// before tray 2, which decides the order when a press falls in both.
const Box& Tray(int32_t t) {
    return kPuzzle12Places[kWheelPlaces - t];
}

TEST(Wheels, EachOnItsOwnAxleSolves) {
    WheelBoard b = WheelBoardStart();
    for (int32_t w = 1; w <= 6; ++w) {
        EXPECT_FALSE(WheelsAllPlaced(b));
        SoundList sounds;
        WheelClick(b, Tray(w), &sounds);
        EXPECT_EQ(b.hand, w);
        WheelClick(b, Axle(w), &sounds);
        EXPECT_EQ(b.hand, 0);
        ASSERT_EQ(sounds.count, 2);
        // Sound 3 goes with a wheel taken up from its tray.
        EXPECT_EQ(sounds.slot[0], 3);
        EXPECT_EQ(sounds.slot[1], 2);  // the axle's right wheel
    }
    EXPECT_TRUE(WheelsAllPlaced(b));
    EXPECT_TRUE(WheelsSolved(b));
}

TEST(Wheels, OneWrongWheelEndsThePuzzleUnsolved) {
    WheelBoard b = WheelBoardStart();
    // Entry 0 is a filler, as wheels are numbered from 1.
    const int32_t axleOf[7] = {0, 1, 2, 3, 4, 6, 5};  // wheels 5 and 6 swapped
    for (int32_t w = 1; w <= 6; ++w) {
        SoundList sounds;
        WheelClick(b, Tray(w));
        WheelClick(b, Axle(axleOf[w]), &sounds);
        // The list gets the press on the axle alone, so slot 0 is the sound of the wheel put on: 2
        // for the right axle, 1 for a wrong one.
        EXPECT_EQ(sounds.slot[0], w >= 5 ? 1 : 2);
    }
    EXPECT_TRUE(WheelsAllPlaced(b));
    EXPECT_FALSE(WheelsSolved(b));
}

TEST(Wheels, OverlapOfTrayTwoAndThreeTakesAndPutsDownAtOnce) {
    WheelBoard b = WheelBoardStart();
    // Empty tray 2 first.
    WheelClick(b, Tray(2));
    WheelClick(b, Axle(2));
    ASSERT_EQ(b.place[kWheelPlaces - 2], 0);
    // Column 100 lies in both tray 3 (90..150) and tray 2 (40..100): tray 3 is visited first.
    SoundList sounds;
    // One press goes through the places in turn. The empty hand takes wheel 3 from its tray, and
    // the same press then reaches the empty tray 2 with a full hand and puts the wheel there, with
    // one sound for each step.
    WheelPress(b, 100, 450, &sounds);
    EXPECT_EQ(b.place[kWheelPlaces - 3], 0);
    EXPECT_EQ(b.place[kWheelPlaces - 2], 3);
    EXPECT_EQ(b.hand, 0);
    EXPECT_EQ(sounds.count, 2);
}

TEST(Wheels, AWheelMovesFromAxleToAxle) {
    WheelBoard b = WheelBoardStart();
    WheelClick(b, Tray(4));
    WheelClick(b, Axle(1));
    WheelClick(b, Axle(1));  // taken up again
    EXPECT_EQ(b.hand, 4);
    WheelClick(b, Axle(4));
    // The array counts from 0, so place[3] is axle 4 and place[0] is axle 1.
    EXPECT_EQ(b.place[3], 4);
    EXPECT_EQ(b.place[0], 0);
    // A full hand over an occupied axle does nothing.
    WheelClick(b, Tray(1));
    WheelClick(b, Axle(4));
    EXPECT_EQ(b.hand, 1);
    EXPECT_EQ(b.place[3], 4);
}

void PieceClick(PieceBoard& b, const Box& box, SoundList* sounds = nullptr) {
    SoundList local;
    auto [x, y] = Centre(box);
    PiecePress(b, x, y, sounds != nullptr ? sounds : &local);
}

TEST(Pieces, AllOnTheirSpotsSolvesAndOneSwapDoesNot) {
    for (bool swap : {false, true}) {
        PieceBoard b = PieceBoardStart();
        for (int32_t t = 1; t <= kPieceSpots; ++t) {
            // In the swapped pass piece 1 goes to spot 2 and piece 2 to spot 1; the others go to
            // their own spots.
            int32_t spot = swap && t == 1 ? 2 : swap && t == 2 ? 1 : t;
            PieceClick(b, Puzzle13TrayBox(t));
            SoundList sounds;
            PieceClick(b, kPuzzle13Spots[spot - 1], &sounds);
            EXPECT_EQ(sounds.slot[0], spot == t ? 2 : 1);
        }
        // Both passes fill the spots, so the swapped one shows that a full board alone does not
        // solve the puzzle.
        EXPECT_TRUE(PiecesAllPlaced(b));
        EXPECT_EQ(PiecesSolved(b), !swap);
    }
}

TEST(Pieces, ATrayPlaceSwapsWithTheHandOrTakesItsPiece) {
    PieceBoard b = PieceBoardStart();
    PieceClick(b, Puzzle13TrayBox(5));
    EXPECT_EQ(b.hand, 5);
    PieceClick(b, Puzzle13TrayBox(7));  // swap: piece 7 in the hand, 5 in place 7
    EXPECT_EQ(b.hand, 7);
    // The tray array is indexed by place number, from 1, unlike the wheels' places.
    EXPECT_EQ(b.tray[7], 5);
    PieceClick(b, Puzzle13TrayBox(5));  // the emptied place: the hand puts its piece down
    EXPECT_EQ(b.hand, 0);
    EXPECT_EQ(b.tray[5], 7);
    // Tray boxes share one row: row 30 belongs to places 1 and 2, visited 16 down to 1.
    EXPECT_TRUE(Puzzle13TrayBox(1).Holds(10, 30));
    EXPECT_TRUE(Puzzle13TrayBox(2).Holds(10, 30));
    EXPECT_FALSE(Puzzle13TrayBox(2).Holds(10, 61));
}

TEST(PuzzleModule, MissingFileRecordsTheModuleAndVersion) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("vorlanque-puzzle-" + std::to_string(getpid()));
    // The folder exists but stays empty, so it is the sprite file that fails to open and not the
    // folder that is missing.
    fs::create_directories(root / "vorlanque" / "Puzzles" / "Puzzle8");
    vl::media::Paths().MapDrive('d', root.string());
    DiscSetLetter(1, 'd');
    ErrorReset();
    // The game state is shared by the tests of the program, so the depth is kept here and put back
    // at the end.
    int32_t bits = g_game.pixelBits;
    g_game.pixelBits = 16;
    ModuleFiles files;
    const char* sprites[] = {"fond"};
    EXPECT_EQ(ModuleLoad(files, "Puzzle8", sprites, 1, nullptr, 0), 3);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
    EXPECT_STREQ(ErrorGet().file, "Puzzle8");
    ModuleRelease(files);

    // An unsupported depth fails without a record.
    ErrorReset();
    g_game.pixelBits = 24;
    EXPECT_EQ(ModuleLoad(files, "Puzzle8", sprites, 1, nullptr, 0), 3);
    // The file is still missing, so an empty record shows that the depth is refused before a
    // failed open could be recorded.
    EXPECT_EQ(ErrorGet().diagnose, nullptr);
    g_game.pixelBits = bits;
    vl::media::Paths().UnmapAll();
    fs::remove_all(root);
}

}  // namespace
