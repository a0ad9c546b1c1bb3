// The pieces board (puzzle 3): sixteen pieces carried from the tray on the left to sixteen
// spots; the puzzle ends when every spot is filled, solved when each holds its own piece.
#include <iterator>

#include "base/GameState.h"
#include "puzzles/PuzzleModule.h"
#include "sprites/Sprite.h"

namespace puzzles {

// Moves piece numbers between the hand, the tray and the spots, with 0 for empty; a move never
// copies a piece. PiecePress changes the board, Draw shows it, and two tests tell a full board
// from a right one; RunFillingBoard receives them all as arguments. Boxes are given as left,
// right, top, bottom, and this array counts from 0 while spots and tray places count from 1.
const Box kPuzzle13Spots[kPieceSpots] = {
    {488, 538, 386, 436}, {497, 547, 314, 364}, {375, 425, 352, 402}, {367, 417, 298, 348},
    {430, 480, 266, 316}, {424, 474, 194, 244}, {553, 603, 293, 343}, {527, 577, 171, 221},
    {342, 392, 212, 262}, {541, 591, 70, 120},  {516, 566, 21, 71},   {408, 458, 147, 197},
    {410, 460, 93, 143},  {470, 520, 60, 110},  {351, 401, 47, 97},   {357, 407, 135, 185},
};

// Rows 30 (t - 1) to 30 t: neighbouring places share their boundary row, as place 1 covers
// rows 0 to 30.
Box Puzzle13TrayBox(int32_t t) {
    return Box{0, 60, 30 * (t - 1), 30 * t};
}

PieceBoard PieceBoardStart() {
    PieceBoard b;
    for (int32_t t = 1; t <= kPieceSpots; ++t) b.tray[t] = t;
    return b;
}

// The first spot holding the point is handled, then every tray place holding it, 16 down to 1.
void PiecePress(PieceBoard& b, int32_t x, int32_t y, SoundList* sounds) {
    // A full hand over a filled spot changes nothing, unlike the tray, which swaps. No spot
    // reaches left of column 342 and the tray ends at 60, so one press never acts on both.
    for (int32_t k = 1; k <= kPieceSpots; ++k) {
        if (!kPuzzle13Spots[k - 1].Holds(x, y)) continue;
        if (b.hand == 0 && b.spot[k] != 0) {
            b.hand = b.spot[k];
            b.spot[k] = 0;
            sounds->Play(3);
        } else if (b.hand != 0 && b.spot[k] == 0) {
            b.spot[k] = b.hand;
            sounds->Play(b.hand == k ? 2 : 1);
            b.hand = 0;
        }
        break;
    }
    // With an empty hand and the starting tray, a press on row 30 visits place 2, taking piece 2,
    // then place 1, where it swaps: the hand ends with piece 1, piece 2 lies on place 1 and place
    // 2 is empty.
    for (int32_t t = kPieceSpots; t >= 1; --t) {
        if (!Puzzle13TrayBox(t).Holds(x, y)) continue;
        if (b.hand == 0 && b.tray[t] != 0) {
            b.hand = b.tray[t];
            b.tray[t] = 0;
            sounds->Play(3);
        } else if (b.hand != 0) {
            int32_t held = b.hand;
            b.hand = b.tray[t];
            b.tray[t] = held;
            sounds->Play(3);
        }
    }
}

bool PiecesAllPlaced(const PieceBoard& b) {
    // Sixteen filled spots use up all sixteen pieces, so the hand and the tray are then empty.
    for (int32_t k = 1; k <= kPieceSpots; ++k) {
        if (b.spot[k] == 0) return false;
    }
    return true;
}

bool PiecesSolved(const PieceBoard& b) {
    for (int32_t k = 1; k <= kPieceSpots; ++k) {
        if (b.spot[k] != k) return false;
    }
    return true;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kPiece, kPointeur, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond", "piece", "pointeur"};
const char* const kSounds[] = {"S155a", "S155b", "S155c"};

ModuleFiles g_files;

int32_t Draw(const PieceBoard& b) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t k = 1; k <= kPieceSpots; ++k) {
            int32_t p = b.spot[k];
            // A piece on its own spot is drawn at (0, 0) from its own frame; a wrong one is drawn
            // as its pointer frame at the middle of the 50-pixel box.
            if (p == k) {
                SprDraw(g_files.sprites[kPiece], surface, 0, 0, k - 1, f);
            } else if (p != 0) {
                const Box& box = kPuzzle13Spots[k - 1];
                SprDraw(g_files.sprites[kPointeur], surface, box.left + 25, box.top + 25, p, f);
            }
        }
        for (int32_t t = 1; t <= kPieceSpots; ++t) {
            if (b.tray[t] != 0) {
                SprDraw(g_files.sprites[kPointeur], surface, 30, 15 + 30 * (t - 1), b.tray[t], f);
            }
        }
        SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, b.hand, f);
    });
}

}  // namespace

int32_t Puzzle13Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle13", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle13Run(PuzzleContext* ctx) {
    return RunFillingBoard(ctx, 3, PieceBoardStart(), Draw, PiecePress, PiecesAllPlaced,
                           PiecesSolved);
}

int32_t Puzzle13Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
