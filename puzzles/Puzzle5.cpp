// The bowling lane (puzzle 15). A frame is two balls; the sweeper takes the fallen pins away
// after each ball and the frame is scored once it has gone up again.
#include "puzzles/Puzzle5.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

// The index is the pin number used everywhere below, also as sprite frame: 0 is the head pin, 1
// and 2 the second row, 3 to 5 the third and 6 to 9 the last.
const PinTarget kPinTargets[kPinCount] = {
    {81, 85, 480, 499}, {65, 69, 492, 511}, {65, 69, 468, 487}, {47, 51, 506, 525},
    {47, 51, 480, 499}, {47, 51, 456, 475}, {29, 33, 518, 537}, {29, 33, 496, 515},
    {29, 33, 470, 489}, {29, 33, 442, 461},
};

namespace {

void Fall(Bowling& g, int32_t pin) {
    g.pins[pin] = kPinFallen;
}

// A rule fires when a fresh rand() leaves `remainder` modulo `mod`.
bool Chance(int32_t mod, int32_t remainder) {
    // Each call draws anew, so two calls in a row are independent: Chance(4, 2) and Chance(4, 1)
    // may both fire, or neither.
    return std::rand() % mod == remainder;
}

// The ball's motion in one rolling step: forwards by the whole part of the speed, sideways
// along the aim until it meets a gutter edge, which it then follows.
void RollMove(Bowling& g) {
    g.ballY -= static_cast<int32_t>(g.speed);
    // Uses the offset left by the step before. With startX 480 and slope -0.2, the first step
    // gives 480 (the offset -0.2 is cut to 0); the offset then becomes -1.6, and the second gives
    // 479.
    g.ballX = static_cast<int32_t>(g.offset) + g.startX;
    // Slowing stops at about 3, so the whole part never drops below 3 and the ball is sure to
    // reach the end of the lane.
    if (g.speed > 3.1) g.speed -= 0.06;
    if (g.ballX < kGutterLeft) {
        // The offset is not changed while the ball is held at an edge, so the next step computes
        // the same outside position and is held again; that keeps the ball in the gutter.
        g.ballX = kGutterLeft;
    } else if (g.ballX > kGutterRight) {
        g.ballX = kGutterRight;
    } else {
        g.offset = g.offset + static_cast<float>(static_cast<int32_t>(g.speed)) * g.slope;
    }
    if (g.ballY < 1) g.phase = kBowlSweep;
    g.stepLength = 30;
    g.redraw = 1;
}

bool BallOnPin(const Bowling& g, int32_t pin) {
    const PinTarget& t = kPinTargets[pin];
    const int32_t row = g.ballY + 17;
    return row >= t.bandTop && row <= t.bandBottom && g.ballX + 38 >= t.left && g.ballX <= t.right;
}

// Moves first and then tests the pins in number order. A pin knocked over by an earlier one in
// this loop no longer stands and so does not strike others itself.
void Roll(Bowling& g, SoundList* sounds) {
    RollMove(g);
    for (int32_t pin = 0; pin < kPinCount; ++pin) {
        if (g.pins[pin] != kPinStanding || !BallOnPin(g, pin)) continue;
        // The head pin always sounds; the others only for the first pin of a roll.
        if (pin == 0 || g.hitSound == 0) sounds->Play(2);
        g.hitSound = 1;
        BowlingStrike(g, pin);
    }
}

// The sweeper takes fallen pins away and lifts the standing ones.
void Sweep(Bowling& g, int32_t first, int32_t last) {
    // Works on a range of pins because SweepStep handles the rack in parts. Lifted pins are not
    // drawn until SetDown puts them back.
    for (int32_t pin = first; pin <= last; ++pin) {
        if (g.pins[pin] == kPinStanding) {
            g.pins[pin] = kPinLifted;
        } else if (g.pins[pin] == kPinFallen || g.pins[pin] == kPinRemoved) {
            g.pins[pin] = kPinRemoved;
        }
    }
}

void SetDown(Bowling& g, int32_t first, int32_t last) {
    for (int32_t pin = first; pin <= last; ++pin) {
        // Removed pins stay removed, so the second ball meets only what the first left standing.
        if (g.pins[pin] == kPinLifted) g.pins[pin] = kPinStanding;
    }
}

// Runs after every lifted pin has been set down again, so a rack of nothing but removed pins means
// that none was left standing.
void Score(Bowling& g, SoundList* sounds) {
    --g.ballsLeft;
    bool cleared = true;
    for (int32_t state : g.pins) cleared = cleared && state == kPinRemoved;
    if (cleared) {
        g.won = 1;
        sounds->Play(6);
        // Two balls left is also the sign for BowlingStep to bring new pins once the ball is back;
        // after the first ball of a frame it is 1 and the pins stay.
        g.ballsLeft = 2;
    } else if (g.ballsLeft == 0) {
        // A frame counts as missed only after its second ball. The third miss makes no sound here,
        // since Play then ends the game and End plays the closing one.
        ++g.misses;
        g.ballsLeft = 2;
        if (g.misses == 1) sounds->Play(9);
        if (g.misses == 2) sounds->Play(10);
    }
}

void SweepStep(Bowling& g, SoundList* sounds) {
    // Counted up before the switch, so each case names the phase that is also drawn after this
    // step.
    ++g.phase;
    switch (g.phase) {
        case 43:
            sounds->Play(4);
            // Pins 0, 1 to 4 and 5 to 9 are taken in three steps; 48 and 49 put back 6 to 9 and 0
            // to 5. Both sets of ranges must cover all ten pins, or one would stay standing or
            // lifted.
            Sweep(g, 0, 0);
            break;
        case 44:
            Sweep(g, 1, 4);
            break;
        case 45:
            Sweep(g, 5, 9);
            break;
        case 48:
            SetDown(g, 6, 9);
            break;
        case 49:
            SetDown(g, 0, 5);
            break;
        case 52:
            Score(g, sounds);
            break;
        default:
            break;
    }
    if (g.phase > 52) {
        sounds->Play(5);
        g.phase = kBowlReturn;
    }
    g.ballX = kRackX;
    g.stepLength = 100;
    g.redraw = 1;
}

// One press moves the game one stage on: ball taken from the rack, aiming started, ball released.
// BowlingStep calls this last, so the new stage first acts on the following step.
void Space(Bowling& g, SoundList* sounds) {
    if (g.phase == kBowlAiming) {
        sounds->Play(1);
        g.stepLength = 100;
        g.phase = kBowlRolling;
        g.speed = 8.0;
        g.startX = g.ballX;
        // The sideways movement per pixel forwards, along the line through the ball (ballX + 18)
        // and the arrow (arrowX + 6). With ballX 475, arrowX 481 and a height difference of 60,
        // this is 6 / 60 = 0.1.
        g.slope = static_cast<float>(static_cast<double>(g.ballX + 18 - (g.arrowX + 6)) /
                                     static_cast<double>(g.arrowY - g.ballY));
        g.offset = g.slope;
        g.redraw = 1;
    } else if (g.phase == kBowlInHands) {
        // Lets the next roll sound its first pin again.
        g.hitSound = 0;
        g.stepLength = 100;
        g.phase = kBowlAiming;
        g.arrowX = std::rand() % 90 + kArrowMinX;
        g.arrowStep = std::rand() % 2 == 0 ? -3 : 3;
        g.redraw = 1;
    } else if (g.phase == kBowlRack) {
        sounds->Play(12);
        g.stepLength = 100;
        g.phase = kBowlInHands;
        g.ballX = 475;
        g.ballY = kBallHandY;
        g.redraw = 1;
    } else {
        // Leaves the latch open: a press that had no effect here, for instance during the sweep,
        // acts as soon as the ball is in the rack if the key is still held.
        return;
    }
    g.spaceLatch = 1;
}

}  // namespace

// Fells the pin that was hit and rolls the dice for those behind it. The nested rules fell pins
// directly and do not call this function again, so a pin knocked over by another follows the odds
// written here and not those of its own case.
void BowlingStrike(Bowling& g, int32_t pin) {
    Fall(g, pin);
    switch (pin) {
        case 0:
            // Pin 6 falls by this route with a chance of about 1 in 120 (4 x 5 x 6). Pins 4, 7 and
            // 8 can be reached by more than one branch, so their chances add up.
            if (Chance(4, 2)) {
                Fall(g, 1);
                if (Chance(5, 2)) {
                    Fall(g, 3);
                    if (Chance(6, 2)) Fall(g, 6);
                    if (Chance(6, 1)) Fall(g, 7);
                }
                if (Chance(5, 1)) {
                    Fall(g, 4);
                    if (Chance(6, 2)) Fall(g, 7);
                    if (Chance(6, 1)) Fall(g, 8);
                }
            }
            if (Chance(4, 1)) {
                Fall(g, 2);
                if (Chance(5, 2)) {
                    Fall(g, 4);
                    if (Chance(6, 2)) Fall(g, 7);
                    if (Chance(6, 1)) Fall(g, 8);
                }
                if (Chance(5, 1)) {
                    Fall(g, 5);
                    if (Chance(6, 2)) Fall(g, 8);
                    if (Chance(6, 1)) Fall(g, 9);
                }
            }
            break;
        case 1:
            if (Chance(4, 2)) {
                Fall(g, 3);
                if (Chance(5, 2)) Fall(g, 6);
                if (Chance(5, 1)) Fall(g, 7);
            }
            if (Chance(4, 1)) {
                Fall(g, 4);
                if (Chance(5, 2)) Fall(g, 7);
                if (Chance(5, 1)) Fall(g, 8);
            }
            break;
        case 2:
            if (Chance(5, 2)) {
                Fall(g, 4);
                if (Chance(4, 2)) Fall(g, 7);
                if (Chance(4, 1)) Fall(g, 8);
            }
            if (Chance(5, 1)) {
                Fall(g, 5);
                if (Chance(5, 2)) Fall(g, 8);
                if (Chance(5, 1)) Fall(g, 9);
            }
            break;
        case 3:
        case 4:
        case 5: {
            // Each pin of the third row leans on the two behind it.
            const int32_t behind = pin + 3;
            if (Chance(4, 2)) Fall(g, behind);
            if (Chance(4, 1)) Fall(g, behind + 1);
            break;
        }
        // The last row has nothing behind it.
        default:
            break;
    }
}

// The automatic phases are tested in the reverse of the order in which they follow each other, so
// a phase entered in one block waits for the next call. Moving a block would run two phases in one
// step. Whichever block writes stepLength last decides how long Play waits before calling again.
void BowlingStep(Bowling& g, const BowlingKeys& keys, SoundList* sounds) {
    if (g.phase == kBowlInHands) {
        // Holding both keys moves the ball right and then left again, which cancels out away from
        // the edges.
        if (keys.right) {
            g.stepLength = 30;
            g.ballX = g.ballX + 2 > kBallMaxX ? kBallMaxX : g.ballX + 2;
            g.redraw = 2;
        }
        if (keys.left) {
            g.stepLength = 30;
            g.ballX = g.ballX - 2 < kBallMinX ? kBallMinX : g.ballX - 2;
            g.redraw = 2;
        }
    }
    if (g.phase >= kBowlNewPins) {
        ++g.phase;
        // New pins arrive in the same order as lifted ones are set down: the last row first, then
        // 0 to 5 when the sweeper is at its lowest.
        if (g.phase == 62) {
            for (int32_t pin = 6; pin <= 9; ++pin) g.pins[pin] = kPinStanding;
        }
        if (g.phase == 63) {
            sounds->Play(4);
            for (int32_t pin = 0; pin <= 5; ++pin) g.pins[pin] = kPinStanding;
        }
        if (g.phase > 66) g.phase = kBowlRack;
        g.stepLength = 100;
        g.redraw = 1;
    }
    if (g.phase == kBowlReturn) {
        g.ballY += 6;
        g.ballX = kRackX;
        if (g.ballY > kBallHandY) {
            g.ballY -= kBallHandY;
            // Score has already set ballsLeft back to 2 when a frame is over, so that value calls
            // for a new rack; otherwise the second ball follows at once.
            g.phase = g.ballsLeft == 2 ? kBowlNewPins : kBowlRack;
        }
        g.stepLength = 20;
        g.redraw = 1;
    }
    if (g.phase >= kBowlSweep && g.phase <= 54) SweepStep(g, sounds);
    if (g.phase == kBowlRolling) Roll(g, sounds);
    if (g.phase == kBowlAiming) {
        g.arrowX += g.arrowStep;
        // The arrow is put back on the limit before it turns, so it cannot stick beyond it.
        if (g.arrowX < kArrowMinX) {
            g.arrowX = kArrowMinX;
            g.arrowStep = -g.arrowStep;
        } else if (g.arrowX > kArrowMaxX) {
            g.arrowX = kArrowMaxX;
            g.arrowStep = -g.arrowStep;
        }
        g.stepLength = 30;
        g.redraw = 3;
    }
    // Releasing the key reopens the latch; without it, one long press would run through taking,
    // aiming and throwing in successive steps.
    if (!keys.space) {
        g.spaceLatch = 0;
    } else if (g.spaceLatch == 0) {
        Space(g, sounds);
    }
}

// Plays one roll on a game of its own and returns a bit for each pin the ball itself touches: pins
// 0 and 2 give 1 + 4 = 5. Nothing falls and rand() is not called, so the result depends only on
// the two positions.
int32_t BowlingPathPins(int32_t ballX, int32_t arrowX) {
    Bowling g;
    g.phase = kBowlAiming;
    g.ballX = ballX;
    g.ballY = kBallHandY;
    g.arrowX = arrowX;
    SoundList unused;
    // Computes the slope and starts the roll, so the phase, the ball and the arrow have to be set
    // before this call.
    Space(g, &unused);
    int32_t pins = 0;
    while (g.phase == kBowlRolling) {
        RollMove(g);
        for (int32_t pin = 0; pin < kPinCount; ++pin) {
            if (BallOnPin(g, pin)) pins |= 1 << pin;
        }
    }
    return pins;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kBoule, kIntro, kDebout, kCouche, kRamasse, kFleche, kSauve, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond",   "boule",   "intro",  "debout",
                                            "couche", "ramasse", "fleche", "sauve"};
// The slot is given with each name because the numbers have a gap and the list is not sorted by
// them; Puzzle5Init and Puzzle5Close both walk this table.
struct SoundFile {
    int32_t slot;
    const char* name;
};
// Slot 3 stays empty; slot 11 is loaded with the others though no rule plays it.
const SoundFile kSounds[] = {{1, "S046a"},   {2, "S046b"}, {4, "S046d"},  {5, "S046e"},
                             {6, "S046f"},   {7, "S046g"}, {8, "S046h"},  {12, "S046i"},
                             {13, "jingle"}, {9, "JO051"}, {10, "GO277"}, {11, "GO078"}};

ModuleFiles g_files;
const Bowling* g_shown = nullptr;

void Put(uint16_t* s, int32_t sprite, int32_t x, int32_t y, int32_t frame) {
    SprDraw(g_files.sprites[sprite], s, x, y, frame, g_files.format);
}

// Frame 2 falls on 43, 49 and 63, the steps at which the sweeper reaches the head pin or sets down
// pins 0 to 5; -1 means it is out of sight. The phases must stay in step with SweepStep and
// BowlingStep.
int32_t SweeperFrame(int32_t phase) {
    switch (phase) {
        case 41:
        case 45:
        case 47:
        case 51:
        case 61:
        case 65:
            return 0;
        case 42:
        case 44:
        case 48:
        case 50:
        case 62:
        case 64:
            return 1;
        case 43:
        case 49:
        case 63:
            return 2;
        default:
            return -1;
    }
}

// Frames still to play as small standing pins, lost ones as fallen pins, drawn with the head
// pin's frames moved from the lane to the corner.
void DrawMarks(uint16_t* s, int32_t misses) {
    static const int32_t kStandingX[3] = {-450, -425, -400};
    static const int32_t kFallenX[3] = {-467, -442, -417};
    // Kept within 0 to 3, as it indexes both tables. One miss gives a fallen pin at the first
    // place and standing ones at the other two.
    const int32_t lost = misses < 0 ? 0 : misses > 3 ? 3 : misses;
    for (int32_t i = 0; i < lost; ++i) Put(s, kCouche, kFallenX[i], 354, 0);
    for (int32_t i = lost; i < 3; ++i) Put(s, kDebout, kStandingX[i], 380, 0);
}

void DrawWhole(uint16_t* s, const Bowling& g) {
    const int32_t phase = g.phase;
    // While the ball rolls or returns, only a strip of the lane is restored instead of the whole
    // background.
    if (phase == kBowlRolling) {
        Put(s, kSauve, 387, 0, 3);
    } else if (phase == kBowlReturn) {
        Put(s, kSauve, 332, 0, 2);
    } else {
        Put(s, kFond, 0, 0, 0);
    }
    if (phase == kBowlRack) Put(s, kBoule, kRackX, kBallHandY, 0);
    if (phase == kBowlAiming || phase == kBowlRolling) Put(s, kFleche, g.arrowX, g.arrowY, 0);
    if (phase == kBowlInHands || phase == kBowlAiming || phase > kBowlNewPins) {
        // Uses the fixed height because the return leaves just a small remainder in ballY until
        // the ball is taken from the rack.
        Put(s, kBoule, g.ballX, kBallHandY, 0);
    }
    // From the last row to the head pin, so nearer pins cover those behind them.
    for (int32_t pin = kPinCount - 1; pin >= 0; --pin) {
        if (g.pins[pin] == kPinStanding) Put(s, kDebout, 0, 0, pin);
        if (g.pins[pin] == kPinFallen) Put(s, kCouche, 0, 0, pin);
    }
    const int32_t sweeper = SweeperFrame(phase);
    if (sweeper >= 0) Put(s, kRamasse, 0, 0, sweeper);
    if (phase == kBowlRolling || phase == kBowlReturn) Put(s, kBoule, g.ballX, g.ballY, 0);
    if (phase != kBowlRolling) DrawMarks(s, g.misses);
}

// The value of redraw picks the cheapest repaint: 3 restores the patch under the arrow, 2 the one
// under the ball, and anything else goes through DrawWhole. The patches rely on the rest of the
// picture being there already.
int32_t Paint(const Bowling& g) {
    return DrawFrame([&](uint16_t* s) {
        if (g.redraw == 3) {
            Put(s, kSauve, 417, 380, 1);
            Put(s, kFleche, g.arrowX, g.arrowY, 0);
        } else if (g.redraw == 2) {
            Put(s, kSauve, 402, 297, 0);
            if (g.phase == kBowlRack) Put(s, kBoule, kRackX, kBallHandY, 0);
            if (g.phase == kBowlInHands || g.phase == kBowlAiming) {
                Put(s, kBoule, g.ballX, kBallHandY, 0);
            }
            if (g.phase == kBowlAiming) Put(s, kFleche, g.arrowX, g.arrowY, 0);
        } else {
            DrawWhole(s, g);
        }
    });
}

int32_t Title() {
    SoundPlaySlot(13, 5);
    while (KeybAnyDown() == 0) {
        WindPumpMessages();
        int32_t status = DrawFrame([](uint16_t* s) { Put(s, kIntro, 0, 0, 0); });
        if (status != 0) return status;
    }
    vl::media::CurrentBackend().SleepMicroseconds(500000);
    SoundStop(5);
    return 0;
}

// The end of a game: the won or lost sound, the last picture left a while on screen.
void End(PuzzleContext* ctx, const Bowling& g) {
    // Leaving with Escape before a win also lands in the lost branch, which waits for its sound to
    // end. The won sound is only started, and the hold below covers it.
    ctx->done = 1;
    if (g.won == 1) {
        ctx->result = 1;
        SoundPlay(7);
    } else {
        ctx->result = 0;
        SoundPlaySlot(8, 4);
        while (SoundIsPlaying(4) != 0) {
            WindPumpMessages();
            vl::media::CurrentBackend().SleepMicroseconds(1000);
        }
    }
    // After an early Escape the picture is not held.
    if (g.won == 1 || g.misses == 3) HoldFrame(3000);
}

int32_t Play(PuzzleContext* ctx) {
    Bowling game;
    // The game lives on this stack frame, so the pointer must be cleared on the way out; every
    // exit from the loop passes that line.
    g_shown = &game;
    int32_t status = Title();
    uint32_t last = TimerGetTime() + 50;
    // Unlike the title, the play loop reads the keyboard only: no window messages.
    while (status == 0) {
        const uint32_t now = TimerGetTime();
        // The wait changes from step to step, for instance 20 ms while the ball returns and 100 ms
        // during the sweep.
        if (static_cast<uint32_t>(now - last) >= static_cast<uint32_t>(game.stepLength)) {
            last = now;
            BowlingKeys keys;
            keys.left = KeybIsDown(SCAN_LEFT) != 0;
            keys.right = KeybIsDown(SCAN_RIGHT) != 0;
            keys.space = KeybIsDown(SCAN_SPACE) != 0;
            SoundList sounds;
            BowlingStep(game, keys, &sounds);
            PlaySounds(sounds);
        }
        // Painted before the test for the end, so the final score is on screen when End holds the
        // picture.
        if (game.redraw != 0) {
            status = Paint(game);
            game.redraw = 0;
            if (status != 0) break;
        }
        if (EscapeDown() || game.misses == 3 || game.won == 1) {
            End(ctx, game);
            break;
        }
    }
    g_shown = nullptr;
    return status;
}

}  // namespace

const Bowling* puzzles::Puzzle5Game() {
    return g_shown;
}

int32_t Puzzle5Init(PuzzleContext*) {
    // Loads the sprites only, as the sounds need the slot numbers from kSounds.
    int32_t status = ModuleLoad(g_files, "Puzzle5", kSprites, kSpriteCount, nullptr, 0);
    if (status != 0) return status;
    char path[256];
    for (const SoundFile& sound : kSounds) {
        std::snprintf(path, sizeof path, "%s\\Puzzle5\\%s.wav", PuzzlesRoot(), sound.name);
        if (SoundLoad(sound.slot, path) == 0) {
            ErrorReport(0, "File open Failure.", "version 1.01", "Puzzle5", __LINE__);
            return 3;
        }
    }
    return 0;
}

int32_t Puzzle5Run(PuzzleContext* ctx) {
    SetRunningPuzzle(15);
    const int32_t status = Play(ctx);
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle5Close(PuzzleContext*) {
    ModuleRelease(g_files);  // the sprites, and channels 0 to 7 stopped
    // The slots were filled by Puzzle5Init itself and not through ModuleLoad, so they are freed
    // here one by one.
    for (const SoundFile& sound : kSounds) SoundFreeSlot(sound.slot);
    return 0;
}
