// What the fight's three modules share: the screen's state they keep up to date, and the bout's
// loading and loop, which Puzzle1 and Puzzle2 run with their own files and rules.
#pragma once

#include <cstdint>

#include "puzzles/Fight.h"
#include "puzzles/PuzzleModule.h"

namespace puzzles {

// The one writable copy of what FightGetView shows; only the fight's modules change it.
FightView& FightViewState();

// Where the cabinet's screen lies; every picture of the game is drawn inside it.
constexpr int32_t kFightScreenLeft = 156, kFightScreenTop = 92;
constexpr int32_t kFightScreenRight = 476, kFightScreenBottom = 332;  // excluded

// The sprites of a bout by their index in the module's load order; -1 for none.
struct BoutSprites {
    int32_t decor, fighter[kFightMaxPlaces], gauge, knight, kobrok, chiffre, arcade, transi;
};

// Init of a bout: the module's sprites and sounds from its folder, then the music "zic" of
// Puzzle0's folder into the next slot. 0 or 3, as ModuleLoad.
int32_t FightBoutLoad(ModuleFiles& files, const char* module, const char* const* sprites,
                      int32_t spriteCount, const char* const* sounds, int32_t soundCount);
// Run of a bout; 0 or the screen's status.
int32_t FightBoutRun(PuzzleContext* ctx, const FightRules& rules, const ModuleFiles& files,
                     const BoutSprites& layout);

}  // namespace puzzles
