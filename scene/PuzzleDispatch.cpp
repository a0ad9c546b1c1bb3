#include "scene/PuzzleDispatch.h"

#include "core/Game.h"
#include "core/GameVars.h"
#include "core/MyError.h"
#include "platform/MyScreen.h"
#include "platform/media/Log.h"
#include "puzzles/Puzzles.h"
#include "scene/Music.h"
#include "scene/SceneMedia.h"
#include "sound/MySound.h"

namespace {

// A module is listed with VL_MODULE once its sources are in the tree; VL_NO_MODULE keeps the
// number answering "solved" at once, like the numbers that never had a module.
#define VL_MODULE(Name) \
    { #Name, Name##Init, Name##Run, Name##Close }
#define VL_NO_MODULE(Name) \
    { #Name, nullptr, nullptr, nullptr }

struct PuzzleEntryRow {
    PuzzleModule module;
    int32_t metVariable;  // set to 1 before the start; 0 for none
};

const PuzzleEntryRow kPuzzleTable[21] = {
    {VL_NO_MODULE(none), 0},       // 0: not a puzzle
    {VL_MODULE(Puzzle8), 0},       // 1: key grid
    {VL_NO_MODULE(Laby), 53},      // 2: labyrinth
    {VL_MODULE(Puzzle13), 0},      // 3
    {VL_NO_MODULE(Puzzle0), 50},   // 4: then Puzzle1 or Puzzle2
    {VL_NO_MODULE(Pouss), 52},     // 5: pushing puzzle
    {VL_NO_MODULE(Puzzle4), 51},   // 6
    {VL_NO_MODULE(Puzzle6), 0},    // 7
    {VL_NO_MODULE(Puzzle7), 0},    // 8
    {VL_NO_MODULE(Invaders), 55},  // 9
    {VL_NO_MODULE(Puzzle11), 0},   // 10
    {VL_NO_MODULE(none), 0},       // 11: no module
    {VL_MODULE(Puzzle12), 0},      // 12
    {VL_NO_MODULE(none), 0},       // 13: no module
    {VL_NO_MODULE(Armure), 0},     // 14: armour
    {VL_NO_MODULE(Puzzle5), 56},   // 15
    {VL_NO_MODULE(Puzzle9), 0},    // 16
    {VL_NO_MODULE(Puzzle3), 54},   // 17
    {VL_NO_MODULE(Memo), 57},      // 18: memory game
    {VL_MODULE(Kong), 58},         // 19: arcade game
    {VL_NO_MODULE(Puzwarp), 0},    // 20: warp puzzle
};

const PuzzleModule kPuzzle1 = VL_NO_MODULE(Puzzle1);
const PuzzleModule kPuzzle2 = VL_NO_MODULE(Puzzle2);

#undef VL_MODULE
#undef VL_NO_MODULE

PuzzleContext g_context;
const PuzzleModule* g_override[21] = {};
const PuzzleModule* g_overrideSecond[2] = {};

const PuzzleModule& ModuleFor(int32_t number) {
    return g_override[number] != nullptr ? *g_override[number] : kPuzzleTable[number].module;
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
    const PuzzleEntryRow& row = kPuzzleTable[number];
    if (row.metVariable != 0) VarSet(row.metVariable, 1);
    bool normal = true;
    const PuzzleModule& first = ModuleFor(number);
    int32_t r = RunModule(first, &normal);
    if (number != 4 || first.init == nullptr || !normal) return r;
    if (r == 0) {
        QueueVoice("go035");
        QueueVoice("go036");
        return RunModule(g_overrideSecond[0] ? *g_overrideSecond[0] : kPuzzle1, &normal);
    }
    if (r == 1) return RunModule(g_overrideSecond[1] ? *g_overrideSecond[1] : kPuzzle2, &normal);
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

void PuzzleOverride(int32_t number, const PuzzleModule* module) {
    if (number >= 1 && number <= 20) g_override[number] = module;
    if (number == 101) g_overrideSecond[0] = module;
    if (number == 102) g_overrideSecond[1] = module;
}
