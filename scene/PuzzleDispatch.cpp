#include "scene/PuzzleDispatch.h"

#include "base/MyError.h"
#include "media/Log.h"
#include "platform/MyScreen.h"
#include "scene/Background.h"
#include "scene/Music.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"
#include "state/GameVars.h"

namespace {

// The game variable each puzzle's start sets to 1 (0 for none): the mini-game menu offers the
// puzzles whose variable is set.
constexpr int32_t kMetVariable[21] = {0, 0, 53, 0, 50, 52, 51, 0,  0,  55, 0,
                                      0, 0, 0,  0, 56, 0,  54, 57, 58, 0};

const PuzzleModule kNoModule = {"none", nullptr, nullptr, nullptr};
const PuzzleModule* g_modules = nullptr;
const PuzzleModule* g_fightSecond = nullptr;

PuzzleContext g_context;
const PuzzleModule* g_override[21] = {};
const PuzzleModule* g_overrideSecond[2] = {};

const PuzzleModule& ModuleFor(int32_t number) {
    if (g_override[number] != nullptr) return *g_override[number];
    return g_modules != nullptr ? g_modules[number] : kNoModule;
}

const PuzzleModule& SecondModule(int32_t which) {
    if (g_overrideSecond[which] != nullptr) return *g_overrideSecond[which];
    return g_fightSecond != nullptr ? g_fightSecond[which] : kNoModule;
}

// A failed init or run: its messages stay up, the module still closes, and the run was not
// normal.
int32_t CloseAfterFailure(const PuzzleModule& m, bool* normal) {
    ErrorFreeze(true);
    g_context.done = 0;
    m.close(&g_context);
    *normal = false;
    return 0;
}

// Runs one module through its three entry points. *normal is false when init or run failed.
int32_t RunModule(const PuzzleModule& m, bool* normal) {
    *normal = true;
    if (m.init == nullptr || m.run == nullptr || m.close == nullptr) return 1;
    g_context = PuzzleContext{};
    g_context.done = 0;
    if (m.init(&g_context) != 0) return CloseAfterFailure(m, normal);
    g_context.done = 0;
    if (m.run(&g_context) != 0) return CloseAfterFailure(m, normal);
    int32_t r = g_context.result;
    g_context.done = 0;
    if (m.close(&g_context) != 0) {
        *normal = false;
        return 0;
    }
    return r;
}

}  // namespace

int32_t RunPuzzle(int32_t number) {
    VoiceFlush();
    SoundStop(2);
    Screen_Clear();
    int32_t result = PuzzleDispatch(number);
    GameRedrawBackground();
    MusicRestart();
    return result;
}

static int32_t DispatchToModules(int32_t number) {
    if (number < 1 || number > 20) return 1;
    if (kMetVariable[number] != 0) VarSet(kMetVariable[number], 1);
    bool normal = true;
    const PuzzleModule& first = ModuleFor(number);
    int32_t r = RunModule(first, &normal);
    if (number != 4 || first.init == nullptr || !normal) return r;
    if (r == 0) {
        QueueVoice("go035");
        QueueVoice("go036");
        return RunModule(SecondModule(0), &normal);
    }
    if (r == 1) return RunModule(SecondModule(1), &normal);
    return r;
}

// Every puzzle run is logged with its result, from the scenes and from the panel alike.
int32_t PuzzleDispatch(int32_t number) {
    VL_LOG_INFO("puzzle %d start", number);
    const int32_t result = DispatchToModules(number);
    VL_LOG_INFO("puzzle %d result %d", number, result);
    return result;
}

const PuzzleContext* PuzzleGetContext() {
    return &g_context;
}

bool PuzzleHasModule(int32_t number) {
    if (number < 1 || number > 20) return false;
    return ModuleFor(number).init != nullptr;
}

void PuzzleOverride(int32_t number, const PuzzleModule* module) {
    if (number >= 1 && number <= 20) g_override[number] = module;
    if (number == 101) g_overrideSecond[0] = module;
    if (number == 102) g_overrideSecond[1] = module;
}

void PuzzleSetModules(const PuzzleModule* modules, const PuzzleModule* fightSecond) {
    g_modules = modules;
    g_fightSecond = fightSecond;
}
