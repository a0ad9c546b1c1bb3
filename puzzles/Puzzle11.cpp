// The spitting game (puzzle 10): the vase slides between two turning points while the hero's
// spit flies for eight phases of two steps; the spit hits when it arrives with the vase in a
// narrow window.
#include "puzzles/Puzzle11.h"

#include <iterator>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "platform/MyMouse.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

namespace puzzles {

namespace {
// Keeps the rules apart from the machine: SpitStep changes a SpitGame and only collects sounds,
// while Puzzle11Run feeds it the mouse every 25 ms, plays what it collected and draws the result.
// The game lives on Run's stack, and g_shown lends it out until Run ends. The slots count from 1
// in the order of kSounds, and g_files must be loaded before Run starts.
constexpr int32_t kSoundSpit = 1;
constexpr int32_t kSoundHit = 2;
constexpr int32_t kSoundMiss = 3;
}  // namespace

SpitStepEffects SpitStep(SpitGame& g, bool newPress, int32_t x, int32_t y, SoundList* sounds) {
    SpitStepEffects effects;
    // The speed turns without the vase moving back, so it turns at 236 and 444.
    g.vaseX += g.vaseSpeed;
    if (g.vaseX < kVaseLeftTurn || g.vaseX > kVaseRightTurn) g.vaseSpeed = -g.vaseSpeed;
    // The counter also runs while no spit flies, so phase 1 lasts one or two steps, depending on
    // when the press came; phase 8 follows 13 or 14 steps after the press.
    if (--g.phaseCounter == 0) {
        if (g.phase != 0) ++g.phase;
        g.phaseCounter = 2;
    }
    // This comes before the miss test, so a spit gets three tries: two steps in phase 8 and the
    // one that moves it to 9. The vase moves 4 at a time from 340, so the window holds for 392,
    // 396 and 400.
    if (g.phase >= kSpitArrives && g.vaseX > kVaseHitLeft && g.vaseX < kVaseHitRight) {
        sounds->Play(kSoundHit);
        ++g.hits;
        g.phase = 0;
    }
    if (g.hits >= kSpitHitsToWin) g.solved = true;
    if (g.phase > kSpitArrives) {
        sounds->Play(kSoundMiss);
        g.phase = 0;
    }
    if (newPress && kSpitPressBox.Holds(x, y) && g.phase == 0) {
        if (++g.clicks == 5) {
            g.talkPending = true;
            effects.startTalk = true;
            // Taken before the spit's own sound is added: if the previous spit missed on this
            // step, talkAt is 1 and the line starts between the miss and the spit.
            effects.talkAt = sounds->count;
        }
        sounds->Play(kSoundSpit);
        g.phase = 1;
    }
    return effects;
}

int32_t SpitHeroFrame(int32_t phase) {
    static const int32_t kFrames[6] = {0, 1, 2, 3, 2, 1};
    // Phases 6 to 8 lie outside the table and give the resting frame 0 while the spit is still in
    // flight.
    return phase >= 0 && phase < 6 ? kFrames[phase] : 0;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum { kFond, kPointeur, kVase, kCrache, kTobrin, kSpriteCount };
const char* const kSprites[kSpriteCount] = {"fond", "pointeur", "vase", "crache", "tobrin"};
const char* const kSounds[] = {"S064", "S065a", "S065b", "GO059", "JO036", "S065c"};
constexpr int32_t kSlotTalk = 4;
constexpr int32_t kSlotAnswer = 5;
constexpr int32_t kSlotBackground = 6;
constexpr int32_t kTalkChannel = 3;

ModuleFiles g_files;
const SpitGame* g_shown = nullptr;

int32_t Draw(const SpitGame& g) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        if (g.phase >= 3 && g.phase <= 8) {
            SprDraw(g_files.sprites[kCrache], surface, 0, 0, g.phase - 3, f);
        }
        SprDraw(g_files.sprites[kVase], surface, g.vaseX, kVaseRow, g.hits, f);
        SprDraw(g_files.sprites[kTobrin], surface, 0, 0, SpitHeroFrame(g.phase), f);
        SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, 0, f);
    });
}

}  // namespace

namespace puzzles {
const SpitGame* Puzzle11Game() {
    return g_shown;
}
}  // namespace puzzles

int32_t Puzzle11Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle11", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle11Run(PuzzleContext* ctx) {
    SpitGame g;
    g_shown = &g;
    RunBegin(10);
    SoundSetLoop(kSlotBackground, 1);
    SoundPlay(kSlotBackground);
    StepClock clock(25);
    PressTracker tracker;
    int32_t status = 0;
    while (!EscapeDown() && !g.solved) {
        WindPumpMessages();
        // The line was started in the pass that set talkPending, so the answer waits here for
        // channel 3 to fall silent.
        if (g.talkPending && SoundIsPlaying(kTalkChannel) == 0) {
            g.talkPending = false;
            SoundPlay(kSlotAnswer);
        }
        if (!clock.Due()) continue;
        MouseUpdateFree();
        SoundList sounds;
        const bool press = tracker.NewPress(g_game.leftDown);
        const SpitStepEffects effects =
            SpitStep(g, press, g_game.pointerX, g_game.pointerY, &sounds);
        for (int32_t i = 0; i <= sounds.count; ++i) {
            if (effects.startTalk && i == effects.talkAt) SoundPlaySlot(kSlotTalk, kTalkChannel);
            if (i < sounds.count) SoundPlay(sounds.slot[i]);
        }
        status = Draw(g);
        if (status != 0) break;
    }
    if (status == 0) {
        ctx->done = 1;
        ctx->result = g.solved ? 1 : 0;
        if (g.solved) HoldFrame(3000);
    }
    // g is about to go out of scope, so the pointer is cleared after a failed draw too.
    g_shown = nullptr;
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle11Close(PuzzleContext*) {
    ModuleRelease(g_files);
    return 0;
}
