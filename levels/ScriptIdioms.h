// The building blocks of the level scripts. A scene is a constant description (name, picture,
// zones in declaration order, the media its logic uses) beside a small procedure written with
// the helpers below, so that each procedure reads like the idiom it implements. The same
// descriptions are what the tools read: the demo world marks every zone, the content checker
// lists every file a scene needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "interface/SaveGame.h"
#include "scene/SceneEngine.h"

namespace levels {

enum class Picture : int32_t { None = 0, Warp = 1, Still = 2 };

struct Rect {
    uint32_t v[4];  // top, left, bottom, right, bounds included
};

struct ZoneSpec {
    int32_t kind;  // ZoneKind
    Rect rect;
    SceneProc target;  // null: the procedure handles the click
    int32_t disabled;
    int32_t zoomFrames;
    float arriveAlpha;  // -1 keeps the angles
    float arriveBeta;
};

struct SceneSpec {
    const char* name;
    Picture picture;
    const ZoneSpec* zones;
    int32_t zoneCount;
    SceneProc self;
    // What the logic uses besides its own picture, as space-separated names.
    const char* voices;
    const char* videos;
    const char* pictures;  // other picture names (variants)
    const char* puzzles;   // puzzle numbers
};

// What a level's logic does besides declaring zones, written down beside its procedures so that
// the tools (the scene map) and the tests (reachability, the level's lists) read the design from
// the level's source: a SceneGoto the logic makes on a click or on entry, an object it hands over.
struct SceneMove {
    SceneProc from;
    SceneProc to;
};
struct SceneGift {
    SceneProc scene;
    int32_t object;
};

// A level's procedures in the order they are written; the catalogue chain runs backwards.
struct LevelScript {
    int32_t level;
    int32_t disc;
    const SceneSpec* const* scenes;
    int32_t count;
    SceneProc start;  // the level's start procedure
    const SceneMove* moves = nullptr;
    int32_t moveCount = 0;
    const SceneGift* gifts = nullptr;
    int32_t giftCount = 0;
    const SceneProc* goalScenes = nullptr;  // the scenes that set game variable 19
    int32_t goalCount = 0;
};

// The built-in levels; null for the others.
const LevelScript* LevelGetScript(int32_t level);
// Each level's source exports its script (listed in levels/Levels.cpp).
const LevelScript* Level1Script();
const LevelScript* Level2Script();
const LevelScript* Level3Script();
const LevelScript* Level4Script();
const LevelScript* Level5Script();
// The description of `proc` in the built-in levels, with the level and its place in the level's
// list when asked; null when no level lists it.
const SceneSpec* FindSceneSpec(SceneProc proc, int32_t* level = nullptr, int32_t* index = nullptr);

// --- writing a level: one constant description per scene beside its procedure.
constexpr Picture kStill = Picture::Still;
constexpr Picture kWarp = Picture::Warp;
constexpr Picture kNone = Picture::None;

// LEVEL_SCENE(var, "name", picture, proc, voices, videos, pictures, puzzles, zones...) defines
// the description `var` (and its zone table); LEVEL_PLAIN is a scene that names no media.
#define LEVEL_SCENE(var, name, picture, proc, voices, videos, pictures, puzzles, ...)              \
    constexpr ::levels::ZoneSpec var##Zones[] = {__VA_ARGS__};                                     \
    constexpr ::levels::SceneSpec var{name,   picture, var##Zones, int32_t(std::size(var##Zones)), \
                                      proc,   voices,  videos,     pictures,                       \
                                      puzzles};
#define LEVEL_PLAIN(var, name, picture, proc, ...) \
    LEVEL_SCENE(var, name, picture, proc, "", "", "", "", __VA_ARGS__)

// --- rectangles
constexpr uint32_t kPanTop = 300;
constexpr uint32_t kPanBottom = 460;
// Zone i of n spread evenly around a panorama's full turn, 140 columns wide, at eye height.
constexpr Rect PanRect(int32_t i, int32_t n) {
    uint32_t centre = static_cast<uint32_t>((2 * i + 1) * 1024 / n);
    return Rect{{kPanTop, centre - 70, kPanBottom, centre + 69}};
}
// The bottom strip of a still picture: the way back.
constexpr Rect BackRect() {
    return Rect{{405, 5, 475, 635}};
}
// Half of the bottom strip (two ways back chosen by a script flag).
constexpr Rect BackHalfRect(int32_t half) {
    return half == 0 ? Rect{{405, 5, 475, 315}} : Rect{{405, 325, 475, 635}};
}
// Spot i of a still picture: a row of 120 x 120 boxes across the upper part of the screen.
constexpr Rect StillRect(int32_t i) {
    uint32_t left = static_cast<uint32_t>(40 + (i % 4) * 150);
    uint32_t top = static_cast<uint32_t>(100 + (i / 4) * 150);
    return Rect{{top, left, top + 119, left + 119}};
}

// Panorama zone i of n; still-picture spots; the way back.
constexpr Rect P(int32_t i, int32_t n) {
    return PanRect(i, n);
}
constexpr Rect S(int32_t i) {
    return StillRect(i);
}
constexpr Rect kBack = BackRect();

// --- zone declarations
constexpr ZoneSpec Go(Rect r, SceneProc target, int32_t off = 0, float alpha = -1.0f,
                      float beta = -1.0f, int32_t zoom = 30) {
    return ZoneSpec{ZONE_GO, r, target, off, zoom, alpha, beta};
}
constexpr ZoneSpec Look(Rect r, SceneProc target = nullptr, int32_t off = 0, int32_t zoom = 30) {
    return ZoneSpec{ZONE_LOOK, r, target, off, zoom, -1.0f, -1.0f};
}
constexpr ZoneSpec Take(Rect r, SceneProc target = nullptr, int32_t off = 0) {
    return ZoneSpec{ZONE_TAKE, r, target, off, 0, -1.0f, -1.0f};
}
constexpr ZoneSpec Use(Rect r, int32_t off = 0) {
    return ZoneSpec{ZONE_USE, r, nullptr, off, 0, -1.0f, -1.0f};
}
constexpr int32_t kOff = 1;

// --- the message protocol
// Answers SCENE_NEXT (the previous procedure written in the level, or the next level's start)
// and SCENE_NAME; true when the message was one of them and *answer holds the reply.
bool SceneAnswer(int32_t message, const SceneSpec& scene, void** answer);
#define LEVEL_SCENE_ANSWER(message, spec)                                       \
    do {                                                                        \
        void* answer_ = nullptr;                                                \
        if (::levels::SceneAnswer((message), (spec), &answer_)) return answer_; \
    } while (0)

inline bool Entering(int32_t message) {
    return message == SCENE_ENTER;
}

// ZoneClear, every zone of the description (the first `count` when given), then the scene's
// own picture (or `picture` instead).
void EnterScene(const SceneSpec& scene, int32_t count = -1, const char* picture = nullptr);
// ZoneClear and the zones only (pass-through scenes, entries that act before the picture).
void DeclareZones(const SceneSpec& scene, int32_t count = -1);
void LoadScenePicture(const SceneSpec& scene, const char* picture = nullptr);

// The engine's zone logic: true when it dealt with the frame and the procedure does nothing.
bool EngineHandled();
// After EngineHandled answered false: a click was just taken on zone `index`.
bool Clicked(int32_t index);

// Plain panorama / plain still: the engine's zone logic does everything.
void* PlainScene(int32_t message, const SceneSpec& scene);
// A plain scene but for one zone that plays a clip, or queues two voice lines, when clicked.
void* ClipSpot(int32_t message, const SceneSpec& scene, int32_t zone, const char* video);
void* VoicesSpot(int32_t message, const SceneSpec& scene, int32_t zone, const char* a,
                 const char* b);
// A plain scene that speaks one line as the player arrives.
void* SpokenScene(int32_t message, const SceneSpec& scene, const char* voice);

// --- scene commands in the scripts' words
void Go(SceneProc scene);
void Voice(const char* name);
void Voices(const char* a, const char* b, const char* c = nullptr, const char* d = nullptr);
// A voice line that loops while the voice channel is idle, and the stop of the voice channel.
void LoopingVoice(const char* name);
void StopLoopingVoice();
void Video(const char* name);
// RunPuzzle with a log line; true when solved (result 1).
bool PuzzleSolved(int32_t number);
bool Taken(int32_t object);
bool Held(int32_t object);
bool Destroyed(int32_t object);
void Give(int32_t object);
void Destroy(int32_t object);
int32_t Var(int32_t index);
void SetVar(int32_t index, int32_t value);

// Close-up with objects: hand the object over and show the same view without it.
void TakeObject(int32_t object, SceneProc without);
// Redirect on entry: when the condition holds, go on to `scene`; true when it did.
bool RedirectIf(bool condition, SceneProc scene);
// Use of the held object: when `object` is held, destroy it and answer true.
bool UseHeld(int32_t object);
// Once per run: true the first time for a script flag, which it then sets.
bool OncePerRun(int32_t flag);
// The end-of-level goal: the relic taken and at least `count` anachronistic objects of `level`.
bool LevelGoalMet(int32_t relic, int32_t level, int32_t count);
// Puzzle gate: a click on the gate runs `puzzle`; on success `variable` is set, the gate's
// `zone` goes and true is answered; on a failure `failureVoice` is heard.
bool PuzzleGate(int32_t puzzle, int32_t zone, int32_t variable, const char* failureVoice);
// A panorama whose gated go zone opens while `variable` is set, and whose last zone (a puzzle's
// take zone) is declared only while it is not.
void EnterGated(int32_t message, const SceneSpec& scene, int32_t gatedZone, int32_t variable,
                bool lastZoneWhileShut);
// Close-up with an object: redirect to the view without it once it is taken; a click on
// `zone` hands it over (with `voice` and, on entry, `video` when given) and goes there.
void* ObjectCloseUp(int32_t m, const SceneSpec& scene, int32_t object, SceneProc without,
                    int32_t zone, const char* voice, const char* video = nullptr);
// Level start: disc, StartLevel, angles, first panorama.
void LevelStart(int32_t disc, int32_t level, float alpha, float beta, SceneProc first);

}  // namespace levels
