// Level 5's idioms: the gates its puzzles and used objects open, the redirects of its
// close-ups, the take zones that switch off once emptied, and its start.
#include <gtest/gtest.h>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/levels/LevelIdioms.h"

namespace {

using leveltest::Capture;

class Level5Test : public leveltest::LevelStateTest {};

// Each gate: the zone towards the next place is off, and the puzzle's zone is there, until the
// variable is set.
TEST_F(Level5Test, GatesOpenWithTheirVariables) {
    leveltest::ExpectGatesOpen({{"c5b3", 41, 2, "c5f1", 5, 5},
                                {"c5e4", 42, 2, "c5u1", 3, 3},
                                {"c5o2", 47, 1, "c5o3", 3, 3},
                                {"c5s1", 38, 1, "c5o4", 3, 2},
                                {"c5h2", 36, 2, "5h02t01", 4, 3},
                                {"c5f2", 39, 2, "5f02t01", 4, 3}});
}

TEST_F(Level5Test, CloseUpsRedirectOnceEmptiedOrChanged) {
    leveltest::ExpectCloseUpsRedirect(
        {{"5a03t01", 73, 0, "5a03t02"},  {"5b03t01", -1, 41, "5b03t02"},
         {"5b03t04", 74, 0, "5b03t05"},  {"5e03t01", -1, 42, "5e03t02"},
         {"5f02t03", -1, 43, "5f02t06"}, {"5f02t06", 91, 0, "5f02t04"},
         {"5f03t01", 93, 0, "5f03t02"},  {"5g05t01", 87, 0, "5g05t02"},
         {"5h02t02", 75, 0, "5h02t03"},  {"5h03t02", 10, 0, "5h03t03"},
         {"5h03t04", -1, 49, "5h03t05"}, {"5j03t01", 80, 0, "5j03t02"},
         {"5j03t01", 79, 0, "5j03t03"},  {"5j04t01", 82, 0, "5j04t02"},
         {"5j04t03", 81, 0, "5j04t04"},  {"5n02t01", 95, 0, "5n02t02"},
         {"5n02t05", 94, 0, "5n02t03"},  {"5n02t06", 83, 0, "5n02t02"},
         {"5n03t05", -1, 46, "5n03t06"}, {"5n03t06", 84, 0, "5n03t07"},
         {"5o02t01", -1, 47, "5o02t02"}, {"5t02t01", 88, 0, "5t02t02"},
         {"5t03t01", 89, 0, "5t03t02"},  {"5x03t01", -1, 48, "5x03t02"},
         {"5x03t02", 78, 0, "5x03t03"},  {"5y02t00", 85, 0, "5y02t02"},
         {"5y02t01", 85, 0, "5y02t02"},  {"5y03t01", 86, 0, "5y03t02"}});
    // Both of the chest's objects gone: the empty chest; the flower and the cupboard emptied.
    ObjectSetState(79, OBJECT_STORED);
    ObjectSetState(80, OBJECT_STORED);
    EXPECT_EQ(Capture("5j03t01").gotoTarget, SceneFind("5j03t04"));
    VarSet(46, 1);
    ObjectSetState(84, OBJECT_STORED);
    EXPECT_EQ(Capture("5n03t05").gotoTarget, SceneFind("5n03t07"));
    VarSet(48, 1);
    ObjectSetState(78, OBJECT_STORED);
    EXPECT_EQ(Capture("5x03t01").gotoTarget, SceneFind("5x03t03"));
}

// The chest's objects can be taken only once its lock (puzzle 17) has given; the panoramas'
// take zones go off once their object is taken.
TEST_F(Level5Test, TakeZonesFollowTheirObjects) {
    SceneCapture chest = Capture("5j03t01");
    ASSERT_EQ(chest.count, 4u);
    EXPECT_EQ(chest.zones[1].disabled, 1);
    EXPECT_EQ(chest.zones[2].disabled, 1);
    VarSet(37, 1);
    chest = Capture("5j03t01");
    ASSERT_EQ(chest.count, 3u);
    EXPECT_EQ(chest.zones[1].disabled, 0);
    EXPECT_EQ(chest.zones[2].disabled, 0);

    struct Case {
        const char* scene;
        int32_t object, zone;
    } cases[] = {{"c5a1", 96, 4}, {"c5a1", 97, 5},    {"c5j1", 88, 3},   {"c5o1", 90, 4},
                 {"c5n3", 92, 5}, {"5k01t02", 76, 1}, {"5k01t03", 77, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(Capture(c.scene).zones[c.zone].disabled, 0);
        ObjectSetState(c.object, OBJECT_STORED);
        EXPECT_EQ(Capture(c.scene).zones[c.zone].disabled, 1);
    }
    // The target of the close (puzzle 20) once tried with success.
    EXPECT_EQ(Capture("c5a1").zones[6].disabled, 0);
    VarSet(40, 1);
    EXPECT_EQ(Capture("c5a1").zones[6].disabled, 1);
}

TEST_F(Level5Test, StartsAtTheFirstPanoramaAndEveryNameIsFound) {
    SceneCapture start = Capture("level5");
    EXPECT_EQ(start.gotoTarget, SceneFind("c5a1"));
    const levels::LevelScript* script = levels::LevelGetScript(5);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->count, 156);
    leveltest::ExpectEveryNameFound(5);
    // The last procedure of the chain: the level's first scene leads nowhere.
    EXPECT_EQ(script->scenes[0]->self(SCENE_NEXT), nullptr);
    VarSet(41, 1);
    ASSERT_TRUE(LevelStartAt("c5b3"));
    EXPECT_EQ(SceneGetCurrent(), SceneFind("c5b3"));
    EXPECT_EQ(VarGet(0), 5);  // as the level starts
    EXPECT_EQ(VarGet(41), 0);
}

}  // namespace
