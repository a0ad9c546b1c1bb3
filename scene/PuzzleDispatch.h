// Runs a puzzle or mini-game by number on behalf of a scene or of the panel's menu.
#pragma once

#include <cstdint>

// What a module's entry points share with the dispatcher. Every module has three: init and run
// return 0 or a failure status, close always 0 and must cope with a half-loaded module (it also
// runs after a failed init).
struct PuzzleContext {
    int32_t done;    // cleared before each call; run sets it to 1 when it ends normally
    int32_t result;  // written by run; 1 = solved
    int32_t words[8];
};

using PuzzleEntry = int32_t (*)(PuzzleContext*);

struct PuzzleModule {
    const char* name;
    PuzzleEntry init;
    PuzzleEntry run;
    PuzzleEntry close;
};

// The modules by puzzle number (`modules`: 21 rows, 0 to 20) and puzzle 4's second modules
// (`fightSecond`: Puzzle1, Puzzle2), handed over by the program at start-up. Until then, and for
// a row without entry points, a puzzle answers "solved" at once.
void PuzzleSetModules(const PuzzleModule* modules, const PuzzleModule* fightSecond);

// 1 = solved; anything else = not solved.
int32_t RunPuzzle(int32_t number);
int32_t PuzzleDispatch(int32_t number);
// The context of the last module run (for tests).
const PuzzleContext* PuzzleGetContext();
// True when a module runs under the number (an override included); a number without one
// answers "solved" at once.
bool PuzzleHasModule(int32_t number);
// Runs another module under a puzzle number (1 to 20; 101 and 102 stand for puzzle 4's
// second modules Puzzle1 and Puzzle2); null restores the table's module. For tests and tools.
void PuzzleOverride(int32_t number, const PuzzleModule* module);
