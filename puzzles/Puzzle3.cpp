// The sand-carrying game (puzzle 17). Its play loop owns the machine: it dispatches no window
// messages and its pauses spin on the timer, so a held key repeats its move every pause.
#include "puzzles/Puzzle3.h"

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

namespace {

// Runs the game in one blocking loop over a shared SandGame. Play shows the title and the opening
// pictures, then repeats PlayPass until Escape, a catch or the fire going out; each pass steps the
// jets, then the up and down keys, then left and right, then space, and redraws if something asked
// for it. The Sand functions hold the rules and draw nothing. Jets and figure are compared through
// one relation between a jet's value and its position, which must stay the same in every check.
bool Elapsed(uint32_t now, uint32_t since, uint32_t ms) {
    return static_cast<uint32_t>(now - since) >= ms;
}

int32_t& PositionOn(SandGame& g, int32_t walkway) {
    return g.position[walkway];
}

// The move onto walkway `to` at the same position: sound, flag, redraw and the jet there.
bool ChangeWalkway(SandGame& g, int32_t from, int32_t to, bool* flag, SoundList* sounds) {
    const int32_t p = g.position[from];
    g.position[from] = 0;
    g.position[to] = p;
    sounds->Play(1);
    *flag = true;
    // 2 asks for a picture followed by a pause, 1 for a picture alone.
    g.redraw = 2;
    // A jet at value v stands at position length + 1 - v: with a length of 8, v = 3 is position 6.
    // True means the figure stepped into it.
    const int32_t v = g.pump[to];
    return p != 0 && v == kSandLength[to] + 1 - p;
}

}  // namespace

int32_t SandWalkway(const SandGame& g) {
    // A non-zero position marks the walkway the figure is on; with none set the answer is walkway
    // 1.
    for (int32_t k = 1; k <= kSandWalkways; ++k) {
        if (g.position[k] != 0) return k;
    }
    return 1;
}

int32_t SandJetPosition(int32_t k, int32_t v) {
    if (v < 1 || v > kSandLength[k]) return 0;
    return kSandLength[k] + 1 - v;
}

void SandAnimate(SandGame& g, uint32_t now) {
    if (Elapsed(now, g.waterTimer, 200)) {
        // Restarting from now, not from the old time plus 200, makes a long pause cost one frame
        // instead of a burst.
        g.waterTimer = now;
        g.waterFrame = (g.waterFrame + 1) % 5;
    }
    if (Elapsed(now, g.fireTimer, 200)) {
        g.fireTimer = now;
        g.fireFrame = (g.fireFrame + 1) % 5;
    }
}

// A jet's value climbs by one a step: negative while it waits, 0 when ready, 1 to n while it
// crosses from position n down to 1. Then it drops back to a negative wait. The level picks the
// pace through kSandStepInterval and kSandStartDelay. A catch is judged on the position the jet is
// about to enter.
bool SandPumpStep(SandGame& g, int32_t k, uint32_t now) {
    const int32_t n = kSandLength[k];
    const int32_t p = g.position[k];
    int32_t& v = g.pump[k];
    uint32_t& timer = g.pumpTimer[k];
    if (!Elapsed(now, timer, kSandStepInterval[g.level])) return false;
    bool caught = false;
    if (v == 0) {
        // The timer is not reset on this early return, so the delay counts from the step that
        // reached 0, not from the last pass.
        if (!Elapsed(now, timer, kSandStartDelay[g.level])) return false;
        timer = now;
        caught = p == n;
        v = 1;
    } else if (v == n) {
        timer = now;
        if (p == 1) {
            caught = true;
            v = n + 1;
        } else {
            const int32_t a = g.pump[k == 1 ? 2 : 1], b = g.pump[k == 3 ? 2 : 3];
            // A wait of 5 to 14 steps is drawn again only if it is within 1 of both other jets'
            // values. With those at -7 and -8, only -7 and -8 are refused, so -6 is taken; at most
            // three of the ten waits can be refused, so the loop ends.
            do {
                v = -(std::rand() % 10 + 5);
            } while (std::abs(v - a) < 2 && std::abs(v - b) < 2);
        }
    } else {
        timer = now;
        caught = (v == n - p && p != 0) || (v > n - 1 && p == 1);
        ++v;
    }
    g.redraw = 1;
    if (caught) g.caught = true;
    return caught;
}

bool SandUpDown(SandGame& g, const SandKeys& keys, SoundList* sounds) {
    if (keys.up && keys.down) return false;
    bool caught = false;
    if (!keys.up) {
        g.keyUp = false;
    } else {
        // Walkway 2 is tested before 1, so a figure that starts on 1 stops on 2 instead of
        // climbing twice in one call.
        if (SandWalkway(g) == 2) caught = ChangeWalkway(g, 2, 3, &g.keyUp, sounds);
        if (!caught && SandWalkway(g) == 1) caught = ChangeWalkway(g, 1, 2, &g.keyUp, sounds);
    }
    if (caught) return g.caught = true;
    if (!keys.down) {
        g.keyDown = false;
    } else {
        if (SandWalkway(g) == 2) caught = ChangeWalkway(g, 2, 1, &g.keyDown, sounds);
        // Down from walkway 3 works only from positions below 7; testing it second again keeps the
        // move to one walkway.
        if (!caught && SandWalkway(g) == 3 && g.position[3] < 7) {
            caught = ChangeWalkway(g, 3, 2, &g.keyDown, sounds);
        }
    }
    if (caught) g.caught = true;
    return caught;
}

bool SandLeftRight(SandGame& g, const SandKeys& keys, SoundList* sounds) {
    if (keys.left && keys.right) return false;
    const int32_t k = SandWalkway(g);
    const int32_t n = kSandLength[k];
    const int32_t v = g.pump[k];
    int32_t& p = PositionOn(g, k);
    bool caught = false;
    if (!keys.right) {
        g.keyRight = false;
    } else if (p < n) {
        const int32_t old = p++;
        sounds->Play(1);
        g.keyRight = true;
        g.redraw = 2;
        // The jet is met when it stands on the new position: with n = 8, a step from 5 to 6 meets
        // v = 3. Since the jet's own move is checked too, the two cannot pass through each other.
        caught = (v == n - old && old != 0) || (v > n - 1 && old == 1);
    }
    if (!caught) {
        if (!keys.left) {
            g.keyLeft = false;
        } else if (p > 1) {
            const int32_t old = p--;
            sounds->Play(1);
            g.keyLeft = true;
            g.redraw = 2;
            caught = old != 0 && v == n + 2 - old;
        }
    }
    if (caught) g.caught = true;
    return caught;
}

bool SandCanTake(const SandGame& g) {
    return g.position[1] == 1 && !g.carrying;
}

bool SandCanThrow(const SandGame& g) {
    return g.position[3] == 8 && g.carrying;
}

namespace {
// Still holds the last run's end after Puzzle3Run returns, until the next run resets it.
SandGame g_game3;
SandScreen g_screen = SandScreen::None;
}  // namespace

SandScreen Puzzle3Screen() {
    return g_screen;
}

const SandGame& Puzzle3Game() {
    return g_game3;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

// anim1 to anim3 and pomp1 to pomp3 must stay in walkway order, as DrawScene adds k - 1 to the
// first of each. "intro" is listed twice: kIntroTitle draws its frame 0 at the scene's origin,
// kIntroPanel its key frames at (0, 0).
enum {
    kDecor,
    kAnim1,
    kAnim2,
    kAnim3,
    kAnim4,
    kIntroTitle,
    kAnim5,
    kPomp1,
    kPomp2,
    kPomp3,
    kJetSable,
    kFlamme,
    kSable,
    kEau,
    kFond,
    kIntroPanel,
    kSpriteCount
};
const char* const kSprites[kSpriteCount] = {
    "decor", "anim1", "anim2",    "anim3",  "anim4", "intro", "anim5", "pomp1",
    "pomp2", "pomp3", "jetsable", "flamme", "sable", "eau",   "fond",  "intro"};
const char* const kSounds[] = {"S016a", "S016b", "S016c", "S016d",
                               "S016e", "S016f", "GO105", "gen_pomp"};
enum {
    kSoundMove = 1,
    kSoundTake = 2,
    kSoundThrow = 3,
    kSoundCaught = 4,
    kSoundEnd = 5,
    kSoundWon = 6,
    kSoundWonVoice = 7,
    kSoundPumps = 8
};
constexpr int32_t kSceneX = 160, kSceneY = 120;
constexpr uint8_t kScanUp = 200, kScanDown = 208, kScanLeft = 203, kScanRight = 205,
                  kScanSpace = 57;

ModuleFiles g_files;

// How one picture of the scene differs from the plain one.
struct SceneShot {
    bool fond = true;
    bool pumps = true;
    bool spaceKey = false;      // key-panel frame 2
    int32_t figureSprite = -1;  // anim4 or anim5 in place of the figure
    int32_t figureFrame = 0;
    int32_t thrownSand = -1;  // jetsable frame
};

int32_t DrawScene(const SandGame& g, const SceneShot& shot) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        auto at = [&](int32_t sprite, int32_t frame) {
            SprDraw(g_files.sprites[sprite], surface, kSceneX, kSceneY, frame, f);
        };
        if (shot.fond) SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        auto panel = [&](bool lit, int32_t frame) {
            if (lit) SprDraw(g_files.sprites[kIntroPanel], surface, 0, 0, frame, f);
        };
        panel(shot.spaceKey, 2);
        panel(g.keyUp, 3);
        panel(g.keyDown, 5);
        panel(g.keyLeft, 4);
        panel(g.keyRight, 6);
        at(kDecor, 0);
        if (shot.figureSprite >= 0) {
            at(shot.figureSprite, shot.figureFrame);
        } else {
            const int32_t k = SandWalkway(g);
            at(kAnim1 + k - 1, g.position[k] - 1);
        }
        if (shot.thrownSand >= 0) at(kJetSable, shot.thrownSand);
        at(kFlamme, g.fireFrame);
        at(kEau, g.waterFrame);
        at(kSable, g.level);
        if (shot.pumps) {
            for (int32_t k = 1; k <= kSandWalkways; ++k) {
                if (g.pump[k] >= 0) at(kPomp1 + k - 1, g.pump[k]);
            }
        }
    });
}

void Pause(uint32_t ms) {
    const uint32_t start = TimerGetTime();
    // The unsigned difference survives the timer's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    while (static_cast<uint32_t>(TimerGetTime() - start) < ms) {
    }
}

// The end's sounds and pause are waited out asleep; nothing else runs meanwhile.
void Sleep1ms() {
    vl::media::CurrentBackend().SleepMicroseconds(1000);
}

void WaitChannel(int32_t slot, int32_t channel) {
    SoundPlaySlot(slot, channel);
    while (SoundIsPlaying(channel) != 0) Sleep1ms();
}

SandKeys ReadKeys() {
    SandKeys keys;
    keys.up = KeybIsDown(kScanUp) != 0;
    keys.down = KeybIsDown(kScanDown) != 0;
    keys.left = KeybIsDown(kScanLeft) != 0;
    keys.right = KeybIsDown(kScanRight) != 0;
    return keys;
}

// Taking sand at the heap or throwing it on the fire, with their pictures; 0 or a status.
int32_t SpaceAction(SandGame& g) {
    if (KeybIsDown(kScanSpace) == 0) return 0;
    int32_t status = 0;
    // After a failed picture the later ones are skipped, but the sand and the level still change.
    auto shot = [&](SceneShot s) {
        if (status == 0) status = DrawScene(g, s);
        if (status == 0) Pause(kSandPauseMs);
    };
    if (SandCanTake(g)) {
        SoundPlay(kSoundTake);
        g.carrying = true;
        shot({.spaceKey = true, .figureSprite = kAnim5, .figureFrame = 0});
        // Raised between the pictures, so the first shows the old level and the second the new
        // one; the jets' pace follows it.
        ++g.level;
        shot({.figureSprite = kAnim5, .figureFrame = 1});
    } else if (SandCanThrow(g)) {
        SoundPlay(kSoundThrow);
        g.carrying = false;
        shot({.spaceKey = true, .figureSprite = kAnim4, .figureFrame = 0});
        shot({.fond = false, .figureSprite = kAnim4, .figureFrame = 1, .thrownSand = 0});
        shot({.figureSprite = kAnim4, .figureFrame = 1, .thrownSand = 1});
        if (g.level == 4) g.level = kSandFireOut;
    }
    return status;
}

// One pass of the play loop; 0 or a screen status.
int32_t PlayPass(SandGame& g) {
    const uint32_t now = TimerGetTime();
    SandAnimate(g, now);
    bool caught = false;
    // A catch stops the jets after it and skips keys and space for this pass, yet the picture
    // below is still drawn.
    for (int32_t k = 1; k <= kSandWalkways && !caught; ++k) caught = SandPumpStep(g, k, now);
    int32_t status = 0;
    if (!caught) {
        SoundList sounds;
        caught = SandUpDown(g, ReadKeys(), &sounds);
        PlaySounds(sounds);
    }
    if (!caught) {
        SoundList sounds;
        caught = SandLeftRight(g, ReadKeys(), &sounds);
        PlaySounds(sounds);
    }
    if (!caught) status = SpaceAction(g);
    if (status != 0) return status;
    // Jets are stepped before the keys are read, so a move's 2 replaces their 1 and its pause is
    // kept.
    const int32_t redraw = g.redraw;
    g.redraw = 0;
    if (redraw == 0) return 0;
    status = DrawScene(g, {});
    if (status == 0 && redraw == 2) Pause(kSandPauseMs);
    return status;
}

int32_t Play(SandGame& g) {
    SoundSetLoop(kSoundPumps, 1);
    SoundPlay(kSoundPumps);
    g_screen = SandScreen::Title;
    int32_t status = 0;
    while (status == 0 && KeybAnyDown() == 0) {
        WindPumpMessages();
        status = DrawFrame([](uint16_t* surface) {
            SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, g_files.format);
            SprDraw(g_files.sprites[kIntroTitle], surface, kSceneX, kSceneY, 0, g_files.format);
        });
    }
    if (status != 0) return status;
    g_screen = SandScreen::Play;
    status = DrawScene(g, {.pumps = false, .spaceKey = true});
    if (status != 0) return status;
    Pause(500);
    status = DrawScene(g, {.pumps = false});
    if (status != 0) return status;
    const uint32_t now = TimerGetTime();
    g.pumpTimer[1] = g.fireTimer = g.waterTimer = now;
    SoundStop(5);
    // Escape, a catch and a win all return 0; Puzzle3Run tells them apart by level and caught.
    while (KeybIsDown(SCAN_ESCAPE) == 0 && g.level != kSandFireOut && !g.caught) {
        status = PlayPass(g);
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

int32_t Puzzle3Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle3", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle3Run(PuzzleContext* ctx) {
    g_game3 = SandGame{};
    SetRunningPuzzle(kSandPuzzle);
    const int32_t status = Play(g_game3);
    if (status == 0) {
        g_screen = SandScreen::End;
        // Taken before the sounds, so the 3000 ms below include them: after 2 seconds of sound one
        // second is left, after 4 none.
        const uint32_t end = TimerGetTime();
        ctx->done = 1;
        if (g_game3.level == kSandFireOut) {
            ctx->result = 1;
            WaitChannel(kSoundWon, 2);
            WaitChannel(kSoundWonVoice, 2);
        } else {
            ctx->result = 0;
            if (g_game3.caught) WaitChannel(kSoundCaught, 2);
            WaitChannel(kSoundEnd, 2);
        }
        if (g_game3.level == kSandFireOut || g_game3.caught) {
            while (static_cast<uint32_t>(TimerGetTime() - end) < 3000) Sleep1ms();
        }
        SprSetClip(0, 640, 0, 480);
    }
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle3Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
