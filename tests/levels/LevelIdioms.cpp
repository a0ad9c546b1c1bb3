/*
 * Each check puts the game into a known state, runs a scene procedure through SceneCaptureZones
 * and compares the zones or the redirect it produced. Variables, objects and script flags are
 * global, so a capture answers for the state at the moment of the call and has to be repeated
 * after each change.
 */
#include "tests/levels/LevelIdioms.h"

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "state/GameVars.h"

namespace leveltest {

SceneCapture Capture(SceneProc proc) {
    SceneCapture c{};
    SceneCaptureZones(proc, &c);
    return c;
}

SceneCapture Capture(const char* name) {
    return Capture(SceneFind(name));
}

void ResetGameState() {
    VarReset();
    ObjectReset();
    for (int32_t i = 0; i < kScriptFlagCount; ++i) ScriptFlag(i) = 0;
}

void ExpectGatesOpen(const std::vector<GateCase>& cases, const std::function<void()>& prepare) {
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.scene);
        ResetGameState();
        if (prepare) prepare();
        SceneCapture shut = Capture(c.scene);
        EXPECT_EQ(shut.count, c.zonesShut);
        // Both captures read the same index, so a zone that vanishes when the gate opens must be
        // declared after the gated one.
        if (c.gatedZone >= 0) {
            EXPECT_EQ(shut.zones[c.gatedZone].disabled, 1);
            EXPECT_EQ(shut.zones[c.gatedZone].target, SceneFind(c.target));
        }
        VarSet(c.variable, 1);
        SceneCapture open = Capture(c.scene);
        EXPECT_EQ(open.count, c.zonesOpen);
        if (c.gatedZone >= 0) {
            EXPECT_EQ(open.zones[c.gatedZone].disabled, 0);
        }
    }
}

void ExpectCloseUpsRedirect(const std::vector<RedirectCase>& cases) {
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.scene);
        ResetGameState();
        EXPECT_EQ(Capture(c.scene).gotoTarget, nullptr);
        if (c.object >= 0) ObjectSetState(c.object, OBJECT_STORED);
        // Zero stands for no variable here, so a case cannot be driven by variable 0.
        if (c.variable > 0) VarSet(c.variable, 1);
        SceneCapture got = Capture(c.scene);
        EXPECT_EQ(got.gotoTarget, SceneFind(c.shown));
        EXPECT_EQ(got.count, 0u);
    }
}

void ExpectGoalNeedsTheRelicAnd(int32_t count, int32_t relic, int32_t level,
                                const std::vector<int32_t>& modern,
                                const std::vector<int32_t>& others) {
    ASSERT_GE(static_cast<int32_t>(modern.size()), count);
    // Stops one short: for a count of 8 it stores modern[0] to modern[6], and modern[7] tips the
    // goal below. Nothing is reset here, so the caller must start from cleared objects.
    for (int32_t i = 0; i + 1 < count; ++i) ObjectSetState(modern[i], OBJECT_STORED);
    for (int32_t n : others) ObjectSetState(n, OBJECT_STORED);
    ObjectSetState(relic, OBJECT_STORED);
    EXPECT_FALSE(levels::LevelGoalMet(relic, level, count));
    ObjectSetState(modern[count - 1], OBJECT_DESTROYED);  // used objects still count
    EXPECT_TRUE(levels::LevelGoalMet(relic, level, count));
    ObjectSetState(relic, OBJECT_INITIAL);
    EXPECT_FALSE(levels::LevelGoalMet(relic, level, count));
}

// Fits levels whose names are unique: of two procedures sharing a name, SceneFind returns the one
// written last, and the earlier one would fail.
void ExpectEveryNameFound(int32_t level) {
    const levels::LevelScript* script = levels::LevelGetScript(level);
    ASSERT_NE(script, nullptr);
    for (int32_t i = 0; i < script->count; ++i) {
        EXPECT_EQ(SceneFind(script->scenes[i]->name), script->scenes[i]->self)
            << script->scenes[i]->name;
    }
}

}  // namespace leveltest
