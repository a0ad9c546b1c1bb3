// The six-figure sorting puzzle (puzzle 16): six standing figures to carry, one at a time, to
// two places below that take three lying figures each. The figures are all alike.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kFiguresPuzzle = 16;
constexpr int32_t kFigureTops = 6;
constexpr int32_t kFigurePileSize = 3;
// The places in the order a press visits them: tops 0 to 5, then the left and right piles.
constexpr int32_t kFigurePlaces = kFigureTops + 2;
constexpr int32_t kFigureLeftPile = kFigureTops;
constexpr int32_t kFigureRightPile = kFigureTops + 1;
extern const Box kPuzzle9Places[kFigurePlaces];

struct FigureBoard {
    bool standing[kFigureTops] = {true, true, true, true, true, true};
    int32_t leftCount = 0, rightCount = 0;
    bool hand = false;
};

// A press at (x, y): every place whose box holds it takes the carried figure or gives one up.
void FigurePress(FigureBoard& board, int32_t x, int32_t y, SoundList* sounds);
bool FiguresSolved(const FigureBoard& board);
// The couche frame showing a pile of `count` figures (1 to 3) on the left or right, or -1.
int32_t FigurePileFrame(bool left, int32_t count);

// The board on screen during a run (the start board before any).
const FigureBoard& Puzzle9Board();

}  // namespace puzzles
