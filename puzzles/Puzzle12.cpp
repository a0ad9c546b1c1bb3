// The toothed wheels (puzzle 12): six wheels carried one at a time from the tray to six axles;
// the puzzle ends when every axle holds a wheel, solved when each holds its own.
#include <iterator>

#include "base/GameState.h"
#include "puzzles/PuzzleModule.h"
#include "sprites/Sprite.h"

namespace puzzles {

// Axles 1 to 6, then the tray places 6 down to 1, in the order a press visits them.
const Box kPuzzle12Places[kWheelPlaces] = {
    {289, 345, 63, 119},  {428, 484, 23, 79},   {258, 314, 312, 368}, {350, 406, 261, 317},
    {455, 511, 275, 331}, {581, 637, 260, 316}, {240, 300, 420, 480}, {190, 250, 420, 480},
    {140, 200, 420, 480}, {90, 150, 420, 480},  {40, 100, 420, 480},  {0, 40, 420, 480},
};

const int32_t kPuzzle12WheelFrame[6][6] = {
    {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2},
    {5, 5, 3, 5, 3, 3}, {3, 3, 5, 3, 5, 4}, {4, 4, 4, 4, 4, 5},
};

namespace {
constexpr int32_t kAxles = 6;  // places 0..5
bool IsAxle(int32_t p) {
    return p < kAxles;
}
}  // namespace

int32_t WheelTrayNumber(int32_t place) {
    return kWheelPlaces - place;
}

WheelBoard WheelBoardStart() {
    WheelBoard b;
    for (int32_t p = kAxles; p < kWheelPlaces; ++p) b.place[p] = WheelTrayNumber(p);
    return b;
}

// Every place holding the point is visited in order; each sees the hand as the earlier ones
// left it.
void WheelPress(WheelBoard& b, int32_t x, int32_t y, SoundList* sounds) {
    for (int32_t p = 0; p < kWheelPlaces; ++p) {
        if (!kPuzzle12Places[p].Holds(x, y)) continue;
        if (b.hand == 0 && b.place[p] != 0) {
            b.hand = b.place[p];
            b.place[p] = 0;
            sounds->Play(3);
        } else if (b.hand != 0 && b.place[p] == 0) {
            b.place[p] = b.hand;
            sounds->Play(IsAxle(p) ? (b.hand == p + 1 ? 2 : 1) : 3);
            b.hand = 0;
        }
    }
}

bool WheelsAllPlaced(const WheelBoard& b) {
    for (int32_t a = 0; a < kAxles; ++a) {
        if (b.place[a] == 0) return false;
    }
    return true;
}

bool WheelsSolved(const WheelBoard& b) {
    for (int32_t a = 0; a < kAxles; ++a) {
        if (b.place[a] != a + 1) return false;
    }
    return true;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kRoue1, kPointeur = kRoue1 + 6, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond",  "roue1", "roue2", "roue3",
                                            "roue4", "roue5", "roue6", "pointeur"};
const char* const kSounds[] = {"S155a", "S155b", "S155c"};

ModuleFiles g_files;

int32_t Draw(const WheelBoard& b) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t a = 0; a < kAxles; ++a) {
            int32_t w = b.place[a];
            if (w != 0)
                SprDraw(g_files.sprites[kRoue1 + w - 1], surface, 0, 0,
                        kPuzzle12WheelFrame[a][w - 1], f);
        }
        for (int32_t p = kAxles; p < kWheelPlaces; ++p) {
            int32_t w = b.place[p];
            if (w != 0) {
                SprDraw(g_files.sprites[kPointeur], surface, 20 + 50 * (WheelTrayNumber(p) - 1),
                        460, w, f);
            }
        }
        SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, b.hand, f);
    });
}

}  // namespace

int32_t Puzzle12Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle12", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle12Run(PuzzleContext* ctx) {
    return RunFillingBoard(ctx, 12, WheelBoardStart(), Draw, WheelPress, WheelsAllPlaced,
                           WheelsSolved);
}

int32_t Puzzle12Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
