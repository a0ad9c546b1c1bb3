/*
 * Runs the scene procedures of the built-in levels from constant scene descriptions. A procedure
 * first lets SceneAnswer reply to catalogue queries, then on entry declares its zones and loads
 * its picture, then passes the frame to the zone engine, and reacts to a click itself only when
 * the engine did not deal with that frame. The helpers for objects, variables, puzzles and run
 * flags check SceneIsCapturing before they change state, because a tool may call a procedure just
 * to read its zones. Script flags live in one array shared by all scenes and reached through
 * ScriptFlag.
 */
#include "levels/ScriptIdioms.h"

#include "base/GameState.h"
#include "interface/Object.h"
#include "interface/SaveGame.h"
#include "levels/Levels.h"
#include "levels/Walkthrough.h"
#include "media/Log.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneMedia.h"
#include "state/Disc.h"
#include "state/GameVars.h"

namespace levels {

namespace {

int32_t g_flags[kScriptFlagCount] = {};

void* AsPointer(SceneProc proc) {
    return reinterpret_cast<void*>(proc);
}

}  // namespace

// Searches levels 1 to 5 in order and returns the first scene whose procedure matches. On a miss
// the two outputs are left untouched, so callers should initialise them or test the result.
const SceneSpec* FindSceneSpec(SceneProc proc, int32_t* level, int32_t* index) {
    for (int32_t l = 1; l <= 5; ++l) {
        const LevelScript* script = LevelGetScript(l);
        for (int32_t i = 0; script != nullptr && i < script->count; ++i) {
            if (script->scenes[i]->self != proc) continue;
            if (level != nullptr) *level = l;
            if (index != nullptr) *index = i;
            return script->scenes[i];
        }
    }
    return nullptr;
}

// Catalogue queries are answered before the tick is counted, so asking for a name or a neighbour
// never looks like a played frame. For SCENE_NEXT, the scene at index 3 answers with the procedure
// at index 2, and the one at index 0 with NextLevelStartProc; a procedure no level lists answers
// null, which ends the chain.
bool SceneAnswer(int32_t message, const SceneSpec& scene, void** answer) {
    if (message == SCENE_NAME) {
        *answer = const_cast<char*>(scene.name);
        return true;
    }
    if (message == SCENE_NEXT) {
        *answer = nullptr;
        int32_t level = 0, i = 0;
        if (FindSceneSpec(scene.self, &level, &i) != nullptr) {
            *answer = i > 0 ? AsPointer(LevelGetScript(level)->scenes[i - 1]->self)
                            : AsPointer(NextLevelStartProc(level));
        }
        return true;
    }
    // A capture must still reach the zone declarations, hence false, but it must not count as a
    // tick: the walkthrough takes a rising count as proof that the frame loop is running again.
    if (SceneIsCapturing()) return false;
    if (message == SCENE_ENTER) VL_LOG_INFO("scene %s", scene.name);
    NoteSceneTick();
    return false;
}

void DeclareZones(const SceneSpec& scene, int32_t count) {
    ZoneClear();
    // A negative or too large count means the whole table. Zones are added in table order, so a
    // zone's index in the description is also the index that Clicked and ZoneDisable use.
    if (count < 0 || count > scene.zoneCount) count = scene.zoneCount;
    for (int32_t i = 0; i < count; ++i) {
        const ZoneSpec& z = scene.zones[i];
        switch (z.kind) {
            case ZONE_GO:
                ZoneAddGo(z.rect.v, z.disabled, z.target, z.zoomFrames, z.arriveAlpha,
                          z.arriveBeta);
                break;
            case ZONE_LOOK:
                ZoneAddLook(z.rect.v, z.disabled, z.target, z.zoomFrames);
                break;
            case ZONE_TAKE:
                ZoneAddTake(z.rect.v, z.disabled, z.target);
                break;
            default:
                ZoneAddUse(z.rect.v, z.disabled);
                break;
        }
    }
}

// The description decides how the picture is loaded, even when another name is given; with
// Picture::None nothing is loaded.
void LoadScenePicture(const SceneSpec& scene, const char* picture) {
    const char* name = picture != nullptr ? picture : scene.name;
    if (scene.picture == Picture::Warp) {
        LoadWarp(name);
    } else if (scene.picture == Picture::Still) {
        LoadPicture(name);
    }
}

void EnterScene(const SceneSpec& scene, int32_t count, const char* picture) {
    DeclareZones(scene, count);
    LoadScenePicture(scene, picture);
}

bool EngineHandled() {
    return ZoneUpdate() != 0;
}

bool Clicked(int32_t index) {
    return g_game.currentZone == index;
}

void* PlainScene(int32_t message, const SceneSpec& scene) {
    LEVEL_SCENE_ANSWER(message, scene);
    if (Entering(message)) EnterScene(scene);
    EngineHandled();
    return nullptr;
}

void* ClipSpot(int32_t message, const SceneSpec& scene, int32_t zone, const char* video) {
    LEVEL_SCENE_ANSWER(message, scene);
    if (Entering(message)) EnterScene(scene);
    // This has to run before Clicked, since ZoneUpdate processes the frame and Clicked merely
    // compares the current zone.
    if (EngineHandled()) return nullptr;
    if (Clicked(zone)) Video(video);
    return nullptr;
}

void* VoicesSpot(int32_t message, const SceneSpec& scene, int32_t zone, const char* a,
                 const char* b) {
    LEVEL_SCENE_ANSWER(message, scene);
    if (Entering(message)) EnterScene(scene);
    if (EngineHandled()) return nullptr;
    if (Clicked(zone)) Voices(a, b);
    return nullptr;
}

void* SpokenScene(int32_t message, const SceneSpec& scene, const char* voice) {
    LEVEL_SCENE_ANSWER(message, scene);
    if (Entering(message)) {
        EnterScene(scene);
        Voice(voice);
    }
    EngineHandled();
    return nullptr;
}

void Go(SceneProc scene) {
    SceneGoto(scene);
}

void Voice(const char* name) {
    QueueVoice(name);
}

void Voices(const char* a, const char* b, const char* c, const char* d) {
    for (const char* name : {a, b, c, d}) {
        if (name != nullptr) QueueVoice(name);
    }
}

void LoopingVoice(const char* name) {
    QueueLoopingVoice(name);
}

void StopLoopingVoice() {
    if (!SceneIsCapturing()) StopVoice();
}

void Video(const char* name) {
    PlayVideo(name);
}

bool PuzzleSolved(int32_t number) {
    // Answering false here keeps a capture from starting the puzzle.
    if (SceneIsCapturing()) return false;
    return RunPuzzle(number) == 1;
}

bool Taken(int32_t object) {
    return ObjectWasTaken(object) != 0;
}
bool Held(int32_t object) {
    return ObjectIsHeld(object) != 0;
}
bool Destroyed(int32_t object) {
    return ObjectIsDestroyed(object) != 0;
}
// While a tool reads a scene's zones (declare-only entry) the scripts change no state.
void Give(int32_t object) {
    if (SceneIsCapturing()) return;
    VL_LOG_INFO("object %d given", object);
    ObjectGive(object);
}
void Destroy(int32_t object) {
    if (!SceneIsCapturing()) ObjectDestroy(object);
}
int32_t Var(int32_t index) {
    return VarGet(index);
}
void SetVar(int32_t index, int32_t value) {
    if (!SceneIsCapturing()) VarSet(index, value);
}

void TakeObject(int32_t object, SceneProc without) {
    Give(object);
    Go(without);
}

bool RedirectIf(bool condition, SceneProc scene) {
    if (condition) Go(scene);
    return condition;
}

bool UseHeld(int32_t object) {
    if (!Held(object)) return false;
    Destroy(object);
    return true;
}

bool OncePerRun(int32_t flag) {
    if (SceneIsCapturing()) return false;
    if (ScriptFlag(flag) != 0) return false;
    ScriptFlag(flag) = 1;
    return true;
}

bool LevelGoalMet(int32_t relic, int32_t level, int32_t count) {
    return Taken(relic) && ObjectCountAnachronistic(level) >= count;
}

void LevelStart(int32_t disc, int32_t level, float alpha, float beta, SceneProc first) {
    if (!SceneIsCapturing()) {
        SelectDisc(disc);
        StartLevel(level);
    }
    SetViewAngles(alpha, beta);
    Go(first);
}

// The variable records the success for later entries, where EnterGated reads it, while ZoneDisable
// acts on the zones declared now.
bool PuzzleGate(int32_t puzzle, int32_t zone, int32_t variable, const char* failureVoice) {
    if (!PuzzleSolved(puzzle)) {
        Voice(failureVoice);
        return false;
    }
    SetVar(variable, 1);
    ZoneDisable(zone);
    return true;
}

void EnterGated(int32_t message, const SceneSpec& scene, int32_t gatedZone, int32_t variable,
                bool lastZoneWhileShut) {
    if (Entering(message)) {
        // With five zones and the variable set, count is 4 and the zone at index 4 is left out;
        // otherwise -1 declares all five.
        int32_t count = lastZoneWhileShut && Var(variable) != 0 ? scene.zoneCount - 1 : -1;
        EnterScene(scene, count);
    }
    // Outside the entry check, so a variable set during the visit opens the gate on the next call.
    // A negative gatedZone means there is no gate.
    if (gatedZone >= 0 && Var(variable) != 0) ZoneEnable(gatedZone);
}

void* ObjectCloseUp(int32_t m, const SceneSpec& scene, int32_t object, SceneProc without,
                    int32_t zone, const char* voice, const char* video) {
    LEVEL_SCENE_ANSWER(m, scene);
    if (Entering(m)) {
        // Comes before the video and the zones, so a player returning after taking the object sees
        // neither.
        if (RedirectIf(Taken(object), without)) return nullptr;
        if (video != nullptr) Video(video);
        EnterScene(scene);
    }
    if (EngineHandled()) return nullptr;
    if (Clicked(zone)) {
        Give(object);
        if (voice != nullptr) Voice(voice);
        Go(without);
    }
    return nullptr;
}

}  // namespace levels

// Every out-of-range index shares one spare cell, so a stray write cannot damage a real flag,
// though such indexes also see each other's values.
int32_t& ScriptFlag(int32_t index) {
    static int32_t spare = 0;
    if (index < 0 || index >= kScriptFlagCount) return spare;
    return levels::g_flags[index];
}
