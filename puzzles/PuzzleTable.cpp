// The modules by puzzle number, for the dispatcher.
#include "puzzles/Puzzles.h"

namespace {

// A module is listed with VL_MODULE once its sources are in the tree; VL_NO_MODULE keeps the
// number answering "solved" at once, like the numbers that never had a module.
#define VL_MODULE(Name) \
    { #Name, Name##Init, Name##Run, Name##Close }
#define VL_NO_MODULE(Name) \
    { #Name, nullptr, nullptr, nullptr }

const PuzzleModule kPuzzleTable[21] = {
    VL_NO_MODULE(none),   // 0: not a puzzle
    VL_MODULE(Puzzle8),   // 1: key grid
    VL_MODULE(Laby),      // 2: labyrinth
    VL_MODULE(Puzzle13),  // 3
    VL_MODULE(Puzzle0),   // 4: then Puzzle1 or Puzzle2
    VL_MODULE(Pouss),     // 5: pushing puzzle
    VL_MODULE(Puzzle4),   // 6
    VL_MODULE(Puzzle6),   // 7
    VL_MODULE(Puzzle7),   // 8
    VL_MODULE(Invaders),  // 9
    VL_MODULE(Puzzle11),  // 10
    VL_NO_MODULE(none),   // 11: no module
    VL_MODULE(Puzzle12),  // 12
    VL_NO_MODULE(none),   // 13: no module
    VL_MODULE(Armure),    // 14: armour
    VL_MODULE(Puzzle5),   // 15
    VL_MODULE(Puzzle9),   // 16
    VL_MODULE(Puzzle3),   // 17
    VL_MODULE(Memo),      // 18: memory game
    VL_MODULE(Kong),      // 19: arcade game
    VL_MODULE(Puzwarp),   // 20: warp puzzle
};

const PuzzleModule kFightSecond[2] = {
    VL_MODULE(Puzzle1),
    VL_MODULE(Puzzle2),
};

#undef VL_MODULE
#undef VL_NO_MODULE

}  // namespace

const PuzzleModule* PuzzleModuleTable() {
    return kPuzzleTable;
}

const PuzzleModule* PuzzleFightSecondModules() {
    return kFightSecond;
}
