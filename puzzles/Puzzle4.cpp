// The ball-throwing stall (puzzle 6), shown on the screen of an arcade cabinet.
#include "puzzles/Puzzle4.h"

#include <cstdlib>
#include <iterator>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyKeyb.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

namespace puzzles {

// The number of slots in use per row; loops over a row stop here and not at kBallMaxSlots.
const int32_t kBallRowSlots[kBallRows] = {3, 4, 3};
// The zeroed fourth entries in the first and last rows only fill the array. No two spans within a
// row overlap, so HitTest can stop at the first slot that holds the ball.
const BallSlot kBallSlots[kBallRows][kBallMaxSlots] = {
    {{72, 18, 9}, {140, 18, 1}, {214, 18, 2}, {0, 0, 0}},
    {{37, 23, 6}, {105, 23, 5}, {182, 23, 4}, {259, 23, 3}},
    {{70, 32, 7}, {145, 32, 8}, {214, 32, 0}, {0, 0, 0}},
};
// BallStep adds 0 to 19 to this, so a stay starts at 40 to 59 in the far row, 28 to 47 in the
// middle and 16 to 35 in the near one. The bases must stay above 15, because lower counters mean
// sinking or rising.
const int32_t kBallStayBase[kBallRows] = {40, 28, 16};

// Both edges lie outside the span: the first far slot (72, width 18) takes x from 73 to 89.
bool BallInSpan(int32_t row, int32_t slot, int32_t x) {
    const BallSlot& s = kBallSlots[row][slot];
    return s.x < x && x < s.x + s.width;
}

BallGame BallGameStart() {
    BallGame game;
    game.handX = std::rand() % 100 + 100;
    game.ballX = game.handX;
    return game;
}

namespace {

// The hero's lines by how often it was hit before; 0 for none.
int32_t HeroLine(int32_t kind, int32_t timesHit) {
    // The second and fifth hits are silent for this hero, as is any later one; for the other hero
    // it is the third hit and everything after the fourth.
    if (kind == kBallSecondHero) {
        return timesHit == 0 ? 6 : timesHit == 2 ? 7 : timesHit == 3 ? 8 : 0;
    }
    return timesHit == 0 ? 10 : timesHit == 1 ? 11 : timesHit == 3 ? 12 : 0;
}

// Moves a thrown ball one step up, slower and with another frame the farther away it is. From 175
// the path is fixed: 162, 149, 136, 123, 111, 99, 88, 77, then 67, which returns it to the hand.
// Changing a step size or limit shifts the heights that BandRow has to catch.
void FlyBall(BallGame& g) {
    if (g.ballY == kBallInHand) return;
    if (g.ballY > 125) {
        g.ballFrame = 0;
        g.ballY -= 13;
    } else if (g.ballY >= 101) {
        g.ballFrame = 1;
        g.ballY -= 12;
    } else if (g.ballY >= 86) {
        g.ballFrame = 2;
        g.ballY -= 11;
    } else {
        g.ballFrame = 3;
        g.ballY -= 10;
    }
    if (g.ballY <= 70) {
        // The last ball ends the game only here, once its flight is over, so it can still score.
        if (g.balls == 0) g.balls = -1;
        g.ballY = kBallInHand;
        g.ballX = g.handX;
    }
}

// The row whose band the ball is in, or -1.
int32_t BandRow(int32_t y) {
    // The bands fit the steps of FlyBall so that a throw is tested once per row: at 123 for the
    // near row, 99 for the middle and 88 for the far one.
    if (120 < y && y < 130) return kBallNear;
    if (94 < y && y < 106) return kBallMiddle;
    if (80 < y && y < 90) return kBallFar;
    return -1;
}

// Must follow FlyBall, as it judges the height just reached. A ball in the hand (185) is in no
// band and drops out at once.
void HitTest(BallGame& g, SoundList* sounds) {
    const int32_t row = BandRow(g.ballY);
    if (row < 0) return;
    for (int32_t s = 0; s < kBallRowSlots[row]; ++s) {
        if (!BallInSpan(row, s, g.ballX)) continue;
        if (g.counter[row][s] <= 15) return;  // rising or sinking: the ball passes
        // The figure vanishes without sinking, which leaves its row empty, so the next BallStep
        // raises a new one there.
        g.counter[row][s] = 0;
        const int32_t kind = g.figure[row];
        if (kind == kBallGuard) {
            ++g.hits;
            sounds->Play(3);
        } else {
            // Hitting a hero costs one earlier hit, but the count never goes below zero.
            if (g.hits > 0) --g.hits;
            const int32_t line = HeroLine(kind, g.lines[kind]);
            if (line != 0) sounds->Play(line);
            ++g.lines[kind];
        }
        g.ballY = 0;  // gone over the top at the next step
        return;
    }
}

}  // namespace

// The order of the loops matters: stays are drawn, rising figures climb, empty rows get a new
// figure, and stays and sinking figures count down. Only then do the hand and the ball move, so a
// hit is judged against the figures as they now stand.
void BallStep(BallGame& g, const BallKeys& keys, SoundList* sounds) {
    for (int32_t r = 0; r < kBallRows; ++r) {
        for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
            // Done before the climb below, so a figure reaching 8 is shown at that height for one
            // step before it gets its stay. The countdown below already takes one off in this same
            // step: 40 becomes 39.
            if (g.counter[r][s] == 8) g.counter[r][s] = std::rand() % 20 + kBallStayBase[r];
        }
    }
    for (int32_t r = 0; r < kBallRows; ++r) {
        for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
            if (g.counter[r][s] >= 1 && g.counter[r][s] <= 7) ++g.counter[r][s];
        }
    }
    for (int32_t r = 0; r < kBallRows; ++r) {
        bool empty = true;
        for (int32_t s = 0; s < kBallRowSlots[r]; ++s) empty = empty && g.counter[r][s] == 0;
        // A row gets a figure only when all its slots are at 0, so it never shows more than one,
        // and figure[r] can hold the kind for the whole row.
        if (!empty) continue;
        const int32_t chosen = std::rand() % kBallRowSlots[r];
        g.counter[r][chosen] = 1;
        // A guard never rises in front of the hand.
        g.figure[r] = BallInSpan(r, chosen, g.handX) ? std::rand() % 2 + 1 : std::rand() % 3;
    }
    for (int32_t r = 0; r < kBallRows; ++r) {
        for (int32_t s = 0; s < kBallRowSlots[r]; ++s) {
            int32_t& c = g.counter[r][s];
            // 9 goes straight to 0, because an 8 would be taken for a figure that has just risen
            // and would be given a new stay.
            if (c > 8) c = c == 9 ? 0 : c - 1;
        }
    }
    // The limits are checked before the move of 10, so the hand can come to rest anywhere from 290
    // to 299 on the right and from -8 to 1 on the left.
    if (keys.right && g.handX < kBallHandRight) g.handX += 10;
    if (keys.left && g.handX > 1) g.handX -= 10;
    // Only a ball in the hand follows it; once thrown, the ball keeps its x and flies straight up.
    if ((keys.right || keys.left) && g.ballY == kBallInHand) g.ballX = g.handX;
    // There is no latch on the key: while Space is held, a new ball leaves on the step after the
    // last one came back.
    if (keys.space && g.ballY == kBallInHand) {
        --g.balls;
        g.ballX = g.handX;
        g.ballY = 175;
        sounds->Play(2);
    }
    FlyBall(g);
    HitTest(g, sounds);
}

bool BallGameOver(const BallGame& g) {
    return g.balls == -1 || g.hits == 3;
}

// Uses the same limits as BallStep and HitTest: 8 still counts as rising, 15 as sinking, and 16 is
// the lowest counter at which a figure can be hit.
BallLook BallLookOf(int32_t counter) {
    if (counter == 0) return BallLook::Hidden;
    if (counter <= 8) return BallLook::Rising;
    if (counter <= 15) return BallLook::Sinking;
    return BallLook::Up;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

// Indexes into kSprites, so both lists must keep the same order.
enum {
    kFond,
    kDevant,
    kPlan,
    kTobrin,
    kBrok,
    kGarde,
    kIntro,
    kBoules,
    kLance,
    kMain,
    kVie,
    kArcade,
    kSpriteCount
};
const char* const kSprites[kSpriteCount] = {"fond",  "devant", "plan",  "tobrin", "brok", "garde",
                                            "intro", "boules", "lance", "main",   "vie",  "arcade"};
const char* const kSounds[] = {"S045a", "S045b", "S045c", "S045d", "S045e", "GO038",
                               "GO039", "JO021", "GO040", "JO050", "JO081", "JO052"};
constexpr int32_t kMusicSlot = 1, kWonSlot = 4, kLostSlot = 5;
constexpr int32_t kMusicChannel = 5, kEndChannel = 4;
constexpr int32_t kLeft = 156, kTop = 92;  // the cabinet's screen

ModuleFiles g_files;
BallScreen g_screen = BallScreen::None;
// Points at the game local to Play, so Puzzle4Run has to clear it as soon as Play returns.
const BallGame* g_shown = nullptr;

int32_t FigureSprite(int32_t kind) {
    return kind == kBallGuard ? kGarde : kind == kBallSecondHero ? kBrok : kTobrin;
}

// Rising figures, then those fully up, then the sinking ones, each pushed down by how far it
// has still to rise.
void DrawRow(uint16_t* surface, const BallGame& g, int32_t row) {
    const uint8_t* sprite = g_files.sprites[FigureSprite(g.figure[row])];
    const int32_t f = g_files.format;
    for (BallLook pass : {BallLook::Rising, BallLook::Up, BallLook::Sinking}) {
        for (int32_t s = 0; s < kBallRowSlots[row]; ++s) {
            const int32_t c = g.counter[row][s];
            if (BallLookOf(c) != pass) continue;
            const int32_t frame = kBallSlots[row][s].frame;
            int32_t w = 0, h = 0;
            SprGetFrameSize(sprite, frame, &w, &h);
            int32_t y = kTop;
            // With a height of 80, counter 1 draws the figure 70 lower and 8 draws it in place;
            // sinking from 15 to 9 goes from 10 to 70 lower. The eighth is a whole number, so a
            // height of 83 still leaves 3 pixels at counter 8.
            if (pass == BallLook::Rising) y = kTop + h - (h / 8) * c;
            if (pass == BallLook::Sinking) y = kTop + h - (h / 8) * (c - 8);
            SprDraw(sprite, surface, kLeft, y, frame, f);
        }
    }
}

// Paints from back to front: each row of figures is followed by the scenery that covers its lower
// part.
int32_t DrawPlay(const BallGame& g) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        uint8_t* const* spr = g_files.sprites;
        SprDraw(spr[kFond], surface, kLeft, kTop, 0, f);
        DrawRow(surface, g, kBallFar);
        SprDraw(spr[kPlan], surface, kLeft, kTop, 2, f);
        DrawRow(surface, g, kBallMiddle);
        SprDraw(spr[kPlan], surface, kLeft, kTop, 1, f);
        DrawRow(surface, g, kBallNear);
        SprDraw(spr[kPlan], surface, kLeft, kTop, 0, f);
        if (g.ballY == kBallInHand) {
            // 277 is kTop plus kBallInHand. With balls at -1 the hand is drawn without a ball.
            if (g.balls != -1) SprDraw(spr[kLance], surface, g.ballX + kLeft, 277, 0, f);
            SprDraw(spr[kMain], surface, g.handX + kLeft, kTop, 1, f);
        } else {
            SprDraw(spr[kLance], surface, g.ballX + kLeft, g.ballY + kTop, g.ballFrame, f);
            SprDraw(spr[kMain], surface, g.handX + kLeft, kTop, 0, f);
        }
        SprDraw(spr[kDevant], surface, kLeft, kTop, 0, f);
        for (int32_t i = 0; i < g.balls; ++i) SprDraw(spr[kBoules], surface, kLeft, kTop, 9 - i, f);
        if (g.hits > 0) SprDraw(spr[kVie], surface, kLeft, kTop, g.hits - 1, f);
    });
}

// The end's waits sleep between looks rather than spin for seconds.
void Nap() {
    vl::media::CurrentBackend().SleepMicroseconds(1000);
}

int32_t Title() {
    SoundSetLoop(kMusicSlot, 1);
    SoundPlay(kMusicSlot);
    while (KeybAnyDown() == 0) {
        WindPumpMessages();
        if (SoundIsPlaying(kMusicChannel) == 0) SoundPlaySlot(kMusicSlot, kMusicChannel);
        int32_t status = DrawFrame([](uint16_t* surface) {
            SprDraw(g_files.sprites[kArcade], surface, 0, 0, 0, g_files.format);
            SprDraw(g_files.sprites[kIntro], surface, kLeft, kTop, 0, g_files.format);
        });
        if (status != 0) return status;
    }
    return 0;
}

int32_t Play(PuzzleContext* ctx) {
    BallGame game = BallGameStart();
    // Set before the title, but the title and the hold usually outlast it, so the first step tends
    // to come at once.
    uint32_t lastStep = TimerGetTime() + 50;
    g_screen = BallScreen::Title;
    int32_t status = Title();
    if (status != 0) return status;
    HoldFrame(500);
    // Limits drawing to the 320 by 240 screen of the cabinet, so figures pushed down do not show
    // below it.
    SprSetClip(kLeft, kLeft + 320, kTop, kTop + 240);
    g_shown = &game;
    g_screen = BallScreen::Play;
    // Only the title pumps the window's messages; the play loop does not.
    for (;;) {
        const uint32_t now = TimerGetTime();
        if (static_cast<uint32_t>(now - lastStep) >= kBallStepMs) {
            BallKeys keys;
            keys.left = KeybIsDown(SCAN_LEFT) != 0;
            keys.right = KeybIsDown(SCAN_RIGHT) != 0;
            keys.space = KeybIsDown(SCAN_SPACE) != 0;
            SoundList sounds;
            BallStep(game, keys, &sounds);
            PlaySounds(sounds);
            // Taken from the clock and not advanced by 30, so a slow frame delays the game instead
            // of causing a burst of steps.
            lastStep = now;
            status = DrawPlay(game);
            if (status != 0) return status;  // the cabinet's clip window stays set
        }
        // Looked at on every pass, not just on steps. Leaving early counts as lost, since winning
        // needs exactly three hits.
        const bool escape = EscapeDown();
        if (escape || BallGameOver(game)) {
            const uint32_t endStart = TimerGetTime();
            g_screen = BallScreen::End;
            ctx->done = 1;
            SoundStop(kMusicChannel);
            const bool won = game.hits == 3;
            ctx->result = won ? 1 : 0;
            SoundPlaySlot(won ? kWonSlot : kLostSlot, kEndChannel);
            while (SoundIsPlaying(kEndChannel) != 0) Nap();
            // The second is counted from before the end sound, so it adds a wait only when that
            // sound is shorter. Escape skips it.
            if (!escape) {
                while (static_cast<uint32_t>(TimerGetTime() - endStart) < 1000) Nap();
            }
            SprSetClip(0, 640, 0, 480);
            return 0;
        }
    }
}

}  // namespace

namespace puzzles {

BallScreen Puzzle4Screen() {
    return g_screen;
}
const BallGame* Puzzle4Shown() {
    return g_shown;
}

}  // namespace puzzles

int32_t Puzzle4Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle4", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle4Run(PuzzleContext* ctx) {
    SetRunningPuzzle(6);
    const int32_t status = Play(ctx);
    g_shown = nullptr;
    g_screen = BallScreen::None;
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle4Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
