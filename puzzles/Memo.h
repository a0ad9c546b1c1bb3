// The memory game (puzzle 18): sixty cards face down in 10 columns and 6 rows, thirty pairs to
// find two cards at a time. Its rules, apart from the loop, and what the screen shows.
#pragma once

#include <cstdint>

namespace puzzles {

constexpr int32_t kMemoColumns = 10;
constexpr int32_t kMemoRows = 6;
constexpr int32_t kMemoCells = kMemoColumns * kMemoRows;
constexpr int32_t kMemoPairs = 30;
constexpr int32_t kMemoFound = -1;
constexpr int32_t kMemoPointerFrame = 31;

// Where card c, r is drawn (its face frame's position).
inline int32_t MemoCardX(int32_t column) {
    return 64 * column;
}
inline int32_t MemoCardY(int32_t row) {
    return 79 * row + 3;
}

struct MemoBoard {
    int32_t cell[kMemoCells] = {};  // card value 1..30, or kMemoFound; index row * 10 + column
    int32_t first = -1;             // the cell turned first, -1 for none
    int32_t pairs = 0;
};

// A new deal with the C library's rand: each value twice, in cells chosen at random.
MemoBoard MemoDeal();
// The cell under a point, -1 when the point is off the grid.
int32_t MemoCellAt(int32_t x, int32_t y);

enum class MemoTurn { Nothing, First, Pair, Wrong };
// A press on a cell (-1 for none): turns the first card, or completes the turn with the second
// (*second gets it for a pair or a wrong pair).
MemoTurn MemoPress(MemoBoard& board, int32_t cell, int32_t* second);

// ---- what the running game shows
bool MemoOnScreen();
// The face shown on the cell: 1..30 while it is turned up (the first card, a wrong pair on
// show), kMemoFound once its pair is found, 0 face down.
int32_t MemoShownFace(int32_t cell);
// True while a wrong pair is on show (presses are not taken).
bool MemoWrongPairShown();

}  // namespace puzzles
