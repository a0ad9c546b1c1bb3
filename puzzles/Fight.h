// The fight (puzzle 4): Puzzle0 shows the title and the choice of a fighter and walks the two
// opponents in; Puzzle1 (left fighter, two places) or Puzzle2 (right fighter, three places) is
// the bout against the knight. The rules of a bout, apart from its loop, and what the screen
// shows, for the tests and the player.
#pragma once

#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kFightPuzzle = 4;
constexpr int32_t kFightStrength = 50;
constexpr int32_t kFightStages = 5;    // wear stages 0..4 drawn; 5 is the knight beaten
constexpr int32_t kFightSeconds = 10;  // the bout is lost when they have passed
constexpr int32_t kFightMaxPlaces = 3;

// One bout's own rules: its places and the damage of a blow by place and wear stage.
struct FightRules {
    const char* module;
    int32_t places;
    int32_t damage[kFightMaxPlaces][kFightStages];
};
extern const FightRules kFightBout1;  // Puzzle1
extern const FightRules kFightBout2;  // Puzzle2

struct FightBout {
    int32_t strength = kFightStrength;
    int32_t stage = 0;
    int32_t gauge = 0;
    int32_t place = 0;
    int32_t seconds = 0;
    int32_t punches = 0;
};

// Space pressed: one more punch, with the fighter's cries on the 2nd and 8th and the swing.
void FightPunch(FightBout& bout, SoundList* sounds);
// The punch lands: the knight's strength, stage and the fighter's gauge, with the gauge's sounds.
void FightLand(FightBout& bout, const FightRules& rules, SoundList* sounds);
inline bool FightWon(const FightBout& bout) {
    return bout.stage >= kFightStages;
}

// ---- what the screen shows now
enum class FightScreen { None, Title, Choice, WalkIn, Bout };

struct FightView {
    FightScreen screen = FightScreen::None;
    // Puzzle0
    int32_t choice = 0;                             // 0 left fighter, 1 right fighter
    int32_t blink = 0;                              // the choice cursor's frame
    int32_t knightFrame = 0;                        // the title's knight
    int32_t walkA = -50, walkB = -50, walkC = 320;  // walk-in offsets
    // the bout
    const FightRules* rules = nullptr;
    FightBout bout;
    int32_t punchFrame = -1;  // -1: standing
    bool stepping = false;    // between two places
};
const FightView& FightGetView();

}  // namespace puzzles
