// The key grid (puzzle 1): nine keys to set to one pattern, the top row and the bottom-right
// key on, the others off.
#include <iterator>

#include "base/GameState.h"
#include "platform/MyMouse.h"
#include "puzzles/PuzzleModule.h"
#include "sprites/Sprite.h"

namespace puzzles {

// Toggles nine on/off keys by mouse until they match a fixed pattern. In each step Puzzle8Run
// feeds a new press to KeyGridPress, asks KeyGridSolved, draws the grid and only then decides
// whether to stop. The grid is local to the run, so nothing carries over to the next one, while
// g_files must be loaded by Puzzle8Init first and is released by Puzzle8Close.
const Box kPuzzle8Keys[kKeyCount] = {
    {275, 315, 144, 189}, {346, 386, 142, 187}, {424, 464, 140, 185},
    {275, 315, 211, 256}, {346, 386, 210, 255}, {424, 464, 210, 255},
    {275, 315, 287, 332}, {346, 386, 288, 333}, {424, 464, 289, 334},
};

// The boxes do not overlap, so a press flips one key at most although the loop runs on.
void KeyGridPress(KeyGrid& grid, int32_t x, int32_t y, SoundList* sounds) {
    for (int32_t i = 0; i < kKeyCount; ++i) {
        if (!kPuzzle8Keys[i].Holds(x, y)) continue;
        sounds->Play(1);
        grid.on[i] = !grid.on[i];
    }
}

// The whole pattern must match, so a key wrongly on fails just as one wrongly off does.
bool KeyGridSolved(const KeyGrid& grid) {
    static const bool kPattern[kKeyCount] = {true,  true,  true,  false, false,
                                             false, false, false, true};
    for (int32_t i = 0; i < kKeyCount; ++i) {
        if (grid.on[i] != kPattern[i]) return false;
    }
    return true;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kClefOff, kClefOn, kPointeur, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond", "clefoff", "clefon", "pointeur"};
const char* const kSounds[] = {"S025a"};

ModuleFiles g_files;

int32_t Draw(const KeyGrid& grid) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t i = 0; i < kKeyCount; ++i) {
            // Both sprites are drawn at the origin with the key's index as the frame, so their
            // frames must follow the order of kPuzzle8Keys.
            SprDraw(g_files.sprites[grid.on[i] ? kClefOn : kClefOff], surface, 0, 0, i, f);
        }
        SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, 0, f);
    });
}

}  // namespace

int32_t Puzzle8Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle8", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle8Run(PuzzleContext* ctx) {
    KeyGrid grid;
    RunBegin(1);
    int32_t status = Draw(grid);
    StepClock clock(20);
    PressTracker tracker;
    // Unlike the filling boards, Escape is looked at only after the step's press and frame.
    while (status == 0) {
        if (!clock.Due()) continue;
        MouseUpdateFree();
        PressAtPointer(tracker, grid, KeyGridPress);
        bool solved = KeyGridSolved(grid);
        status = Draw(grid);
        if (status != 0) break;
        if (EscapeDown() || solved) {
            ctx->done = 1;
            // Solving wins when Escape is down in the same step; the finished grid is already
            // drawn before the hold.
            ctx->result = solved ? 1 : 0;
            if (solved) HoldFrame(3000);
            break;
        }
    }
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle8Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
