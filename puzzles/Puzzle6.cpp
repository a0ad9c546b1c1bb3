// The four locks (puzzle 7).
#include "puzzles/Puzzle6.h"

#include <iterator>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "platform/MyMouse.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"

namespace puzzles {

// Runs the lock panel from mouse press to lights. Puzzle6Run polls the pointer, LockPanelPress
// moves a key between the hand and a lock, and an insertion goes on to TurnKey, which shows the
// turn and then lets LockTurn flip the lights. g_panel outlives a run, so a later run resumes with
// the locks and lights as they were left, while the hand and the turning lock are cleared.
// Puzzle6Init must load g_files before the run draws, and Puzzle6Close releases them.
const Box kPuzzle6Locks[kLockCount] = {
    {59, 86, 272, 325},
    {222, 249, 272, 325},
    {385, 412, 272, 325},
    {548, 575, 272, 325},
};

namespace {

// Lights toggled by a turn, as bits (light 1 = bit 0), [lock - 1][key - 1].
constexpr int32_t kToggles[kLockCount][2] = {
    {0b0101, 0b0011},
    {0b0001, 0b0110},
    {0b1001, 0b0100},
    {0b1010, 0b1100},
};

LockPanel g_panel;
int32_t g_hand = 0;
int32_t g_turning = 0;

}  // namespace

// At most one action comes of a press: a key goes in only from a full hand to an empty lock, and
// comes out only into an empty hand. A full lock pressed with a full hand, an empty lock with an
// empty hand, or a spot outside all four boxes gives kNone and changes nothing.
LockPress LockPanelPress(LockPanel& panel, int32_t& hand, int32_t x, int32_t y) {
    LockPress press;
    for (int32_t n = 1; n <= kLockCount; ++n) {
        if (!kPuzzle6Locks[n - 1].Holds(x, y)) continue;
        if (panel.lock[n] == 0 && hand != 0) {
            panel.lock[n] = hand;
            hand = 0;
            press = {LockAction::kInsert, n};
        } else if (panel.lock[n] != 0 && hand == 0) {
            hand = panel.lock[n];
            panel.lock[n] = 0;
            press = {LockAction::kTake, n};
        }
        break;
    }
    return press;
}

// The bits from kToggles are applied with XOR, so the same turn done twice cancels itself. Lock 3
// with key 1 gives 0b1001: bits 0 and 3 are set, so lights 1 and 4 change.
void LockTurn(LockPanel& panel, int32_t lock, int32_t key) {
    // Locks and keys count from 1, so key 0, an empty lock, would index before the row.
    if (lock < 1 || lock > kLockCount || key < 1 || key > 2) return;
    const int32_t bits = kToggles[lock - 1][key - 1];
    for (int32_t n = 1; n <= kLockCount; ++n) {
        if ((bits >> (n - 1)) & 1) panel.light[n] ^= 1;
    }
}

bool LockPanelSolved(const LockPanel& panel) {
    for (int32_t n = 1; n <= kLockCount; ++n) {
        if (panel.light[n] == 0) return false;
    }
    return true;
}

const LockPanel& Puzzle6Panel() {
    return g_panel;
}

void Puzzle6ResetPanel() {
    g_panel = LockPanel{};
}

int32_t Puzzle6Hand() {
    return g_hand;
}

int32_t Puzzle6TurningLock() {
    return g_turning;
}

}  // namespace puzzles

using namespace puzzles;

namespace {

enum {
    kFond,
    kClef,
    kSerr1,
    kIndicat1 = kSerr1 + kLockCount,
    kPointeur = kIndicat1 + kLockCount,
    kSpriteCount
};
const char* const kSprites[kSpriteCount] = {"fond",     "clef",     "serr1",    "serr2",
                                            "serr3",    "serr4",    "indicat1", "indicat2",
                                            "indicat3", "indicat4", "pointeur"};
// Slots 1, 2, 3: a key turns, a key is taken out, solved.
const char* const kSounds[] = {"S026b", "S026a", "S026c"};
constexpr int32_t kSlotTurn = 1;
constexpr int32_t kSlotTake = 2;
constexpr int32_t kSlotSolved = 3;
constexpr uint32_t kTurnHalfMs = 300;

ModuleFiles g_files;

// The panel: fond, the lights, the locks (`turning` at frame `turnFrame`, the others by whether
// they hold a key), and the hand at the pointer unless the key is turning.
int32_t Draw(int32_t turning, int32_t turnFrame) {
    return DrawFrame([&](uint16_t* surface) {
        const int32_t f = g_files.format;
        SprDraw(g_files.sprites[kFond], surface, 0, 0, 0, f);
        for (int32_t n = 1; n <= kLockCount; ++n) {
            SprDraw(g_files.sprites[kIndicat1 + n - 1], surface, 0, 0, g_panel.light[n], f);
        }
        for (int32_t n = 1; n <= kLockCount; ++n) {
            int32_t frame = n == turning ? turnFrame : g_panel.lock[n] != 0 ? 1 : 0;
            SprDraw(g_files.sprites[kSerr1 + n - 1], surface, 0, 0, frame, f);
        }
        // Neither pointer nor held key is drawn during a turn; the return ends only the drawing
        // callback.
        if (turning != 0) return;
        if (g_hand == 0) {
            SprDraw(g_files.sprites[kPointeur], surface, g_game.pointerX, g_game.pointerY, 0, f);
        } else {
            SprDraw(g_files.sprites[kClef], surface, g_game.pointerX, g_game.pointerY, g_hand - 1,
                    f);
        }
    });
}

// The key goes in, turns in two pictures 300 ms apart, and toggles its lights.
int32_t TurnKey(int32_t lock) {
    const int32_t key = g_panel.lock[lock];
    g_turning = lock;
    int32_t status = Draw(lock, 1);
    if (status == 0) {
        SoundPlay(kSlotTurn);
        HoldFrame(kTurnHalfMs);
        status = Draw(lock, 2);
    }
    // The lights flip only once both pictures were drawn; if a frame fails, the key stays in the
    // lock and its lights stay as they were.
    if (status == 0) {
        HoldFrame(kTurnHalfMs);
        LockTurn(g_panel, lock, key);
    }
    g_turning = 0;
    return status;
}

}  // namespace

int32_t Puzzle6Init(PuzzleContext*) {
    return ModuleLoad(g_files, "Puzzle6", kSprites, kSpriteCount, kSounds,
                      int32_t(std::size(kSounds)));
}

int32_t Puzzle6Run(PuzzleContext* ctx) {
    RunBegin(7);
    g_hand = 0;
    // Nothing can fill that lock while its key is in the hand, since an insertion empties the
    // hand, so the lock is still empty when the key goes back.
    int32_t takenFrom = 0;  // the lock the key in the hand came from
    int32_t status = Draw(0, 0);
    StepClock clock(30);
    PressTracker tracker;
    // A panel left solved by an earlier run skips the loop and counts as solved at once.
    while (status == 0 && !EscapeDown() && !LockPanelSolved(g_panel)) {
        if (!clock.Due()) continue;
        MouseUpdateFree();
        if (tracker.NewPress(g_game.leftDown)) {
            LockPress press = LockPanelPress(g_panel, g_hand, g_game.pointerX, g_game.pointerY);
            if (press.action == LockAction::kTake) {
                SoundPlay(kSlotTake);
                takenFrom = press.lock;
            } else if (press.action == LockAction::kInsert) {
                status = TurnKey(press.lock);
                if (status != 0) break;
            }
        }
        status = Draw(0, 0);
    }
    // A key still in the hand goes back to its lock, so that no later run lacks it.
    if (g_hand != 0 && takenFrom != 0) g_panel.lock[takenFrom] = g_hand;
    g_hand = 0;
    // After a failed frame ctx is left untouched and only the returned status tells of it.
    if (status == 0) {
        ctx->done = 1;
        ctx->result = LockPanelSolved(g_panel) ? 1 : 0;
        if (ctx->result == 1) {
            SoundPlaySlot(kSlotSolved, 0);
            while (SoundIsPlaying(0) != 0) {
                WindPumpMessages();
                vl::media::CurrentBackend().SleepMicroseconds(1000);
            }
            HoldFrame(3000);
        }
    }
    SetRunningPuzzle(0);
    return status;
}

int32_t Puzzle6Close(PuzzleContext*) {
    ModuleRelease(g_files);
    g_hand = 0;
    g_turning = 0;
    return 0;
}
