// The bookshelf (puzzle 8): nine numbered books and a gap on a shelf of ten places; six books
// in one order in neighbouring places solve it, six other orders are answered with spoken lines.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kShelfPlaces = 10;
constexpr int32_t kShelfTop = 95;  // rows a press must lie in, bounds included
constexpr int32_t kShelfBottom = 362;
constexpr int32_t kShelfBookRow = 228;  // books are drawn at (kShelfBookX[p], kShelfBookRow)
extern const int32_t kShelfBookX[kShelfPlaces];
// Columns of each place, bounds included; neighbours overlap by a few pixels.
extern const int32_t kShelfSpan[kShelfPlaces][2];

// The orders the shelf recognises: number 1 solves, 2 to 7 are near misses.
constexpr int32_t kShelfOrders = 7;
constexpr int32_t kShelfOrderLength = 6;
extern const int32_t kShelfOrder[kShelfOrders][kShelfOrderLength];

struct Bookshelf {
    int32_t shelf[kShelfPlaces] = {};  // 0 for an empty place, else the book 1..9
    int32_t hand = 0;                  // the book held, 0 for none
    int32_t lastCombination = 0;       // the last order answered, 0 for none
    bool solved = false;
};
Bookshelf BookshelfStart();

// A new press at (x, y): every place whose span holds x, left to right, takes the book into an
// empty hand or receives the held book. Rows outside the shelf do nothing.
void BookshelfPress(Bookshelf& shelf, int32_t x, int32_t y, SoundList* sounds);
// The order (1..7) lying on the shelf, or 0.
int32_t BookshelfOrderOnShelf(const Bookshelf& shelf);

// The answer to an order newly on the shelf: `first` on channel 3 heard to its end, then
// `then` played on a free channel (first 0: only `then`).
struct ShelfAnswer {
    int32_t order = 0;  // 0: nothing to answer
    int32_t first = 0;
    int32_t then = 0;
};
// Looks for an order and, when it is not the last one answered, gives its answer and
// remembers it; order 1 also solves the shelf.
ShelfAnswer BookshelfAnswer(Bookshelf& shelf);

// What the screen shows of the running bookshelf (null when it is not running).
const Bookshelf* Puzzle7Shelf();

}  // namespace puzzles
