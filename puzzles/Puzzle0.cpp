// The fight's title (puzzle 4): the title screen, the choice of a fighter and the walk-in of
// the fighter and the knight. The result is the choice, which picks the bout that follows; 2 when
// the player leaves with Escape.
#include <iterator>

#include "base/GameState.h"
#include "platform/MyKeyb.h"
#include "puzzles/FightModule.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

using namespace puzzles;

namespace {

// Loads the title's sprites and sounds, then drives three screens from one 20 ms loop: a new press
// of space leads from title to choice and from choice to walk-in, and the walk-in ends by itself.
// Run changes the shared FightView, DrawScreen paints from it, and a non-zero drawing status ends
// the loop. Init must fill g_files before Run uses it, and Close releases it. This enum indexes
// both kSprites and the loaded sprites, so the lists must keep one order.
enum {
    kFond1,
    kFond2,
    kFond3,
    kCurseur,
    kPlayer1,
    kPlayer2,
    kBrok,
    kPerso,
    kR4,
    kArcade,
    kSpriteCount
};
const char* const kSprites[kSpriteCount] = {"fond1",   "fond2", "fond3", "curseur", "player1",
                                            "player2", "brok",  "perso", "r4",      "arcade"};
// Slots count from 1 while this array counts from 0: "S303" is slot 1 and "zic" slot 7. A name
// inserted in the middle shifts the slots after it.
const char* const kSounds[] = {"S303", "S304", "S305", "S306", "S306b", "S306c", "zic"};

// Sound slots, in the order above.
enum {
    kLeftCry = 1,
    kRightCry = 2,
    kLanding = 3,
    kKnightStep = 4,
    kChoiceMoves = 5,
    kSpacePressed = 6,
    kMusic = 7,
};

constexpr int32_t kLeaveResult = 2;
// The title's knight plays frames 0 to 4, then rests on frame 0 for 15 steps.
constexpr int32_t kKnightCycle = 20;

ModuleFiles g_files;

void Draw(uint16_t* surface, int32_t sprite, int32_t x, int32_t y, int32_t frame) {
    // An index at or past spriteCount draws nothing: kArcade is 9, so its picture appears only
    // when the count is at least 10.
    if (sprite >= g_files.spriteCount) return;
    SprDraw(g_files.sprites[sprite], surface, x, y, frame, g_files.format);
}

int32_t DrawScreen(const FightView& v) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t x = kFightScreenLeft, y = kFightScreenTop;
        switch (v.screen) {
            case FightScreen::Title:
                Draw(surface, kFond1, x, y, 0);
                Draw(surface, kBrok, 406, 322, v.knightFrame);
                break;
            case FightScreen::Choice:
                Draw(surface, kFond2, x, y, 0);
                Draw(surface, kPerso, x, y, v.choice);
                if (v.blink == 1) {
                    Draw(surface, kCurseur, v.choice == 0 ? 262 : 314, 261, 1);
                } else {
                    Draw(surface, kCurseur, v.choice == 0 ? 263 : 315, 262, 0);
                }
                break;
            case FightScreen::WalkIn:
                Draw(surface, kFond3, x, y, 0);
                if (v.choice == 1) {
                    Draw(surface, kPlayer1, x + v.walkB, 142, 0);
                } else {
                    Draw(surface, kPlayer2, x + v.walkA, 142, 0);
                }
                if (v.walkC < 320) Draw(surface, kR4, x + v.walkC, 162, 0);
                break;
            default:
                break;
        }
    });
}

// One 20 ms step of the walk-in.
void WalkStep(FightView& v) {
    // walkA is the clock of the scene for both choices, although only choice 0 is drawn with it.
    // It grows by 2 and stops once past 60, so each equality below holds on at most one step and
    // its sound plays once. The tests need even values: an odd start would step over -30 and 50.
    if (v.walkA <= 60) v.walkA += 2;
    if (v.walkB <= 30) v.walkB += 2;
    if (v.walkA == -30) SoundPlay(v.choice == 1 ? kRightCry : kLeftCry);
    if (v.walkA == 50) SoundPlay(kLanding);
    if (v.walkA > 59) {
        // The knight moves only once walkA has passed 59. From the step sound at 220 to the end of
        // the loop at 190 are 15 steps, about 300 ms.
        v.walkC -= 2;
        if (v.walkC == 220) SoundPlay(kKnightStep);
    }
}

int32_t Run(PuzzleContext* ctx, FightView& v) {
    SoundSetLoop(kMusic, 1);
    SoundPlay(kMusic);
    SprSetClip(0, 640, 0, 480);
    int32_t status = DrawFrame([](uint16_t* surface) { Draw(surface, kArcade, 0, 0, 0); });
    // This result stands if drawing fails, and done is then left as it was.
    ctx->result = 0;
    SprSetClip(kFightScreenLeft, kFightScreenRight, kFightScreenTop, kFightScreenBottom);

    StepClock step(20);
    StepClock blink(500);
    StepClock knight(140);
    PressTracker space;
    int32_t knightStep = 0;
    while (status == 0) {
        if (!step.Due()) continue;
        if (EscapeDown()) {
            ctx->done = 1;
            ctx->result = kLeaveResult;
            break;
        }
        if (blink.Due()) v.blink ^= 1;
        if (knight.Due()) {
            knightStep = (knightStep + 1) % kKnightCycle;
            v.knightFrame = knightStep < 5 ? knightStep : 0;
        }
        // Read on every step, whichever screen is up; one branch uses it, so a press cannot cross
        // two screens in one step.
        const bool pressed = space.NewPress(KeybIsDown(SCAN_SPACE));
        if (v.screen == FightScreen::Title) {
            if (pressed) {
                v.screen = FightScreen::Choice;
                SoundPlay(kSpacePressed);
            }
        } else if (v.screen == FightScreen::Choice) {
            if (KeybIsDown(SCAN_RIGHT) && v.choice != 1) {
                v.choice = 1;
                SoundPlay(kChoiceMoves);
            } else if (KeybIsDown(SCAN_LEFT) && v.choice != 0) {
                v.choice = 0;
                SoundPlay(kChoiceMoves);
            }
            if (pressed) {
                v.screen = FightScreen::WalkIn;
                SoundPlay(kSpacePressed);
            }
        } else {
            WalkStep(v);
        }
        // The frame is drawn before the end test, so the position that ends the walk-in is still
        // shown.
        status = DrawScreen(v);
        if (status != 0) break;
        if (v.screen == FightScreen::WalkIn && v.walkC <= 190) {
            ctx->done = 1;
            ctx->result = v.choice;
            break;
        }
    }
    SprSetClip(0, 640, 0, 480);
    return status;
}

}  // namespace

int32_t Puzzle0Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle0", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle0Run(PuzzleContext* ctx) {
    SetRunningPuzzle(kFightPuzzle);
    FightView& v = FightViewState();
    v = FightView{};
    v.screen = FightScreen::Title;
    const int32_t status = Run(ctx, v);
    v.screen = FightScreen::None;
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle0Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
