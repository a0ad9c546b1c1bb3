// Level 1's scripts: the catalogue chain, the scene descriptions against what the procedures
// declare, and the edge cases of the level's idioms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "panorama/MyWarp.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tools/DemoWorldPlan.h"

using levels::LevelScript;
using levels::Picture;
using levels::SceneSpec;

namespace {

const LevelScript& Level1() {
    return *levels::LevelGetScript(1);
}

const SceneSpec& Spec(const std::string& name) {
    const LevelScript& s = Level1();
    for (int32_t i = s.count - 1; i >= 0; --i) {
        if (name == s.scenes[i]->name) return *s.scenes[i];
    }
    ADD_FAILURE() << "no scene " << name;
    return *s.scenes[0];
}

SceneCapture Capture(SceneProc proc) {
    SceneCapture c{};
    SceneCaptureZones(proc, &c);
    return c;
}

class Level1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        VarReset();
        ObjectReset();
    }
    void TearDown() override {
        VarReset();
        ObjectReset();
    }
};

// Names written twice: the one written last is met first.
TEST_F(Level1Test, SceneFindMeetsTheProcedureWrittenLast) {
    EXPECT_EQ(SceneFind("Script_Start"), &Script_Start);
    EXPECT_EQ(SceneFind("level1"), &level1);
    EXPECT_EQ(SceneFind("1a07t03"), Level1().scenes[28]->self);
    EXPECT_EQ(SceneFind("1a01t02"), Level1().scenes[35]->self);
    EXPECT_EQ(Level1().scenes[28]->picture, Picture::Still);
    EXPECT_EQ(Level1().scenes[26]->picture, Picture::None);
}

TEST_F(Level1Test, ArrivalAnglesAndTheGatedZone) {
    const SceneSpec& n3 = Spec("c1n3");
    EXPECT_EQ(n3.zones[1].target, SceneFind("c1n2"));
    EXPECT_FLOAT_EQ(n3.zones[1].arriveAlpha, 6.22f);
    EXPECT_FLOAT_EQ(n3.zones[1].arriveBeta, 0.06f);

    SceneProc m2 = SceneFind("c1m2");
    SceneCapture before = Capture(m2);
    ASSERT_EQ(before.count, 3u);
    EXPECT_EQ(before.zones[0].target, SceneFind("c1n1"));
    EXPECT_EQ(before.zones[0].disabled, 1);
    EXPECT_FLOAT_EQ(before.zones[0].arriveAlpha, 2.97f);
    EXPECT_FLOAT_EQ(before.zones[0].arriveBeta, 0.09f);
    // Puzzle 12 solved: the take zone is gone and the way to c1n1 opens.
    VarSet(21, 1);
    SceneCapture after = Capture(m2);
    ASSERT_EQ(after.count, 2u);
    EXPECT_EQ(after.zones[0].disabled, 0);
}

TEST_F(Level1Test, RedirectsOnEntry) {
    struct Case {
        const char* scene;
        int32_t object;
        const char* shown;
    } cases[] = {{"1e05t02", 6, "1e05t03"}, {"1j04t01", 11, "1j04t02"}, {"1h02t02", 14, "1h02t03"},
                 {"1g02t01", 8, "1g02t02"}, {"1g02t03", 9, "1g02t04"},  {"1g01t01", 7, "1g01t02"},
                 {"1b03t01", 3, "1b03t02"}, {"1e03t01", 5, "c1e3"}};
    for (const Case& c : cases) {
        ObjectReset();
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(Capture(SceneFind(c.scene)).gotoTarget, nullptr);
        ObjectSetState(c.object, OBJECT_STORED);
        SceneCapture got = Capture(SceneFind(c.scene));
        EXPECT_EQ(got.gotoTarget, SceneFind(c.shown));
        EXPECT_EQ(got.count, 0u);
    }
    // The drawer: variable 2 remembers the stage reached.
    VarSet(2, 5);
    EXPECT_EQ(Capture(Level1().scenes[30]->self).gotoTarget, SceneFind("1a01t05"));
}

TEST_F(Level1Test, PictureVariantAndCameFromFlag) {
    // c1a2 holds a take zone while the tickets are there.
    EXPECT_EQ(Capture(SceneFind("c1a2")).count, 5u);
    ObjectSetState(2, OBJECT_STORED);
    EXPECT_EQ(Capture(SceneFind("c1a2")).count, 4u);
    // 1e05t03: only the way back towards the panorama the player came from is active.
    ScriptFlag(0) = 1;
    SceneCapture fromE6 = Capture(SceneFind("1e05t03"));
    EXPECT_EQ(fromE6.zones[0].disabled, 0);
    EXPECT_EQ(fromE6.zones[1].disabled, 1);
    ScriptFlag(0) = 0;
    SceneCapture fromE5 = Capture(SceneFind("1e05t03"));
    EXPECT_EQ(fromE5.zones[0].disabled, 1);
    EXPECT_EQ(fromE5.zones[1].disabled, 0);
    // c1e3's looks towards 1e03t01 are declared off and switched on at once.
    SceneCapture e3 = Capture(SceneFind("c1e3"));
    EXPECT_EQ(e3.zones[4].disabled, 0);
    EXPECT_EQ(e3.zones[5].disabled, 0);
}

TEST_F(Level1Test, StartProcedures) {
    EXPECT_EQ(Capture(&Script_Start).gotoTarget, &level1);
    SceneCapture l1 = Capture(&level1);
    EXPECT_EQ(l1.gotoTarget, SceneFind("c1a1"));
    EXPECT_FLOAT_EQ(WRP_Alpha, 1.66f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.02f);
    EXPECT_EQ(LevelStartProc(1), &level1);
    EXPECT_EQ(LevelStartProc(2), &level2);
}

}  // namespace
