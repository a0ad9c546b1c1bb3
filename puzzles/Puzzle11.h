// The spitting game (puzzle 10): a vase slides to and fro; a click on the hero spits at it, and
// five hits fill it.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kVaseRow = 220;       // the vase is drawn at (vase x, kVaseRow)
constexpr int32_t kVaseLeftTurn = 240;  // a step beyond these turns the vase round
constexpr int32_t kVaseRightTurn = 440;
// A spit that arrives with the vase strictly between these columns hits.
constexpr int32_t kVaseHitLeft = 388;
constexpr int32_t kVaseHitRight = 402;
constexpr int32_t kSpitArrives = 8;  // the phase of a spit reaching the vase's row
constexpr int32_t kSpitHitsToWin = 5;
// Where a press starts a spit (the hero), bounds included.
constexpr Box kSpitPressBox = {161, 344, 290, 390};

struct SpitGame {
    int32_t vaseX = 340;
    int32_t vaseSpeed = 4;
    int32_t phase = 0;  // 0 ready, 1 to 8 a spit in flight
    int32_t phaseCounter = 3;
    int32_t hits = 0;
    int32_t clicks = 0;
    bool talkPending = false;  // the answer to the fifth spit's line is due
    bool solved = false;
};

// What a step asks of the sound channels besides the effects collected in `sounds`.
struct SpitStepEffects {
    bool startTalk = false;  // the first spoken line goes on channel 3...
    int32_t talkAt = 0;      // ...after the first talkAt sounds collected
};
// One step after the mouse was read: the vase, the spit's phase, its arrival, a new press at
// (x, y).
SpitStepEffects SpitStep(SpitGame& game, bool newPress, int32_t x, int32_t y, SoundList* sounds);
// The hero's frame for a spit phase.
int32_t SpitHeroFrame(int32_t phase);

// What the screen shows of the running game (null when it is not running).
const SpitGame* Puzzle11Game();

}  // namespace puzzles
