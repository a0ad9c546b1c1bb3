// What the puzzle modules Puzzle0 to Puzzle13 share: loading their sprite and sound files from
// their folder below the puzzles root, the paced frame loop, drawing a frame and the clean-up.
#pragma once

#include <cstdint>

#include "base/GameState.h"
#include "platform/MyMouse.h"
#include "puzzles/Puzzles.h"

namespace puzzles {

constexpr int32_t kMaxModuleSprites = 16;
constexpr int32_t kMaxModuleSounds = 16;

// A loaded module: its pixel format and the files it holds.
struct ModuleFiles {
    int32_t format = 0;  // 565 or 1555
    uint8_t* sprites[kMaxModuleSprites] = {};
    int32_t spriteCount = 0;
    int32_t soundCount = 0;  // sound slots 1 .. soundCount were filled
};

// Init's common part: starts `files` empty, then pixel depth, shade tables, each sprite
// "<root>\<module>\<name>.spr" and each sound "<root>\<module>\<name>.wav" into slots 1, 2,
// 3 ... in order. 0, or 3 after recording "File open Failure." with "version 1.01" at the first
// file that fails (3 without a record for an unsupported depth). Files already loaded stay for
// ModuleRelease.
int32_t ModuleLoad(ModuleFiles& files, const char* module, const char* const* sprites,
                   int32_t spriteCount, const char* const* sounds, int32_t soundCount);
// Close's common part: frees the sprites, stops channels 0 to 7, frees the module's slots.
void ModuleRelease(ModuleFiles& files);

// The step clock of a run: a step is due when `length` ms have passed since the last one
// (unsigned difference, so a start time in the future also passes).
class StepClock {
  public:
    explicit StepClock(uint32_t lengthMs);
    // Pumps the window's messages and answers whether a step is due (and starts it).
    bool Due();

  private:
    uint32_t length_;
    uint32_t last_;
};

// Tracks the buttons between steps: true once per press of either button.
class PressTracker {
  public:
    bool NewPress(int32_t buttonsDown);

  private:
    bool wasDown_ = false;
};

// Locks the back surface and sets the blitter's pitch; 0 or the screen's status.
int32_t FrameBegin(uint16_t** surface);
// Releases and flips; 0 or the screen's status.
int32_t FrameEnd();
// One frame: FrameBegin, `paint` (surface) drawing back to front when the lock gave a surface,
// FrameEnd; 0 or the screen's status.
template <class PaintFn>
int32_t DrawFrame(PaintFn paint) {
    uint16_t* surface = nullptr;
    int32_t status = FrameBegin(&surface);
    if (status != 0) return status;
    if (surface != nullptr) paint(surface);
    return FrameEnd();
}
// Keeps the last frame on screen for `ms` milliseconds, pumping messages.
void HoldFrame(uint32_t ms);
bool EscapeDown();

// Which module is running (its puzzle number, 0 when none), for the walkthrough's input.
int32_t RunningPuzzle();
void SetRunningPuzzle(int32_t number);

struct Box {
    int32_t left, right, top, bottom;  // bounds included
    bool Holds(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// The puzzles' hit boxes, for tests and the walkthrough.
constexpr int32_t kKeyCount = 9;
extern const Box kPuzzle8Keys[kKeyCount];
constexpr int32_t kWheelPlaces = 12;  // axles 1..6, then trays 6 down to 1
extern const Box kPuzzle12Places[kWheelPlaces];
// The frame of wheel w (column w - 1) drawn on axle a (row a - 1).
extern const int32_t kPuzzle12WheelFrame[6][6];
constexpr int32_t kPieceSpots = 16;
extern const Box kPuzzle13Spots[kPieceSpots];
// Tray place t (1..16) of the pieces board.
Box Puzzle13TrayBox(int32_t t);

// ---- the puzzles' rules, apart from their loops (sounds are collected for the caller to play)
struct SoundList {
    int32_t slot[40] = {};
    int32_t count = 0;
    void Play(int32_t s) {
        if (count < 40) slot[count++] = s;
    }
};

// Key grid: a press inverts every key whose box holds the point.
struct KeyGrid {
    bool on[kKeyCount] = {};
};
void KeyGridPress(KeyGrid& grid, int32_t x, int32_t y, SoundList* sounds);
bool KeyGridSolved(const KeyGrid& grid);

// Wheels: place 0..5 are the axles 1..6, places 6..11 the tray places 6 down to 1.
struct WheelBoard {
    int32_t place[kWheelPlaces] = {};  // wheel 1..6 or 0
    int32_t hand = 0;
};
WheelBoard WheelBoardStart();
// Tray number (1..6) of place index 6..11.
int32_t WheelTrayNumber(int32_t place);
void WheelPress(WheelBoard& board, int32_t x, int32_t y, SoundList* sounds);
bool WheelsAllPlaced(const WheelBoard& board);
bool WheelsSolved(const WheelBoard& board);

// Pieces: spots and tray places numbered 1..16 (index 0 unused).
struct PieceBoard {
    int32_t spot[kPieceSpots + 1] = {};
    int32_t tray[kPieceSpots + 1] = {};
    int32_t hand = 0;
};
PieceBoard PieceBoardStart();
void PiecePress(PieceBoard& board, int32_t x, int32_t y, SoundList* sounds);
bool PiecesAllPlaced(const PieceBoard& board);
bool PiecesSolved(const PieceBoard& board);

// Plays the sounds a rule collected, in order.
void PlaySounds(const SoundList& sounds);

// A new press of either button hands the pointer to the rule `press` (state, x, y, sounds) and
// plays what it collected.
template <class State, class PressFn>
void PressAtPointer(PressTracker& tracker, State& state, PressFn press) {
    if (!tracker.NewPress(g_game.leftDown)) return;
    SoundList sounds;
    press(state, g_game.pointerX, g_game.pointerY, &sounds);
    PlaySounds(sounds);
}

// The start of a run: the pointer in the middle of the screen, the module marked as running.
void RunBegin(int32_t number);

// The run of a board filled one press at a time (wheels, pieces): Escape leaves with result 0;
// once every place is taken the last frame stays 3 s and the result is 1 when the board is right.
template <class Board, class DrawFn, class PressFn, class FullFn, class SolvedFn>
int32_t RunFillingBoard(PuzzleContext* ctx, int32_t number, Board board, DrawFn draw, PressFn press,
                        FullFn full, SolvedFn solved) {
    RunBegin(number);
    int32_t status = draw(board);
    StepClock clock(20);
    PressTracker tracker;
    while (status == 0) {
        if (!clock.Due()) continue;
        MouseUpdateFree();
        if (EscapeDown()) {
            ctx->done = 1;
            ctx->result = 0;
            break;
        }
        PressAtPointer(tracker, board, press);
        status = draw(board);
        if (status != 0) break;
        if (full(board)) {
            ctx->done = 1;
            ctx->result = solved(board) ? 1 : 0;
            HoldFrame(3000);
            break;
        }
    }
    SetRunningPuzzle(0);
    return status;
}

}  // namespace puzzles
