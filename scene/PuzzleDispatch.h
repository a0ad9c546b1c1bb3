// Runs a puzzle or mini-game by number on behalf of a scene or of the panel's menu.
#pragma once

#include <cstdint>

// The context of the last module run (for tests).
struct PuzzleContext;
struct PuzzleModule;

// 1 = solved; anything else = not solved.
int32_t RunPuzzle(int32_t number);
int32_t PuzzleDispatch(int32_t number);
const PuzzleContext* PuzzleGetContext();
// True when a module runs under the number (an override included); a number without one
// answers "solved" at once.
bool PuzzleHasModule(int32_t number);
// Runs another module under a puzzle number (1 to 20; 101 and 102 stand for puzzle 4's
// second modules Puzzle1 and Puzzle2); null restores the table's module. For tests and tools.
void PuzzleOverride(int32_t number, const PuzzleModule* module);
