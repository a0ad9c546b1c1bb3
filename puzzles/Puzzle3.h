// The sand-carrying game (puzzle 17): a figure carries sand from the heap at the foot of three
// walkways up to the fire at the top, four loads in all, while three pumps send jets down the
// walkways; a jet that reaches the figure ends the game.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kSandPuzzle = 17;
constexpr int32_t kSandWalkways = 3;
constexpr int32_t kSandFireOut = 5;  // the level once the fourth load is on the fire
// Positions of walkways 1, 2, 3 (index 0 unused).
constexpr int32_t kSandLength[kSandWalkways + 1] = {0, 6, 6, 8};
// By level 0 to 5: the wait of a ready pump and the time between two of its steps, in ms.
constexpr uint32_t kSandStartDelay[6] = {900, 900, 700, 500, 500, 500};
constexpr uint32_t kSandStepInterval[6] = {500, 500, 400, 300, 200, 200};
constexpr uint32_t kSandPauseMs = 150;

struct SandGame {
    int32_t position[kSandWalkways + 1] = {0, 1, 0, 0};  // 0 on the walkways it is not on
    // Negative: waiting (counts up to 0); 0: ready; 1 to n: the jet running.
    int32_t pump[kSandWalkways + 1] = {0, -4, 0, -7};
    uint32_t pumpTimer[kSandWalkways + 1] = {};
    int32_t level = 0;  // loads taken
    bool carrying = false;
    bool caught = false;
    int32_t fireFrame = 3, waterFrame = 3;
    uint32_t fireTimer = 0, waterTimer = 0;
    bool keyUp = false, keyDown = false, keyLeft = false, keyRight = false;
    int32_t redraw = 0;  // 0 nothing, 1 draw, 2 draw and pause
};

// The walkway the figure is on (1 to 3).
int32_t SandWalkway(const SandGame& g);
// The walkway position the jet of pump k with counter v is at, or 0 when it runs no jet.
int32_t SandJetPosition(int32_t k, int32_t v);
// The fire and water animations at `now`.
void SandAnimate(SandGame& g, uint32_t now);
// One step of pump k (1 to 3) at `now` when its time has come; true when its jet caught the
// figure. A pump restarting draws its new wait with rand().
bool SandPumpStep(SandGame& g, int32_t k, uint32_t now);

struct SandKeys {
    bool up = false, down = false, left = false, right = false;
};
// The walkway changes for the keys held (nothing when Up and Down are both held); sound slot 1
// for each move. True when the figure stepped into a jet.
bool SandUpDown(SandGame& g, const SandKeys& keys, SoundList* sounds);
// The moves along the walkway (nothing when Left and Right are both held). True when caught.
bool SandLeftRight(SandGame& g, const SandKeys& keys, SoundList* sounds);
bool SandCanTake(const SandGame& g);
bool SandCanThrow(const SandGame& g);

enum class SandScreen { None, Title, Play, End };
// What the screen shows during a run (the last run's end afterwards).
SandScreen Puzzle3Screen();
const SandGame& Puzzle3Game();

}  // namespace puzzles
