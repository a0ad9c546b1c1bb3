// The puzzle players: for each puzzle, a player that wins it by real input (keys and mouse
// through the input script), reading the module's state each frame as a person reads the
// screen, never setting a result. The walkthrough's "solve-puzzle N" and `--autoplay` use them.
#pragma once

#include <cstdint>
#include <memory>

#include "media/InputScript.h"

namespace levels {

class PuzzlePlayer {
  public:
    virtual ~PuzzlePlayer() = default;
    // Called once a frame (after each present) while the puzzle's module runs
    // (puzzles::RunningPuzzle() is its number). Emits input through `ctx` only.
    virtual void Frame(vl::media::ScriptContext& ctx) = 0;
};

using PuzzlePlayerMaker = std::unique_ptr<PuzzlePlayer> (*)();

// A new player for the puzzle number (1 to 20), or null when it has none.
std::unique_ptr<PuzzlePlayer> MakePuzzlePlayer(int32_t number);

// ---- input helpers for players

// Moves the game's pointer towards game pixel (x, y) by relative motion, one motion in flight at
// a time (the next is sent once the game has read the last). True once the pointer is there.
bool PlayerPointerTo(vl::media::ScriptContext& ctx, int32_t x, int32_t y);

// One click at a point, step by step: the button up, the pointer there, the button down until
// the game has seen it (g_game.leftDown or rightDown), then up. Call Step every frame.
class PlayerClick {
  public:
    // True in the frame the click is complete (the button released after the game saw it).
    bool Step(vl::media::ScriptContext& ctx, int32_t x, int32_t y, int button = 0);
    bool Busy() const { return phase_ != 0; }
    void Reset() { phase_ = 0; }

  private:
    int32_t phase_ = 0;
};

// A key pressed until the game has seen it down, then released. Call Step every frame.
class PlayerKey {
  public:
    // True in the frame the press is complete.
    bool Step(vl::media::ScriptContext& ctx, uint8_t scanCode);
    void Reset() { phase_ = 0; }

  private:
    int32_t phase_ = 0;
};

// Keys a player holds down: a change is sent once, and the frame each key last went up is kept
// (a module that acts on a press wants to have seen the key up first).
class PlayerHeldKeys {
  public:
    void Set(vl::media::ScriptContext& ctx, uint8_t scanCode, bool down);
    bool Down(uint8_t scanCode) const { return down_[scanCode]; }
    uint64_t UpAt(uint8_t scanCode) const { return upAt_[scanCode]; }

  private:
    bool down_[256] = {};
    uint64_t upAt_[256] = {};
};

// The makers, one a puzzle that has a player (each in its own source, Player<Module>.cpp).
std::unique_ptr<PuzzlePlayer> MakeClickListPlayer(int32_t number);  // 1, 3 and 12
std::unique_ptr<PuzzlePlayer> MakeFightPlayer(int32_t choice);      // 4, by the fighter chosen
std::unique_ptr<PuzzlePlayer> MakePoussPlayer();                    // 5
std::unique_ptr<PuzzlePlayer> MakePuzzle6Player();                  // 7
std::unique_ptr<PuzzlePlayer> MakeLabyPlayer();                     // 2
std::unique_ptr<PuzzlePlayer> MakeBookshelfPlayer();                // 8
std::unique_ptr<PuzzlePlayer> MakeInvadersPlayer();                 // 9
std::unique_ptr<PuzzlePlayer> MakeSpitPlayer();                     // 10
std::unique_ptr<PuzzlePlayer> MakePuzzle4Player();                  // 6
std::unique_ptr<PuzzlePlayer> MakeMemoPlayer();                     // 18
std::unique_ptr<PuzzlePlayer> MakeArmurePlayer();                   // 14
std::unique_ptr<PuzzlePlayer> MakeBowlingPlayer();                  // 15
std::unique_ptr<PuzzlePlayer> MakeKongPlayer();                     // 19
std::unique_ptr<PuzzlePlayer> MakeFiguresPlayer();                  // 16
std::unique_ptr<PuzzlePlayer> MakeSandPlayer();                     // 17
std::unique_ptr<PuzzlePlayer> MakeGalleryPlayer();                  // 20

}  // namespace levels
