/*
 * Runs the scenes and their clickable zones. SceneGoto makes a procedure current, and SceneTick
 * sends it SCENE_ENTER once and SCENE_FRAME from then on; the zone constructors fill the list that
 * ZonePick searches under the pointer. ZonePick leaves its find in g_game.currentZone, from which
 * ZoneUpdate sets the cursor or, on a click, goes to the zone's target, so the pick has to come
 * first. While a capture is set, the constructors, switches and SceneGoto write into it and leave
 * the live scene alone.
 */
#include "scene/SceneEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/GameState.h"
#include "media/Entry.h"
#include "panorama/MyWarp.h"
#include "platform/MyMouse.h"
#include "scene/Music.h"
#include "scene/ZoneFile.h"
#include "state/GameVars.h"

namespace {

struct ZoneList {
    Zone zones[kZoneMax];
    uint32_t count;
    uint32_t builtIn[kZoneMax][4];  // each zone's rectangle as the scene declared it
};

struct SceneState {
    SceneProc currentScene = nullptr;
    // 0 from SceneGoto until the next SceneTick, which then sends SCENE_ENTER instead of
    // SCENE_FRAME.
    int32_t sceneEntered = 0;
};

ZoneList g_zones;
SceneState g_scene;

// Declare-only mode: the constructors fill the capture instead of the live list.
SceneCapture* g_capture = nullptr;

// A procedure answers SCENE_NAME with text and SCENE_NEXT with another procedure through the same
// return type, so the cast must match the message sent.
const char* NameOf(SceneProc procedure) {
    if (!procedure) return nullptr;
    return static_cast<const char*>(procedure(SCENE_NAME));
}

// The list the constructors and switches work on: the capture in declare-only mode, else the
// live list.
struct ActiveZones {
    Zone* zones;
    // A reference, so that counting up in AppendZone or clearing in ZoneClear changes the owning
    // list and not a copy.
    uint32_t& count;
};

ActiveZones Active() {
    if (g_capture) return {g_capture->zones, g_capture->count};
    return {g_zones.zones, g_zones.count};
}

// Rectangles run top, left, bottom, right. A full list adds nothing and returns null. The index is
// the order of declaration, and the zone file, ZoneEnable and ZoneDisable all go by it: a zone
// inserted before others shifts their numbers.
Zone* AppendZone(const uint32_t* rect, int32_t disabled, int32_t kind, SceneProc target,
                 int32_t zoomFrames, float alpha, float beta) {
    ActiveZones list = Active();
    if (list.count >= static_cast<uint32_t>(kZoneMax)) return nullptr;
    const uint32_t index = list.count++;
    Zone& z = list.zones[index];
    z = Zone{};
    uint32_t inForce[4] = {rect[0], rect[1], rect[2], rect[3]};
    if (!g_capture) {
        // The player's own rectangle from the zone file wins over the table's.
        std::memcpy(g_zones.builtIn[index], inForce, sizeof inForce);
        // Asking for the name calls the current scene's procedure again, possibly from within its
        // own SCENE_ENTER, so its SCENE_NAME answer must not disturb the entry under way. A
        // capture skips this step and keeps the declared rectangles.
        ZoneOverrideFind(NameOf(g_scene.currentScene), static_cast<int32_t>(index), inForce);
    }
    z.top = inForce[0];
    z.left = inForce[1];
    z.bottom = inForce[2];
    z.right = inForce[3];
    z.disabled = disabled;
    z.kind = kind;
    z.target = target;
    z.zoomFrames = zoomFrames;
    z.arriveAlpha = alpha;
    z.arriveBeta = beta;
    return &z;
}

// Goes through the active list, so a scene that switches zones while being captured changes the
// captured ones.
Zone* ActiveZone(int32_t index) {
    ActiveZones list = Active();
    if (index < 0 || static_cast<uint32_t>(index) >= list.count) return nullptr;
    return &list.zones[index];
}

// The sprite of the object in the hand (null for an empty hand), handed over at start-up.
ResourceSprite* (*g_heldSprite)() = nullptr;

// The cursor of the held object's sprite; false with an empty hand.
bool SetHeldObjectCursor() {
    ResourceSprite* sprite = g_heldSprite ? g_heldSprite() : nullptr;
    if (!sprite) return false;
    MouseSetSpriteCursor(sprite);
    return true;
}

}  // namespace

void SceneSetHeldSprite(ResourceSprite* (*heldSprite)()) {
    g_heldSprite = heldSprite;
}

int32_t ZoneStart() {
    g_zones.count = 0;
    return 0;
}

int32_t ZoneStop() {
    g_zones.count = 0;
    return 0;
}

// Empties the capture in declare-only mode, whereas ZoneStart and ZoneStop empty the live list in
// either mode.
void ZoneClear() {
    Active().count = 0;
}

Zone* ZoneAddGo(const uint32_t* rect, int32_t disabled, SceneProc target, int32_t zoomFrames,
                double arriveAlpha, double arriveBeta) {
    return AppendZone(rect, disabled, ZONE_GO, target, zoomFrames, static_cast<float>(arriveAlpha),
                      static_cast<float>(arriveBeta));
}

// The -1 angles mean that no arrival direction is given; ZoneUpdate then leaves the view as the
// turn and zoom left it.
Zone* ZoneAddLook(const uint32_t* rect, int32_t disabled, SceneProc target, int32_t zoomFrames) {
    return AppendZone(rect, disabled, ZONE_LOOK, target, zoomFrames, -1.0f, -1.0f);
}

Zone* ZoneAddTake(const uint32_t* rect, int32_t disabled, SceneProc target) {
    return AppendZone(rect, disabled, ZONE_TAKE, target, 0, -1.0f, -1.0f);
}

Zone* ZoneAddUse(const uint32_t* rect, int32_t disabled) {
    return AppendZone(rect, disabled, ZONE_USE, nullptr, 0, -1.0f, -1.0f);
}

void ZoneEnable(int32_t index) {
    if (Zone* z = ActiveZone(index)) z->disabled = 0;
}

void ZoneDisable(int32_t index) {
    if (Zone* z = ActiveZone(index)) z->disabled = 1;
}

const Zone* SceneGetZones(uint32_t* count) {
    if (count) *count = g_zones.count;
    return g_zones.zones;
}

uint32_t ZoneCount() {
    return g_zones.count;
}

const Zone* ZoneGet(int32_t index) {
    if (index < 0 || static_cast<uint32_t>(index) >= g_zones.count) return nullptr;
    return &g_zones.zones[index];
}

const char* ZoneKindName(int32_t kind) {
    switch (kind) {
        case ZONE_GO:
            return "go";
        case ZONE_LOOK:
            return "look";
        case ZONE_TAKE:
            return "take";
        case ZONE_USE:
            return "use";
        default:
            return "?";
    }
}

bool ZoneBuiltInRect(int32_t index, uint32_t rect[4]) {
    if (index < 0 || static_cast<uint32_t>(index) >= g_zones.count) return false;
    std::memcpy(rect, g_zones.builtIn[index], sizeof g_zones.builtIn[index]);
    return true;
}

// Leaves the declared rectangle in builtIn untouched, which is how the overlay can still tell a
// moved zone and label it "fitted".
void ZoneSetRect(int32_t index, const uint32_t rect[4]) {
    if (index < 0 || static_cast<uint32_t>(index) >= g_zones.count) return;
    Zone& z = g_zones.zones[index];
    z.top = rect[0];
    z.left = rect[1];
    z.bottom = rect[2];
    z.right = rect[3];
}

namespace {
// The first procedure of the level scripts' catalogue chain, handed over at start-up.
SceneProc g_chainStart = nullptr;
}  // namespace

void SceneSetChainStart(SceneProc first) {
    g_chainStart = first;
}

// The table is filled last, and filling it also wipes the scene name and path that SceneGoto's
// call to MusicOnScene may have stored.
int32_t SceneStart() {
    g_game.renderMode = RENDER_NONE;
    SceneGoto(g_chainStart);
    VarSet(0, 1);
    MusicFillTable();
    return 0;
}

int32_t SceneStop() {
    g_scene = SceneState{};
    MusicForget();
    return 0;
}

void SceneGoto(SceneProc procedure) {
    if (g_capture) {
        // Recorded without being followed; if the procedure asks more than once, the last target
        // stays.
        g_capture->gotoTarget = procedure;
        return;
    }
    g_scene.currentScene = procedure;
    g_scene.sceneEntered = 0;
    // With no render mode ZonePick finds nothing, so the old scene's zones, which are not cleared
    // here, cannot be picked before a picture is shown.
    g_game.renderMode = RENDER_NONE;
    g_game.currentZone = -1;
    const char* name = NameOf(procedure);
    MusicOnScene(name ? name : "");
}

int32_t SceneTick() {
    SceneProc procedure = g_scene.currentScene;
    if (!procedure) return 1;
    int32_t message = SCENE_FRAME;
    if (!g_scene.sceneEntered) {
        // Set before the call because the procedure may itself call SceneGoto, which resets the
        // flag. Set afterwards, it would overwrite that reset and the new scene would never get
        // its SCENE_ENTER.
        g_scene.sceneEntered = 1;
        message = SCENE_ENTER;
    }
    procedure(message);
    return 1;
}

SceneProc SceneFind(const char* name) {
    return SceneFindFrom(g_chainStart, name);
}

// Follows the SCENE_NEXT answers from head and returns null at the end of the chain; a null name
// matches nothing. A chain with more than kSceneFindLimit procedures ends the program if no match
// comes within that many.
SceneProc SceneFindFrom(SceneProc head, const char* name) {
    SceneProc procedure = head;
    int32_t links = 0;
    while (procedure) {
        if (links >= kSceneFindLimit) {
            // The chain loops back on itself: no scene can ever be found in it.
            vl::media::ExitProcess(0);
        }
        const char* procName = NameOf(procedure);
        if (procName && name && std::strcmp(procName, name) == 0) return procedure;
        procedure = reinterpret_cast<SceneProc>(procedure(SCENE_NEXT));
        ++links;
    }
    return nullptr;
}

// The buffer must hold 256 characters, whatever the length of the name.
void SceneGetName(char* out) {
    const char* name = NameOf(g_scene.currentScene);
    std::snprintf(out, 256, "%s", name ? name : "");
}

SceneProc SceneGetCurrent() {
    return g_scene.currentScene;
}

int32_t SceneIsEntered() {
    return g_scene.sceneEntered;
}

int32_t ZonePick() {
    int32_t result = -1;
    if (g_game.renderMode == RENDER_WARP || g_game.renderMode == RENDER_STILL) {
        int32_t x = 0, y = 0;
        MouseGetHotSpot(&x, &y);
        if (g_game.renderMode == RENDER_WARP) {
            // The projection is defined over the screen only; the hot spot of a cursor near
            // the edge can lie just outside it.
            x = std::clamp(x, 0, 639);
            y = std::clamp(y, 0, 479);
            int32_t column = 0, row = 0;
            WarpScreenToPicture(x, y, &column, &row);
            x = column;
            y = row;
        }
        // As unsigned, a still's coordinate of -1 becomes 4294967295 and lies beyond any ordinary
        // right or bottom edge, so no separate test for negatives is needed.
        uint32_t ux = static_cast<uint32_t>(x);
        uint32_t uy = static_cast<uint32_t>(y);
        for (uint32_t i = 0; i < g_zones.count; ++i) {
            const Zone& z = g_zones.zones[i];
            // Both edges belong to the zone: left 100 and right 109 cover ten columns.
            if (z.top <= uy && uy <= z.bottom && z.left <= ux && ux <= z.right) {
                // The search ends at the first zone hit even if it is disabled, so a switched-off
                // zone hides those declared after it.
                result = z.disabled ? -1 : static_cast<int32_t>(i);
                break;
            }
        }
    }
    g_game.currentZone = result;
    return result;
}

void CursorSetDefault() {
    if (SetHeldObjectCursor()) return;
    MouseSetCursor(g_game.interfaceOpen ? CURSOR_INTERFACE : CURSOR_INACTIVE);
}

// Left and right are tested before up and down, so a corner such as (50, 50) shows the left
// cursor. The middle, 100 to 540 across and 100 to 380 down, gets the default; without a picture
// the cursor stays as it is.
void CursorChooseFree() {
    if (g_game.renderMode == RENDER_WARP) {
        if (g_game.pointerX < 100) {
            MouseSetCursor(CURSOR_LEFT);
        } else if (g_game.pointerX > 540) {
            MouseSetCursor(CURSOR_RIGHT);
        } else if (g_game.pointerY < 100) {
            MouseSetCursor(CURSOR_UP);
        } else if (g_game.pointerY > 380) {
            MouseSetCursor(CURSOR_DOWN);
        } else {
            CursorSetDefault();
        }
    } else if (g_game.renderMode == RENDER_STILL) {
        CursorSetDefault();
    }
}

// Returns 1 when a zone is in force or a click has led to another scene, and 0 when there is none
// or the clicked zone has no target. A capture returns 1 at once, before any click or cursor is
// handled.
int32_t ZoneUpdate() {
    if (g_capture) return 1;
    if (g_game.currentZone < 0) return 0;
    const Zone* zone = ZoneGet(g_game.currentZone);
    if (!zone) return 0;
    Zone z = *zone;  // the transitions may run scene-independent code; keep a copy
    if (z.disabled) return 0;
    if (!g_game.leftClickTaken && g_game.leftDown) {
        // Marks the press as used, so that a button still held on later frames does not trigger
        // again while the mark stands.
        g_game.leftClickTaken = 1;
        if (z.kind != ZONE_USE && g_game.renderMode == RENDER_WARP) {
            WarpTurnTo(g_game.pointerX, g_game.pointerY);
            WarpZoom(z.zoomFrames);
            // 0 is a valid angle, so the test is for at least 0. Only alpha is tested: a beta
            // below 0 is still applied when alpha is given.
            if (z.arriveAlpha >= 0.0f) {
                WRP_Alpha = z.arriveAlpha;
                WRP_Beta = z.arriveBeta;
            }
        }
        // Zones from ZoneAddUse have no target: the click is used up, yet the answer is 0 and the
        // scene stays.
        if (!z.target) return 0;
        SceneGoto(z.target);
        return 1;
    }
    switch (z.kind) {
        case ZONE_GO:
            MouseSetCursor(g_game.renderMode == RENDER_WARP ? CURSOR_FORWARD : CURSOR_BACK);
            break;
        case ZONE_LOOK:
            MouseSetCursor(CURSOR_LOOK);
            break;
        case ZONE_TAKE:
            if (!SetHeldObjectCursor()) MouseSetCursor(CURSOR_TAKE);
            break;
        case ZONE_USE:
            if (!SetHeldObjectCursor()) MouseSetCursor(CURSOR_USE);
            break;
        default:
            break;
    }
    return 1;
}

// Runs a scene's entry to learn its zones and target without making it current. The result is
// cleared first, so a null procedure yields an empty one.
void SceneCaptureZones(SceneProc procedure, SceneCapture* out) {
    *out = SceneCapture{};
    if (!procedure) return;
    SceneCapture* previous = g_capture;
    g_capture = out;
    procedure(SCENE_ENTER);
    // Puts back the earlier capture rather than null, so that a capture started inside another
    // returns to the outer one.
    g_capture = previous;
}

bool SceneIsCapturing() {
    return g_capture != nullptr;
}
