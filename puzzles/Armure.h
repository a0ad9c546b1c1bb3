// The armour (puzzle 14): seventeen pieces carried one at a time from the tray at the bottom of
// the screen onto their places on the armour. What the screen shows, for tests and players.
#pragma once

#include <cstdint>

namespace puzzles {

constexpr int32_t kArmurePieceCount = 17;
// A piece dropped at fewer pixels than this from its place stays there.
constexpr int32_t kArmureDropDistance = 20;
// With nothing held, presses above this row do nothing (the tray lies below it).
constexpr int32_t kArmureTrayTop = 400;

// A piece's frame in "armure.spr" and where it is drawn: its place and its tray spot.
struct ArmurePlace {
    int32_t frame;
    int32_t targetX, targetY;
    int32_t trayX, trayY;
};
extern const ArmurePlace kArmurePlaces[kArmurePieceCount];

enum ArmurePieceState : int32_t { kPieceInTray = 0, kPieceHeld = 1, kPieceInPlace = 2 };

// The pieces' states outlive a run: a new start finds the pieces placed before still in place.
int32_t ArmureState(int32_t piece);
// Every piece back in the tray, as at program start.
void ArmureForget();
bool ArmureAllPlaced();
// The held piece, -1 when the hand is empty; meaningful while the puzzle runs.
int32_t ArmureHeld();
// The piece a press at (x, y) with an empty hand would take up, judged by the pieces' visible
// pixels in the tray; -1 for none. Only while the module is loaded.
int32_t ArmurePieceUnder(int32_t x, int32_t y);
// The rectangle the piece's frame covers in the tray (bounds included); false when the
// sprite has no such frame or the module is not loaded.
bool ArmureTrayFrame(int32_t piece, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// Whether a piece dropped with the pointer at (x, y) stays on its place.
bool ArmureDropsInPlace(int32_t piece, int32_t x, int32_t y);

}  // namespace puzzles
