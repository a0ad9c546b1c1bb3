// Level 4's idioms: the gates its puzzles, talks and uses open, the redirects of its close-ups,
// the picture variant of c4e4 and the goal of 4p01t02 (the relic and thirteen objects).
#include <gtest/gtest.h>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/levels/LevelIdioms.h"

namespace {

using leveltest::Capture;

class Level4Test : public leveltest::LevelStateTest {
  protected:
    // The relic and the first `count` anachronistic objects of the level taken.
    static void TakeObjects(int32_t count, bool relic) {
        int32_t given = 0;
        for (int32_t n = 54; n <= 69 && given < count; ++n, ++given) {
            ObjectSetState(n, given % 2 == 0 ? OBJECT_STORED : OBJECT_DESTROYED);
        }
        if (relic) ObjectSetState(70, OBJECT_STORED);
    }
};

TEST_F(Level4Test, GatesOpenWithTheirVariables) {
    leveltest::ExpectGatesOpen({{"c4j2", 29, 3, "c4e1", 4, 4},
                                {"c4w2", 32, 1, "c4c1", 3, 2},
                                {"c4e3", 26, -1, "", 5, 4},
                                {"c4v2", 27, -1, "", 6, 5},
                                {"4h02t03", 30, -1, "", 3, 2}},
                               // The mirror's sombrero taken: no redirect.
                               [] { ObjectSetState(66, OBJECT_STORED); });
}

TEST_F(Level4Test, CloseUpsRedirectOnceEmptied) {
    leveltest::ExpectCloseUpsRedirect(
        {{"4e03t01", -1, 26, "4e03t02"}, {"4e03t02", 60, 0, "4e03t03"},
         {"4g01t02", 67, 0, "4g01t03"},  {"4g01t04", 68, 0, "4g01t05"},
         {"4g01t06", -1, 28, "4g01t08"}, {"4g01t08", 69, 0, "4g01t07"},
         {"4g02t01", 69, 0, "4g02t02"},  {"4h02t01", 66, 0, "4h02t03"},
         {"4h02t02", 65, 0, "4h02t03"},  {"4h02t03", -1, 30, "4h02t01"},
         {"4i02t01", 54, 0, "4i02t04"},  {"4i02t03", -1, 14, "4i02t02"},
         {"4i02t02", 70, 0, "4i02t04"},  {"4j03t01", 58, 0, "4j03t02"},
         {"4j03t03", 57, 0, "4z03t03"},  {"4j04t01", 59, 0, "4j04t02"},
         {"4l01t01", 62, 0, "4l01t02"},  {"4l02t01", 63, 0, "4l02t04"},
         {"4l02t03", 64, 0, "4l02t04"},  {"4p01t01", -1, 35, "4p01t02"},
         {"4v02t01", -1, 27, "c4v2"},    {"4v02t02", 54, 0, "c4v2"},
         {"4v03to1", 56, 0, "4v03t02"}});
    // The armour open and its microphone taken; the sink cleared and its flask taken.
    Reset();
    VarSet(26, 1);
    VarSet(28, 1);
    ObjectSetState(60, OBJECT_DESTROYED);
    ObjectSetState(69, OBJECT_STORED);
    EXPECT_EQ(Capture("4e03t01").gotoTarget, SceneFind("4e03t03"));
    EXPECT_EQ(Capture("4g01t06").gotoTarget, SceneFind("4g01t07"));
}

TEST_F(Level4Test, WaterBottleAndSingerWhileTheirObjectsAreThere) {
    EXPECT_EQ(Capture("c4e4").count, 5u);
    EXPECT_EQ(Capture("c4l3").count, 3u);
    ObjectSetState(61, OBJECT_STORED);
    ObjectSetState(60, OBJECT_DESTROYED);
    EXPECT_EQ(Capture("c4e4").count, 4u);
    EXPECT_EQ(Capture("c4l3").count, 2u);
}

// The potion of 4p01t02: the relic and at least thirteen of the level's anachronistic objects,
// the number the vial's end-of-level test asks for.
TEST_F(Level4Test, GoalNeedsTheRelicAndThirteenObjects) {
    struct Case {
        int32_t objects;
        bool relic;
        int32_t goal;
    } cases[] = {{12, true, 0}, {13, true, 1}, {16, false, 0}, {16, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        Reset();
        TakeObjects(c.objects, c.relic);
        ASSERT_EQ(ObjectCountAnachronistic(4), c.objects);
        EXPECT_EQ(levels::LevelGoalMet(70, 4, 13), c.goal == 1);
    }
}

TEST_F(Level4Test, StartsOnDiscTwoAtC4v1AndEveryNameIsFound) {
    SceneCapture start = Capture("level4");
    EXPECT_EQ(start.gotoTarget, SceneFind("c4v1"));
    EXPECT_EQ(SceneFind("level4"), &level4);
    EXPECT_EQ(LevelStartProc(4), &level4);
    const levels::LevelScript* script = levels::LevelGetScript(4);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->disc, 2);
    leveltest::ExpectEveryNameFound(4);
    VarSet(26, 1);
    ASSERT_TRUE(LevelStartAt("c4e3"));
    EXPECT_EQ(SceneGetCurrent(), SceneFind("c4e3"));
    EXPECT_EQ(VarGet(0), 4);
    EXPECT_EQ(VarGet(26), 0);
}

}  // namespace
