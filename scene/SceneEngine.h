// The scene engine: the current scene procedure, its zones, the zone under the pointer, the
// free cursor and the turn-and-zoom move to a zone's target.
//
// A scene procedure answers four messages; the level scripts write one per scene and link
// them all into one catalogue chain through SCENE_NEXT, starting at Script_Start.
//
// Reading a scene's zones without playing it (tools, the walkthrough): SceneCaptureZones
// enters a procedure in "declare only" mode. During the call ZoneClear and the ZoneAdd*
// constructors fill a separate capture list, ZoneUpdate answers 1 (so the procedure takes no
// click), SceneGoto only records its target and SelectDisc succeeds at once. The media
// commands consult SceneIsCapturing() and then skip their loads, videos and voices. The live
// zone list, the current scene and the game state are left untouched.
#pragma once

#include <cstdint>

#include "platform/MyMouse.h"  // the cursor numbers, ResourceSprite

// A scene procedure: takes a message code and returns a pointer (the next procedure of the
// chain for SCENE_NEXT, the constant name for SCENE_NAME, null otherwise).
using SceneProc = void* (*)(int32_t message);

enum SceneMessage : int32_t {
    SCENE_FRAME = 0,  // every frame after the first: the scene's per-frame logic
    SCENE_NEXT = 1,   // the next procedure of the catalogue chain, or null at its end
    SCENE_NAME = 2,   // the scene's name (at most 19 characters), also its picture's name
    SCENE_ENTER = 3,  // first frame: clear and declare zones, queue voices, load the picture
};

enum ZoneKind : int32_t { ZONE_GO = 0, ZONE_LOOK = 2, ZONE_TAKE = 4, ZONE_USE = 6 };

// Rectangles: top, left, bottom, right, bounds included. Still pictures use screen pixels
// (0..639 across, 0..479 down); panoramas use picture coordinates (0..2047, 0..767).
struct Zone {
    uint32_t top;
    uint32_t left;
    uint32_t bottom;
    uint32_t right;
    int32_t disabled;  // 1: switched off
    int32_t kind;      // ZoneKind
    SceneProc target;  // null: the procedure handles the click
    int32_t zoomFrames;
    float arriveAlpha;  // negative: keep the angles the transitions ended with
    float arriveBeta;
};

constexpr int32_t kZoneMax = 20;
constexpr int32_t kSceneFindLimit = 5000;  // links followed before the chain counts as circular

// --- zone list (start-up steps 15 and 21, shut-down step 4: nothing to do but a reset)
int32_t ZoneStart();
int32_t ZoneStop();

// --- scene commands over zones. Each constructor takes the rectangle (top, left, bottom,
// right) by address and returns the new zone, or null when 20 zones are already declared. The
// live list takes the zone file's rectangle instead where it has one for the current scene's
// zone of that index (scene/ZoneFile.h); the declare-only capture keeps the table's.
void ZoneClear();
Zone* ZoneAddGo(const uint32_t* rect, int32_t disabled, SceneProc target, int32_t zoomFrames,
                double arriveAlpha, double arriveBeta);
Zone* ZoneAddLook(const uint32_t* rect, int32_t disabled, SceneProc target, int32_t zoomFrames);
Zone* ZoneAddTake(const uint32_t* rect, int32_t disabled, SceneProc target);
Zone* ZoneAddUse(const uint32_t* rect, int32_t disabled);
void ZoneEnable(int32_t index);
void ZoneDisable(int32_t index);

// The current scene's zones in declaration order; *count receives 0 to 20.
const Zone* SceneGetZones(uint32_t* count);
uint32_t ZoneCount();
// Zone by index, or null outside the declared range.
const Zone* ZoneGet(int32_t index);
// The kind's word in lower case ("go", "look", "take", "use"; "?" for no kind), as the port's
// aids (the hotspot display, the zone editor, the zone files) name it.
const char* ZoneKindName(int32_t kind);
// A live zone's rectangle as its scene declared it, before the zone file's (false outside the
// declared range); and the rectangle in force changed in place (the zone editor).
bool ZoneBuiltInRect(int32_t index, uint32_t rect[4]);
void ZoneSetRect(int32_t index, const uint32_t rect[4]);

// --- engine
// Render mode none, Script_Start current, level 1, music table filled; 0.
// The first procedure of the catalogue chain (the level scripts' Script_Start), handed over by the
// program at start-up: SceneStart makes it current and SceneFind searches from it.
void SceneSetChainStart(SceneProc first);
// The sprite of the object in the player's hand, or null (the objects' own table), handed over at
// start-up: the hand shows it as the cursor.
void SceneSetHeldSprite(ResourceSprite* (*heldSprite)());
int32_t SceneStart();
// Scene engine stop (shut-down step 5): no current scene, music forgotten; 0.
int32_t SceneStop();
void SceneGoto(SceneProc procedure);
// Sends SCENE_ENTER on the first frame of the current scene, SCENE_FRAME afterwards; 1.
int32_t SceneTick();
// Walks the catalogue chain from Script_Start; exact, case-sensitive names. Ends the process
// with exit code 0 after 5000 links without reaching the chain's end.
SceneProc SceneFind(const char* name);
// The same walk from any head procedure (tools, tests).
SceneProc SceneFindFrom(SceneProc head, const char* name);
// Copies the current scene's name (at most 255 characters), or "" when there is none.
void SceneGetName(char* out);
SceneProc SceneGetCurrent();
int32_t SceneIsEntered();

// The zone under the pointer's hot spot, -1 for none; stored in g_game.currentZone.
int32_t ZonePick();
// The engine's per-frame zone logic for the scene procedures: 1 when the engine has dealt
// with the frame (cursor set, or moved to the target), 0 when the procedure may act on
// g_game.currentZone (-1: over no zone; else a click just taken on a zone without target).
int32_t ZoneUpdate();
// The cursor for a pointer over no zone.
void CursorChooseFree();
// The default cursor: the held object's sprite, else cursor 7 (closed) or 9 (panel open).
void CursorSetDefault();

// --- declare-only entry for tools and tests
struct SceneCapture {
    Zone zones[kZoneMax];
    uint32_t count;
    SceneProc gotoTarget;  // the last SceneGoto made during the entry, or null
};
// Enters `procedure` with SCENE_ENTER in declare-only mode and returns its zones.
void SceneCaptureZones(SceneProc procedure, SceneCapture* out);
// True while SceneCaptureZones runs a procedure.
bool SceneIsCapturing();
