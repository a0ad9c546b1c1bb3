// What the tests of the levels' idioms share: a scene's zones as the engine captures them, the
// game state cleared around each test, and the checks every level makes of its gates, of its
// close-ups' redirects and of its procedures' names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scene/SceneEngine.h"

namespace leveltest {

SceneCapture Capture(SceneProc proc);
SceneCapture Capture(const char* name);

// The variables, the objects and the script flags as a new game has them.
void ResetGameState();

class LevelStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }
    static void Reset() { ResetGameState(); }
};

struct GateCase {
    const char* scene;
    int32_t variable;
    int32_t gatedZone;  // -1: none
    const char* target;
    uint32_t zonesShut, zonesOpen;
};
// Each gate: the zone towards the next place is off until the variable is set, and the scene
// declares its counts of zones shut and open. `prepare` runs on the cleared state before each case.
void ExpectGatesOpen(const std::vector<GateCase>& cases,
                     const std::function<void()>& prepare = nullptr);

struct RedirectCase {
    const char* scene;
    int32_t object;  // taken first, or -1
    int32_t variable;
    const char* shown;
};
// Each close-up shows itself until its object is taken or its variable set, then redirects to
// `shown` and declares no zone.
void ExpectCloseUpsRedirect(const std::vector<RedirectCase>& cases);

// The level's goal: the relic and `count` of its anachronistic objects (`modern`, at least
// `count` of them), a used one counting as a taken one; `others`, the level's objects of its own
// time, taken as well count for nothing.
void ExpectGoalNeedsTheRelicAnd(int32_t count, int32_t relic, int32_t level,
                                const std::vector<int32_t>& modern,
                                const std::vector<int32_t>& others);

// SceneFind finds every procedure of the level under its own name.
void ExpectEveryNameFound(int32_t level);

}  // namespace leveltest
