// The arcade game (puzzle 19): four floors, six ladders, straw bales, three bonus items, six
// beams to knock out and a knight at the top throwing straw. What a person sees on the screen
// is readable here; only the module itself changes it.
#pragma once

#include <cstdint>

#include "arcade/KongUti.h"

namespace kong {

// Floors by the row of the feet.
constexpr int32_t kFloorRow[5] = {0, 335, 295, 255, 215};

// Object types.
constexpr int32_t kTypeBale = 1;
constexpr int32_t kTypeBeam = 2;
constexpr int32_t kTypeBonus = 3;
constexpr int32_t kTypeStraw = 4;

// Hero states.
constexpr int32_t kHeroOnFloor = 3;
constexpr int32_t kHeroJumpLeft = 4;
constexpr int32_t kHeroJumpRight = 5;
constexpr int32_t kHeroClimbing = 8;
constexpr int32_t kHeroHit = 11;
constexpr int32_t kKnightFalling = 9;
constexpr int32_t kBonusVanishing = 10;

// The hero's start and the ladder marks, unshifted engine places; the bales, shifted by the
// creation origin.
constexpr int32_t kOriginX = 190, kOriginY = 115;
constexpr int32_t kHeroStartX = 216, kHeroStartY = 312;
constexpr int32_t kLadderMarks[6][2] = {{242, 302}, {390, 302}, {223, 262},
                                        {407, 262}, {274, 222}, {359, 222}};
constexpr int32_t kBales[7][2] = {{120, 91}, {146, 122}, {143, 131}, {50, 130},
                                  {86, 170}, {193, 170}, {109, 210}};
constexpr int32_t kMarkWidth = 10, kMarkHeight = 35;
constexpr int32_t kStrawFreeRow = 326;
constexpr int32_t kStrawLeftTurn = 236, kStrawRightTurn = 387;

struct Schedule {
    int32_t delay, dx, dy;
};
constexpr Schedule kSchedule[10] = {{18, 0, 1}, {14, -1, 1}, {19, 2, 2}, {25, -1, 2}, {20, -2, 2},
                                    {30, 1, 2}, {15, 0, 1},  {23, 1, 2}, {28, 2, 2},  {20, -1, 1}};
constexpr int32_t kJumpDy[7] = {-10, -6, -4, -1, 5, 6, 10};

// The pictures in load order (each name + ".TGA"); the ladder mark's record follows them.
enum Picture : int32_t {
    kArcade,
    kTobr1,
    kTobr2,
    kTobr3,
    kDecor1,
    kDecor2,
    kFaux1a,
    kFaux1b,
    kFaux1c,
    kFaux2a,
    kFaux2b,
    kFaux2c,
    kFaux3a,
    kFaux3b,
    kFaux3c,
    kPolde1,
    kPolde1b,
    kPolde2,
    kPolde2b,
    kPolde3,
    kPolde3b,
    kOuille1,
    kOuille1b,
    kOuille2,
    kOuille2b,
    kOuille3,
    kOuille3b,
    kOuille4,
    kOuille4b,
    kPaille1,
    kPaille2,
    kPaille3,
    kPoutre1,
    kPoutre6 = kPoutre1 + 5,
    kBrok1,
    kBrok2,
    kBrok3,
    kChute1,
    kVie1,
    kVie2,
    kVie3,
    kScorefix,
    kChiffre01,
    kChiffre10 = kChiffre01 + 9,
    kPictureCount
};
extern const char* const kPictureNames[kPictureCount];
constexpr int32_t kSoundCount = 8;
extern const char* const kSoundNames[kSoundCount];

// Floor (1 to 4) of a feet row, 0 for none.
int32_t FloorOf(int32_t feetRow);
// Where the walk is refused: x at or below Left, at or above Right.
int32_t WalkLimitLeft(int32_t floor);
int32_t WalkLimitRight(int32_t floor);

// The state of a game (score and bonus live on from one game to the next).
struct KongState {
    int32_t score = 0;
    int32_t bonus = 0;
    int32_t lives = 3;
    int32_t beamsLeft = 6;
    int32_t gameOverCountdown = 0;
    int32_t fallCountdown = 0;
    int32_t winCountdown = 0;
    int32_t result = 0;  // 0 running, 1 won, 2 lost
    int32_t frame = 0;
    int32_t scheduleIndex = 0;
    int32_t landingRow = 0;
    int32_t devView = 0;
    int32_t devSprite = 5;
    int32_t takeOffFloor = 0;
    // Sprite indexes of the pictures and of the ladder mark.
    int32_t picture[kPictureCount] = {};
    int32_t mark = 0;
    // Objects.
    int32_t hero = -1;
    int32_t knight = -1;
    int32_t icons[3] = {-1, -1, -1};
    int32_t bales[7] = {-1, -1, -1, -1, -1, -1, -1};
    // Times each sound slot was played in this game.
    int32_t played[kSoundCount] = {};
};

const KongState& State();
// The hero's feet row.
int32_t FeetRow(int32_t object);

// The keys a step reads.
struct StepKeys {
    bool right = false, left = false, up = false, down = false, space = false;
    bool escape = false, plus = false, minus = false, star = false, f12 = false, f2 = false;
};
struct StepOutcome {
    int32_t status = 0;    // 3 after F2
    int32_t waitScan = 0;  // a developer key whose release the game waits for
};
// One step of the game after its frame: behaviours and countdowns, then (after the pointer's
// refresh in the run) the keys; Step does both.
void StepBehaviours();
StepOutcome StepInput(const StepKeys& keys);
StepOutcome Step(const StepKeys& keys);
// Draws one frame into a 640 x 480 target of `pitchBytes` per row (the background, every
// object, the scores, "GAME OVER" and the developer view), as the run draws it.
void DrawFrame(uint16_t* surface, int32_t pitchBytes);
// What follows the drawing: the game-over countdown.
void AfterDraw();

}  // namespace kong
