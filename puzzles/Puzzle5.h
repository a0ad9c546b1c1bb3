// The bowling lane (puzzle 15): the ball taken from the rack, moved sideways, aimed with a
// swinging arrow and rolled at ten pins; a frame that clears all ten wins, three frames that
// leave pins standing lose. The rules apart from the loop, and the state the screen shows.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kPinCount = 10;
enum PinState : int32_t { kPinRemoved = 0, kPinStanding = 1, kPinFallen = 2, kPinLifted = 3 };

// Where each step of play stands (Bowling::phase).
enum BowlingPhase : int32_t {
    kBowlRack = 0,      // the ball waits on the rack
    kBowlInHands = 1,   // moved sideways with the arrow keys
    kBowlAiming = 2,    // the aim arrow swings
    kBowlRolling = 3,   // the ball runs down the lane
    kBowlReturn = 5,    // the ball comes back along the return lane
    kBowlSweep = 40,    // 40 to 53: the sweeper; the frame is scored at 52
    kBowlNewPins = 60,  // 60 to 66: a new set of pins
};

constexpr int32_t kBallMinX = 425, kBallMaxX = 525;       // in the player's hands
constexpr int32_t kGutterLeft = 400, kGutterRight = 550;  // the rolling ball's bounds
constexpr int32_t kArrowMinX = 444, kArrowMaxX = 534;
constexpr int32_t kArrowY = 380;
constexpr int32_t kBallHandY = 440;  // the row of the ball in the hands and on the rack
constexpr int32_t kRackX = 336;

// A pin is struck when the ball's centre row (ball y + 17) lies in its band and the ball
// (38 pixels wide) overlaps its columns; bounds included.
struct PinTarget {
    int32_t bandTop, bandBottom, left, right;
};
extern const PinTarget kPinTargets[kPinCount];

struct Bowling {
    int32_t phase = kBowlRack;
    int32_t pins[kPinCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int32_t ballX = 0, ballY = 0;
    int32_t startX = 0;
    double speed = 0;
    float slope = 0;
    float offset = 0;
    int32_t arrowX = 0;
    int32_t arrowY = kArrowY;
    int32_t arrowStep = 0;
    int32_t ballsLeft = 2;
    int32_t misses = 0;
    int32_t won = 0;
    int32_t hitSound = 0;
    int32_t spaceLatch = 0;
    int32_t stepLength = 50;
    int32_t redraw = 1;  // 0 nothing, 1 the whole picture, 2 the ball row, 3 the arrow row
};

struct BowlingKeys {
    bool left = false, right = false, space = false;
};

// One logic step with the keys as they are now; the sounds to play, in order.
void BowlingStep(Bowling& game, const BowlingKeys& keys, SoundList* sounds);
// A standing pin struck by the ball falls and may topple others (knock-on rules, on rand).
void BowlingStrike(Bowling& game, int32_t pin);
// The pins whose targets a ball rolled from ball x `ballX` (on its row) with the arrow at
// `arrowX` passes through, as bits 1 << pin: every standing one among them falls.
int32_t BowlingPathPins(int32_t ballX, int32_t arrowX);

// The game on screen while puzzle 15 runs (null otherwise); for players and tests.
const Bowling* Puzzle5Game();

}  // namespace puzzles
