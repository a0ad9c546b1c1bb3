// The bout of the left fighter (puzzle 4 after a choice of 0): two places before the knight, the
// fighter shown on the way between them.
#include <iterator>

#include "puzzles/FightModule.h"

using namespace puzzles;

namespace {

enum { kDecor, kAnim1, kAnim2, kR4, kKor4, kKobrok, kChiffre, kArcade, kTransi, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"decor",  "anim1",   "anim2",  "r4",    "kor4",
                                            "kobrok", "chiffre", "arcade", "transi"};
const char* const kSounds[] = {"jo019", "jo020", "S015e", "S015f",
                               "S015a", "S015b", "S015c", "S015d"};
const BoutSprites kLayout = {kDecor, {kAnim1, kAnim2, -1}, kR4, kKor4, kKobrok, kChiffre, kArcade,
                             kTransi};

ModuleFiles g_files;

}  // namespace

int32_t Puzzle1Init(PuzzleContext*) {
    return FightBoutLoad(g_files, "Puzzle1", kSprites, kSpriteCount, kSounds,
                         int32_t(std::size(kSounds)));
}

int32_t Puzzle1Run(PuzzleContext* ctx) {
    return FightBoutRun(ctx, kFightBout1, g_files, kLayout);
}

int32_t Puzzle1Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
