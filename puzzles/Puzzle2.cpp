// The bout of the right fighter (puzzle 4 after a choice of 1): three places before the knight,
// one step a press of an arrow.
#include <iterator>

#include "puzzles/FightModule.h"

using namespace puzzles;

namespace {

enum { kDecor, kAnim1, kAnim2, kR4, kKor4, kKobrok, kChiffre, kArcade, kAnim3, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"decor",  "anim1",   "anim2",  "r4",   "kor4",
                                            "kobrok", "chiffre", "arcade", "anim3"};
const char* const kSounds[] = {"Go035", "Go036", "S015e", "S015f",
                               "S015g", "S015h", "S015i", "S015j"};
const BoutSprites kLayout = {
    kDecor, {kAnim1, kAnim2, kAnim3}, kR4, kKor4, kKobrok, kChiffre, kArcade, -1};

ModuleFiles g_files;

}  // namespace

int32_t Puzzle2Init(PuzzleContext*) {
    return FightBoutLoad(g_files, "Puzzle2", kSprites, kSpriteCount, kSounds,
                         int32_t(std::size(kSounds)));
}

int32_t Puzzle2Run(PuzzleContext* ctx) {
    return FightBoutRun(ctx, kFightBout2, g_files, kLayout);
}

int32_t Puzzle2Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
