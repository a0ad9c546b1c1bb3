#include "levels/Walkthrough.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "interface/Interf.h"
#include "interface/Inventory.h"
#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/PuzzlePlayers.h"
#include "levels/ScriptIdioms.h"
#include "media/Entry.h"
#include "media/InputScript.h"
#include "media/Log.h"
#include "panorama/MyWarp.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "puzzles/PuzzleModule.h"
#include "scene/Music.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"

namespace levels {

namespace {

using vl::media::ScriptContext;
using vl::media::ScriptVerbResult;

constexpr uint64_t kVerbFrameLimit = 6000;
// A puzzle ends by its own rules; its player may need many moves (the sliding tiles: hundreds of
// slides of ten frames each), so its verb waits longer.
constexpr uint64_t kPuzzleFrameLimit = 60000;

uint64_t g_ticks = 0;

[[noreturn]] void Fail(const std::string& why) {
    VL_LOG_ERROR("walkthrough: %s", why.c_str());
    vl::media::ExitProcess(3);
}

std::string CurrentName() {
    char name[256] = {};
    SceneGetName(name);
    return name;
}

// The scene is current, entered, drawn, and the frame loop is running (not a modal run).
bool SceneReady(const std::string& name) {
    if (g_game.interfaceOpen != 0 || puzzles::RunningPuzzle() != 0) return false;
    if (CurrentName() != name || SceneIsEntered() == 0) return false;
    return g_game.renderMode != RENDER_NONE;
}

// Moves the game's pointer to (x, y) by relative motion from where the game has it, once the
// previous motion has been read (the backend's own estimate can drift from the game's pointer).
uint64_t g_lastMove = 0;
void PointerTo(ScriptContext& ctx, int32_t x, int32_t y) {
    if (ctx.Frame() < g_lastMove + 2) return;
    int32_t dx = x - g_game.pointerX, dy = y - g_game.pointerY;
    if (dx == 0 && dy == 0) return;
    ctx.MouseMove(dx, dy);
    g_lastMove = ctx.Frame();
}

void HotOffset(int32_t* dx, int32_t* dy) {
    int32_t hx = 0, hy = 0;
    MouseGetHotSpot(&hx, &hy);
    *dx = hx - g_game.pointerX;
    *dy = hy - g_game.pointerY;
}

bool Inside(const Zone& z, int32_t x, int32_t y) {
    return static_cast<uint32_t>(y) >= z.top && static_cast<uint32_t>(y) <= z.bottom &&
           static_cast<uint32_t>(x) >= z.left && static_cast<uint32_t>(x) <= z.right;
}

// Hot spots tried in a panorama: the pointer (up to 48 pixels up and left of its hot spot) stays
// clear of the edge strips that pan the view.
constexpr int32_t kAimLeft = 152, kAimRight = 520, kAimTop = 152, kAimBottom = 360;

// A screen point whose picture point lies in the zone, away from the panning edges; false when
// the zone is out of view (then *turn gives the way to pan: -1 left, 1 right, 2 up, 3 down).
bool AimPoint(const Zone& z, int32_t* sx, int32_t* sy, int32_t* turn) {
    if (g_game.renderMode == RENDER_STILL) {
        *sx = static_cast<int32_t>((z.left + z.right) / 2);
        *sy = static_cast<int32_t>((z.top + z.bottom) / 2);
        return true;
    }
    std::vector<std::pair<int32_t, int32_t>> hits;
    long sumX = 0, sumY = 0;
    for (int32_t y = kAimTop; y <= kAimBottom; y += 8) {
        for (int32_t x = kAimLeft; x <= kAimRight; x += 8) {
            int32_t col = 0, row = 0;
            WarpScreenToPicture(x, y, &col, &row);
            col = ((col % 2048) + 2048) % 2048;
            if (!Inside(z, col, row)) continue;
            hits.emplace_back(x, y);
            sumX += x, sumY += y;
        }
    }
    if (hits.size() >= 4) {
        // The found point nearest the middle of the visible part.
        const long count = static_cast<long>(hits.size());
        int32_t mx = static_cast<int32_t>(sumX / count), my = static_cast<int32_t>(sumY / count);
        int32_t best = -1;
        for (auto [x, y] : hits) {
            int32_t d = std::abs(x - mx) + std::abs(y - my);
            if (best < 0 || d < best) best = d, *sx = x, *sy = y;
        }
        return true;
    }
    int32_t col = 0, row = 0;
    WarpScreenToPicture(320, 240, &col, &row);
    int32_t centre = static_cast<int32_t>((z.left + z.right) / 2);
    int32_t delta = ((centre - col) % 2048 + 2048) % 2048;
    int32_t middleRow = static_cast<int32_t>((z.top + z.bottom) / 2);
    // The pitch first (the view may have been left looking down), then the heading.
    if (std::abs(middleRow - row) > 120) {
        *turn = middleRow < row ? 2 : 3;
    } else {
        *turn = delta < 1024 ? 1 : -1;
    }
    return false;
}

// One click, step by step: wait for the button to be seen up, aim, press until the game takes
// the click, release.
class Clicker {
  public:
    enum class Step { Idle, Released, Aiming, Pressing, Settling, Done };

    void Reset() {
        step_ = Step::Idle;
        steady_ = 0;
    }
    bool Busy() const { return step_ != Step::Idle && step_ != Step::Done; }

    // `aim` gives the wanted hot spot (or false with a turn direction); `hit` tells whether the
    // pointer is where it should be; `taken` whether the game has taken the press.
    template <typename Aim, typename Hit, typename Taken>
    bool Run(ScriptContext& ctx, Aim aim, Hit hit, Taken taken) {
        switch (step_) {
            case Step::Idle:
            case Step::Done:
                ctx.Release(0);
                step_ = Step::Released;
                return false;
            case Step::Released:
                if (g_game.leftDown != 0 || g_game.leftClickTaken != 0) return false;
                step_ = Step::Aiming;
                [[fallthrough]];
            case Step::Aiming: {
                int32_t x = 0, y = 0, turn = 0;
                if (!aim(&x, &y, &turn)) {
                    int32_t tx = turn == -1 ? 20 : turn == 1 ? 620 : 320;
                    int32_t ty = turn == 2 ? 40 : turn == 3 ? 440 : 240;
                    PointerTo(ctx, tx, ty);
                    return false;
                }
                // Press once the pointer has stayed on the target for a few frames, so that a
                // view still drifting from an edge pan has come to rest.
                if (hit()) {
                    if (++steady_ >= 4) {
                        VL_LOG_DEBUG("walkthrough: press at %d,%d zone %d frame %llu",
                                     g_game.pointerX, g_game.pointerY, g_game.currentZone,
                                     static_cast<unsigned long long>(ctx.Frame()));
                        ctx.Press(0);
                        step_ = Step::Pressing;
                    }
                    return false;
                }
                steady_ = 0;
                int32_t dx = 0, dy = 0;
                HotOffset(&dx, &dy);
                PointerTo(ctx, std::clamp(x - dx, 0, 639), std::clamp(y - dy, 0, 479));
                return false;
            }
            case Step::Pressing:
                if (!taken()) return false;
                ctx.Release(0);
                tickAtTaken_ = SceneTickCount();
                step_ = Step::Settling;
                return false;
            case Step::Settling:
                // Done once the frame loop has come back (after the click's transitions, videos
                // and scene change), or once a puzzle the click started is running.
                if (SceneTickCount() <= tickAtTaken_ && puzzles::RunningPuzzle() == 0 &&
                    g_game.interfaceOpen == 0) {
                    return false;
                }
                step_ = Step::Done;
                return true;
        }
        return false;
    }

  private:
    Step step_ = Step::Idle;
    int32_t steady_ = 0;
    uint64_t tickAtTaken_ = 0;
};

struct VerbState {
    std::string key;
    uint64_t startFrame = 0;
    uint64_t startTick = 0;
    int32_t phase = 0;
    int32_t index = 0;
    uint64_t mark = 0;
    std::string lastScene;
    int32_t clickFor = 0;  // what the clicker is clicking, so that a new target starts afresh
    Clicker click;
    std::shared_ptr<PuzzlePlayer> player;
};

VerbState g_verb;

bool ClickZone(ScriptContext& ctx, int32_t index) {
    return g_verb.click.Run(
        ctx,
        [&](int32_t* x, int32_t* y, int32_t* turn) {
            const Zone* z = ZoneGet(index);
            return z != nullptr && AimPoint(*z, x, y, turn);
        },
        [&] {
            // In a panorama the pointer must also be clear of the strips that pan the view.
            bool still = g_game.renderMode != RENDER_WARP ||
                         (g_game.pointerX >= 100 && g_game.pointerX <= 540 &&
                          g_game.pointerY >= 100 && g_game.pointerY <= 380);
            return still && g_game.currentZone == index;
        },
        [&] { return g_game.leftClickTaken != 0; });
}

// The first zone of the current scene on a shortest way to `target` through panoramas.
int32_t NextZoneTowards(SceneProc target) {
    // Every node seen, with the zone of the current scene its way starts with (-1 for here).
    std::map<SceneProc, int32_t> firstZone;
    std::deque<SceneProc> queue;
    firstZone[SceneGetCurrent()] = -1;
    uint32_t count = 0;
    const Zone* live = SceneGetZones(&count);
    for (uint32_t i = 0; i < count; ++i) {
        if (live[i].disabled || live[i].target == nullptr || firstZone.count(live[i].target)) {
            continue;
        }
        firstZone[live[i].target] = static_cast<int32_t>(i);
        queue.push_back(live[i].target);
    }
    while (!queue.empty()) {
        SceneProc node = queue.front();
        queue.pop_front();
        if (node == target) return firstZone[node];
        const SceneSpec* spec = FindSceneSpec(node);
        if (spec == nullptr || spec->picture != Picture::Warp) continue;
        // The zones the panorama would declare now (gated zones open once their variable is set).
        SceneCapture capture{};
        SceneCaptureZones(node, &capture);
        for (uint32_t i = 0; i < capture.count; ++i) {
            const Zone& z = capture.zones[i];
            if (z.disabled || z.target == nullptr || firstZone.count(z.target)) continue;
            firstZone[z.target] = firstZone[node];
            queue.push_back(z.target);
        }
    }
    return -1;
}

bool InterfaceToggle(ScriptContext& ctx, int32_t wantOpen) {
    // phase handled by the caller: press Space and wait for the panel's state.
    if (g_game.interfaceOpen == wantOpen) return true;
    if (g_verb.mark == 0) {
        ctx.KeyDown(SCAN_SPACE);
        g_verb.mark = ctx.Frame();
    } else if (ctx.Frame() >= g_verb.mark + 2) {
        ctx.KeyUp(SCAN_SPACE);
        if (ctx.Frame() >= g_verb.mark + 60) g_verb.mark = 0;  // try again
    }
    return false;
}

// The bar buttons that open the inventory pages 1 to 3 (top, left, bottom, right).
const int32_t kPageButtons[3][4] = {
    {450, 210, 479, 340}, {450, 365, 479, 490}, {450, 518, 479, 617}};
const int32_t kVialRect[4] = {442, 582, 479, 613};

bool ClickRect(ScriptContext& ctx, const int32_t* r, const std::function<bool()>& effect) {
    return g_verb.click.Run(
        ctx,
        [&](int32_t* x, int32_t* y, int32_t*) {
            *x = (r[1] + r[3]) / 2;
            *y = (r[0] + r[2]) / 2;
            return true;
        },
        [&] { return MouseInRect(r) != 0; }, effect);
}

ScriptVerbResult HoldObject(ScriptContext& ctx, int32_t n) {
    switch (g_verb.phase) {
        case 0:
            if (ObjectIsHeld(n)) return ScriptVerbResult::Done;
            if (g_game.interfaceOpen == 0 &&
                (SceneIsEntered() == 0 || g_game.renderMode == RENDER_NONE)) {
                return ScriptVerbResult::Wait;
            }
            if (!InterfaceToggle(ctx, 1)) return ScriptVerbResult::Wait;
            g_verb.mark = 0;
            g_verb.phase = 1;
            [[fallthrough]];
        case 1: {
            int32_t page = -1, slot = -1;
            for (int32_t p = 0; p < kInventoryPages && page < 0; ++p) {
                for (int32_t s = 0; s < kInventorySlotsPerPage; ++s) {
                    if (InventoryGetSlot(p, s) == n) page = p, slot = s;
                }
            }
            if (page < 0) Fail("object " + std::to_string(n) + " is in no inventory slot");
            g_verb.index = page * 100 + slot;
            // A page takes nothing from a hand that holds another object: put that one down
            // first, in an empty slot of the same page.
            int32_t dropPage = page;
            if (ObjectGetHeld() != kObjectNone && ObjectGetHeld() != n) {
                int32_t dropSlot = -1;
                for (int32_t p = 0; p < kInventoryPages && dropSlot < 0; ++p) {
                    dropPage = (page + p) % kInventoryPages;
                    for (int32_t s = 0; s < InventoryUsableSlots(dropPage) && dropSlot < 0; ++s) {
                        if (InventoryGetSlot(dropPage, s) == kObjectNone) dropSlot = s;
                    }
                }
                if (dropSlot < 0) Fail("no empty inventory slot to put the held object in");
                if (PanelIsVisible(2 + dropPage) != 0) {
                    if (g_verb.clickFor != 2) g_verb.click.Reset(), g_verb.clickFor = 2;
                    const InventoryRect* r = InventoryDropRect(dropPage, dropSlot);
                    int32_t rect[4] = {r->top, r->left, r->bottom, r->right};
                    ClickRect(ctx, rect, [] { return ObjectGetHeld() == kObjectNone; });
                    return ScriptVerbResult::Wait;
                }
            }
            if (ObjectGetHeld() == kObjectNone) dropPage = page;
            if (PanelIsVisible(2 + dropPage) == 0) {
                // After a drop on another page the click that put it down is spent.
                if (g_verb.clickFor != 1) g_verb.click.Reset(), g_verb.clickFor = 1;
                ClickRect(ctx, kPageButtons[dropPage],
                          [&] { return PanelIsVisible(2 + dropPage) != 0; });
                return ScriptVerbResult::Wait;
            }
            g_verb.click.Reset();
            g_verb.phase = 2;
            return ScriptVerbResult::Wait;
        }
        case 2: {
            int32_t page = g_verb.index / 100, slot = g_verb.index % 100;
            const InventoryRect* r = InventoryPictureRect(page, slot);
            if (r == nullptr) Fail("no slot rectangle");
            int32_t rect[4] = {r->top, r->left, r->bottom, r->right};
            if (!ClickRect(ctx, rect, [&] { return ObjectIsHeld(n) != 0; })) {
                return ScriptVerbResult::Wait;
            }
            g_verb.phase = 3;
            return ScriptVerbResult::Wait;
        }
        default:
            if (!InterfaceToggle(ctx, 0)) return ScriptVerbResult::Wait;
            return ScriptVerbResult::Done;
    }
}

// Lifts every key still down, as hands leave the keyboard when a puzzle is over: a player's last
// held key (the run may end mid-move) would otherwise stay down into the scenes and puzzles after.
void ReleaseHeldKeys(ScriptContext& ctx) {
    for (int32_t code = 1; code < 256; ++code) {
        if (KeybIsDown(code) != 0) ctx.KeyUp(static_cast<uint8_t>(code));
    }
}

// Hands the input to the puzzle's player while its module runs; done once the frame loop is back
// after it ran (the scene has seen the result).
ScriptVerbResult SolvePuzzle(ScriptContext& ctx, int32_t number) {
    // A number without a module answered "solved" when the click started it.
    if (g_verb.phase == 0 && !PuzzleHasModule(number)) return ScriptVerbResult::Done;
    if (puzzles::RunningPuzzle() != number) {
        if (g_verb.phase == 1) {
            ReleaseHeldKeys(ctx);
            g_verb.player.reset();
            g_verb.phase = 2;
        }
        if (g_verb.phase > 0 && SceneTickCount() > g_verb.mark) return ScriptVerbResult::Done;
        return ScriptVerbResult::Wait;
    }
    g_verb.mark = SceneTickCount();
    if (g_verb.phase == 0) {
        g_verb.player = MakePuzzlePlayer(number);
        if (g_verb.player == nullptr) Fail("no player for puzzle " + std::to_string(number));
        g_verb.phase = 1;
    }
    g_verb.player->Frame(ctx);
    return ScriptVerbResult::Wait;
}

ScriptVerbResult RunVerb(const std::string& verb, const std::vector<std::string>& args,
                         ScriptContext& ctx) {
    auto arg = [&](size_t i) -> std::string {
        if (i >= args.size()) Fail(verb + ": missing argument");
        return args[i];
    };
    auto num = [&](size_t i) { return static_cast<int32_t>(std::atoi(arg(i).c_str())); };

    if (verb == "wait-scene") {
        return SceneReady(arg(0)) ? ScriptVerbResult::Done : ScriptVerbResult::Wait;
    }
    if (verb == "click-zone") {
        if (g_verb.phase == 0) {
            if (!SceneReady(arg(0))) return ScriptVerbResult::Wait;
            if (ZoneGet(num(1)) == nullptr) Fail(arg(0) + " has no zone " + arg(1));
            g_verb.phase = 1;
        }
        if (!g_verb.click.Busy() && g_verb.phase == 2) return ScriptVerbResult::Done;
        if (ClickZone(ctx, num(1))) {
            VL_LOG_INFO("walkthrough: clicked zone %d of %s", num(1), arg(0).c_str());
            return ScriptVerbResult::Done;
        }
        return ScriptVerbResult::Wait;
    }
    if (verb == "walk-to") {
        if (SceneReady(arg(0))) return ScriptVerbResult::Done;
        SceneProc target = SceneFind(arg(0).c_str());
        if (target == nullptr) Fail("no scene " + arg(0));
        std::string here = CurrentName();
        if (g_verb.phase == 1) {
            // A click was taken: wait until the move has happened; a click that led nowhere is
            // tried again.
            if (here == g_verb.lastScene && ctx.Frame() < g_verb.mark + 300) {
                return ScriptVerbResult::Wait;
            }
            g_verb.phase = 0;
            g_verb.click.Reset();
        }
        if (!SceneReady(here)) return ScriptVerbResult::Wait;
        int32_t zone = NextZoneTowards(target);
        if (zone < 0) {
            if (ctx.Frame() > g_verb.startFrame + 600)
                Fail("no way from " + here + " to " + arg(0));
            return ScriptVerbResult::Wait;
        }
        if (ClickZone(ctx, zone)) {
            g_verb.phase = 1;
            g_verb.lastScene = here;
            g_verb.mark = ctx.Frame();
        }
        return ScriptVerbResult::Wait;
    }
    if (verb == "hold-object") return HoldObject(ctx, num(0));
    if (verb == "solve-puzzle") return SolvePuzzle(ctx, num(0));
    if (verb == "click-vial") {
        if (g_verb.phase == 0) {
            if (g_game.interfaceOpen == 0 &&
                (SceneIsEntered() == 0 || g_game.renderMode == RENDER_NONE)) {
                return ScriptVerbResult::Wait;
            }
            if (!InterfaceToggle(ctx, 1)) return ScriptVerbResult::Wait;
            g_verb.phase = 1;
            g_verb.index = VarGet(0);  // the level being played
        }
        // The last level's test runs its trial from the panel: the next verb (solve-puzzle)
        // hands the input to the trial's player.
        if (ClickRect(ctx, kVialRect,
                      [] { return g_game.interfaceOpen == 0 || puzzles::RunningPuzzle() != 0; })) {
            if (puzzles::RunningPuzzle() != 0) {
                VL_LOG_INFO("walkthrough: end-of-level test runs puzzle %d",
                            puzzles::RunningPuzzle());
                return ScriptVerbResult::Done;
            }
            // The test's success forgets the remembered music before it plays "interok", and
            // the next level, where there is one, has started; a failure ("interbad") keeps both.
            bool met =
                VarGet(0) != g_verb.index || (MusicGetPath()[0] == 0 && MusicIsTracking() == 0);
            VL_LOG_INFO("walkthrough: end-of-level test %s",
                        met ? "met (interok)" : "not met (interbad)");
            return ScriptVerbResult::Done;
        }
        return ScriptVerbResult::Wait;
    }
    // The checks wait for a frame of the frame loop, so that what the last click started
    // (a puzzle's result, a hand-over) has been done.
    if ((verb == "expect-var" || verb == "expect-taken") && SceneTickCount() <= g_verb.startTick) {
        return ScriptVerbResult::Wait;
    }
    if (verb == "expect-var") {
        if (VarGet(num(0)) != num(1)) {
            Fail("variable " + arg(0) + " is " + std::to_string(VarGet(num(0))) + ", not " +
                 arg(1));
        }
        return ScriptVerbResult::Done;
    }
    if (verb == "expect-taken") {
        if (ObjectWasTaken(num(0)) == 0) Fail("object " + arg(0) + " has not been taken");
        return ScriptVerbResult::Done;
    }
    return ScriptVerbResult::Unknown;
}

ScriptVerbResult Extension(const std::string& verb, const std::vector<std::string>& args,
                           ScriptContext& ctx) {
    std::string key = verb;
    for (const std::string& a : args) key += " " + a;
    if (g_verb.key != key) {
        g_verb = VerbState{};
        g_verb.key = key;
        g_verb.startFrame = ctx.Frame();
        g_verb.startTick = SceneTickCount();
    }
    ScriptVerbResult result = RunVerb(verb, args, ctx);
    const uint64_t limit = verb == "solve-puzzle" ? kPuzzleFrameLimit : kVerbFrameLimit;
    if (result == ScriptVerbResult::Wait && ctx.Frame() > g_verb.startFrame + limit) {
        Fail("'" + key + "' did not finish (scene " + CurrentName() + ")");
    }
    if (result != ScriptVerbResult::Wait) g_verb = VerbState{};
    return result;
}

}  // namespace

uint64_t SceneTickCount() {
    return g_ticks;
}
void NoteSceneTick() {
    ++g_ticks;
}

void RegisterWalkthroughVerbs() {
    vl::media::SetScriptExtension(
        Extension, {"wait-scene", "click-zone", "walk-to", "hold-object", "solve-puzzle",
                    "click-vial", "expect-var", "expect-taken"});
}

}  // namespace levels
