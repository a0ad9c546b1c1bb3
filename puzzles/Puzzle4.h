// The ball-throwing stall (puzzle 6): figures rise behind three rows of scenery; three net hits
// on guards win, the heroes are to be spared, nine balls. Its rules, apart from the loop, and
// what the screen shows, for tests and the player.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

// Rows, back to front.
constexpr int32_t kBallFar = 0;
constexpr int32_t kBallMiddle = 1;
constexpr int32_t kBallNear = 2;
constexpr int32_t kBallRows = 3;
constexpr int32_t kBallMaxSlots = 4;

struct BallSlot {
    int32_t x;      // left edge of the hit span, game coordinates
    int32_t width;  // a position p is in the span when x < p < x + width
    int32_t frame;  // the figure sprites' frame for this slot
};
extern const int32_t kBallRowSlots[kBallRows];
extern const BallSlot kBallSlots[kBallRows][kBallMaxSlots];
extern const int32_t kBallStayBase[kBallRows];
bool BallInSpan(int32_t row, int32_t slot, int32_t x);

// What a row shows: the guard, or one of the two heroes.
constexpr int32_t kBallGuard = 0;
constexpr int32_t kBallSecondHero = 1;  // brok
constexpr int32_t kBallFirstHero = 2;   // tobrin

constexpr int32_t kBallInHand = 185;  // ball y while it lies in the hand
constexpr int32_t kBallHandRight = 290;
constexpr int32_t kBallStepMs = 30;

struct BallGame {
    // 0 hidden, 1..8 rising, 9..15 sinking, above 15 fully up.
    int32_t counter[kBallRows][kBallMaxSlots] = {};
    int32_t figure[kBallRows] = {kBallFirstHero, kBallFirstHero, kBallFirstHero};
    int32_t handX = 0;
    int32_t ballX = 0;
    int32_t ballY = kBallInHand;
    int32_t ballFrame = 0;
    int32_t balls = 9;  // -1 ends the game
    int32_t hits = 0;
    int32_t lines[3] = {};  // by figure kind: how often each hero was hit
};

// The start of a game: the hand somewhere in the middle (the C library's rand).
BallGame BallGameStart();

struct BallKeys {
    bool left = false, right = false, space = false;
};
// One 30 ms step of the stall, with the keys as they are; the sounds it plays are collected.
void BallStep(BallGame& game, const BallKeys& keys, SoundList* sounds);
bool BallGameOver(const BallGame& game);

// How a figure stands, as its height on screen tells.
enum class BallLook { Hidden, Rising, Up, Sinking };
BallLook BallLookOf(int32_t counter);

// ---- what the running stall shows
enum class BallScreen { None, Title, Play, End };
BallScreen Puzzle4Screen();
// The game on screen (null outside the play).
const BallGame* Puzzle4Shown();

}  // namespace puzzles
