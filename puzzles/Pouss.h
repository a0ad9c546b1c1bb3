// The sliding tiles (puzzle 5): a picture cut into 29 tiles on a board of 6 x 5 cells with one
// gap; the arrow keys slide a neighbour of the gap into it. The rules apart from the loop, and
// what the screen shows of a run, for tests and the puzzle's player.
#pragma once

#include <cstdint>

namespace puzzles {

constexpr int32_t kPoussColumns = 6;
constexpr int32_t kPoussRows = 5;
constexpr int32_t kPoussTiles = 29;
constexpr int32_t kPoussLeft = 170;  // top-left pixel of cell (0, 0)
constexpr int32_t kPoussTop = 115;
constexpr int32_t kPoussCell = 50;  // cells and tiles are square
constexpr int32_t kPoussSlideFrames = 10;
constexpr int32_t kPoussSlideSpeed = 5;  // pixels a frame
// The gap's cell at the start, which the final check skips.
constexpr int32_t kPoussGapColumn = 5;
constexpr int32_t kPoussGapRow = 4;

struct PoussTile {
    int32_t x = 0, y = 0;  // pixels
    int32_t frame = 0;     // tile t shows frame t + 1
    int32_t dx = 0, stepsX = 0;
    int32_t dy = 0, stepsY = 0;
    bool placed = false;  // while dealing
};

struct PoussBoard {
    // Tile number per cell, [row][column]; the gap's cell and the cell a tile has just left
    // hold 0, like the cell of tile 0, so the gap is known by its position only.
    int32_t cell[kPoussRows][kPoussColumns] = {};
    int32_t gapColumn = kPoussGapColumn;
    int32_t gapRow = kPoussGapRow;
    PoussTile tile[kPoussTiles];
};

// The arrow keys as the run reads them.
struct PoussKeys {
    bool right = false, left = false, up = false, down = false;
};

// The gap at its start and the tiles dealt with `random` (the C library's generator in a run):
// each cell in reading order takes random() % 29 again and again until an unplaced tile comes up.
// A deal that sliding cannot put in order gets the tiles of its last two cells swapped.
void PoussDeal(PoussBoard& board, int (*random)());
// True when sliding can bring the tiles in order from the board (gap anywhere).
bool PoussSolvable(const PoussBoard& board);
// True while some tile still has steps to go.
bool PoussMoving(const PoussBoard& board);
bool PoussTileMoving(const PoussTile& tile);
// The first key that is down and has a tile to slide starts that tile towards the gap (cells and
// gap change at once); the tile's number, or -1 when nothing slides.
int32_t PoussSlide(PoussBoard& board, const PoussKeys& keys);
// One frame of motion for every moving tile; true when some tile has arrived.
bool PoussAdvance(PoussBoard& board);
// Cells read row by row, (5, 4) skipped, hold 0, 1 ... 28.
bool PoussSolved(const PoussBoard& board);

// The board of the run in progress (what the screen shows), or null outside a run.
const PoussBoard* PoussShownBoard();

}  // namespace puzzles
