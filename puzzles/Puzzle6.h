// The four locks (puzzle 7): two keys, four locks and four lights. A key put into an empty lock
// turns and toggles that lock's lights for that key; all four lights on solves the panel. The
// locks and lights are kept for the whole program run. The rules apart from the loop, and what
// the screen shows, for tests and the puzzle's player.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kLockCount = 4;
// The locks' hot spots, lock 1 first.
extern const Box kPuzzle6Locks[kLockCount];

// Locks and lights numbered 1 to 4 (index 0 unused).
struct LockPanel {
    int32_t lock[kLockCount + 1] = {0, 1, 0, 0, 2};  // 0 empty, else the key it holds (1 or 2)
    int32_t light[kLockCount + 1] = {};              // 0 off, 1 on
};

// What a press at (x, y) does, given the key in the hand (0 none, 1 or 2).
enum class LockAction { kNone, kTake, kInsert };
struct LockPress {
    LockAction action = LockAction::kNone;
    int32_t lock = 0;  // the lock pressed, 1 to 4
};
// Taking a key empties its lock into the hand; putting one in fills the lock and empties the hand
// (the turn and its lights are LockTurn's).
LockPress LockPanelPress(LockPanel& panel, int32_t& hand, int32_t x, int32_t y);
// The lights that key `key` toggles when it turns in lock `lock`.
void LockTurn(LockPanel& panel, int32_t lock, int32_t key);
bool LockPanelSolved(const LockPanel& panel);

// The kept panel, and its state at program start again (the start-up chain calls it).
const LockPanel& Puzzle6Panel();
void Puzzle6ResetPanel();

// What a run shows beyond the panel: the key in the hand (0 none) and the lock whose key is
// turning (0 none).
int32_t Puzzle6Hand();
int32_t Puzzle6TurningLock();

}  // namespace puzzles
