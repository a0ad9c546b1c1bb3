// The puzzle modules' entry points and their table, handed to the dispatcher at start-up.
// Every module has three: init and run return 0 or a failure status, close always 0 and
// must cope with a half-loaded module (it also runs after a failed init).
#pragma once

#include <cstdint>

#include "scene/PuzzleDispatch.h"  // PuzzleContext, PuzzleModule

#define VL_PUZZLE_MODULE(Name)              \
    int32_t Name##Init(PuzzleContext* ctx); \
    int32_t Name##Run(PuzzleContext* ctx);  \
    int32_t Name##Close(PuzzleContext* ctx);

VL_PUZZLE_MODULE(Puzzle0)   // 4, fight, first part
VL_PUZZLE_MODULE(Puzzle1)   // 4, after Puzzle0 gives 0
VL_PUZZLE_MODULE(Puzzle2)   // 4, after Puzzle0 gives 1
VL_PUZZLE_MODULE(Puzzle3)   // 17, sand carrying
VL_PUZZLE_MODULE(Puzzle4)   // 6, ball throwing
VL_PUZZLE_MODULE(Puzzle5)   // 15, bowling
VL_PUZZLE_MODULE(Puzzle6)   // 7, four locks
VL_PUZZLE_MODULE(Puzzle7)   // 8, bookshelf
VL_PUZZLE_MODULE(Puzzle8)   // 1, key grid
VL_PUZZLE_MODULE(Puzzle9)   // 16, six figures
VL_PUZZLE_MODULE(Puzzle11)  // 10, spitting
VL_PUZZLE_MODULE(Puzzle12)  // 12, placement (wheels)
VL_PUZZLE_MODULE(Puzzle13)  // 3, placement (pieces)
VL_PUZZLE_MODULE(Laby)      // 2, torch-lit labyrinth
VL_PUZZLE_MODULE(Pouss)     // 5, sliding tiles
VL_PUZZLE_MODULE(Invaders)  // 9, invaders
VL_PUZZLE_MODULE(Armure)    // 14, armour assembly
VL_PUZZLE_MODULE(Memo)      // 18, memory game
VL_PUZZLE_MODULE(Kong)      // 19, arcade game
VL_PUZZLE_MODULE(Puzwarp)   // 20, crossbow shooting gallery

#undef VL_PUZZLE_MODULE

// The modules by puzzle number (21 rows, 0 to 20; a row without entry points answers "solved"
// at once) and puzzle 4's second modules (Puzzle1, Puzzle2), for PuzzleSetModules.
const PuzzleModule* PuzzleModuleTable();
const PuzzleModule* PuzzleFightSecondModules();
