// Level 2's idioms: the gates its puzzles and talks open, the redirects of its close-ups, the
// came-from flag of the hut, the looping beep and the goal of 2n03t06.
#include <gtest/gtest.h>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/levels/LevelIdioms.h"

namespace {

using leveltest::Capture;

class Level2Test : public leveltest::LevelStateTest {};

// Each gate: the zone towards the next place is off, and the puzzle's (or talk's) zone is there,
// until the variable is set.
TEST_F(Level2Test, GatesOpenWithTheirVariables) {
    leveltest::ExpectGatesOpen({{"c2j2", 9, 2, "c2q1", 3, 3},
                                {"c2j3", 9, -1, "", 5, 4},
                                {"c2n1", 10, 1, "c2n2", 4, 3},
                                {"c2r5", 12, 2, "c2z1", 4, 3},
                                {"c2z3", 28, 2, "c2x1", 3, 3},
                                {"c2x3", 13, -1, "", 3, 2}});
}

TEST_F(Level2Test, CloseUpsRedirectOnceEmptied) {
    leveltest::ExpectCloseUpsRedirect({{"2j03t01", 19, 0, "c2j3"},
                                       {"2j03t03", 17, 0, "2j03t04"},
                                       {"2j03t04", 18, 0, "2j03t02"},
                                       {"2k02t01", 20, 0, "2k02t02"},
                                       {"2n03t01", -1, 14, "2n03t04"},
                                       {"2n03t02", 30, 0, "2n03t03"},
                                       {"2n03t03", -1, 17, "2n03t06"},
                                       {"2r03t01", 23, 0, "2r03t02"},
                                       {"2t03t01", 24, 0, "2t03t02"},
                                       {"2v02t01", -1, 15, "2v02t03"},
                                       {"2v02t03", 26, 0, "2v02t04"},
                                       {"2y03t01", 28, 0, "2y03t04"},
                                       {"2y02t02", 27, 0, "2y02t03"},
                                       {"2y02t03", -1, 16, "2y02t02"},
                                       {"2x01t01", 29, 0, "2x01t02"}});
    // Both objects of the shelf gone: the empty shelf.
    ObjectSetState(17, OBJECT_STORED);
    ObjectSetState(18, OBJECT_STORED);
    EXPECT_EQ(Capture("2j03t03").gotoTarget, SceneFind("2j03t02"));
    // The grating opened and the syringe taken: the grating without its use zone.
    Reset();
    VarSet(16, 1);
    ObjectSetState(27, OBJECT_STORED);
    SceneCapture grating = Capture("2y02t03");
    EXPECT_EQ(grating.gotoTarget, nullptr);
    EXPECT_EQ(grating.count, 1u);
}

TEST_F(Level2Test, PictureVariantsAndTheCameFromFlag) {
    // The dragonal and the golf club: their take zones while they lie there.
    EXPECT_EQ(Capture("c2n3").count, 6u);
    EXPECT_EQ(Capture("c2t2").count, 4u);
    ObjectSetState(22, OBJECT_STORED);
    ObjectSetState(25, OBJECT_STORED);
    EXPECT_EQ(Capture("c2n3").count, 5u);
    EXPECT_EQ(Capture("c2t2").count, 3u);
    // The hut: only the way back towards the panorama it was seen from.
    ScriptFlag(2) = 1;
    SceneCapture fromV3 = Capture("2v02t05");
    EXPECT_EQ(fromV3.zones[0].disabled, 1);
    EXPECT_EQ(fromV3.zones[1].disabled, 0);
    ScriptFlag(2) = 0;
    SceneCapture fromV2 = Capture("2v02t05");
    EXPECT_EQ(fromV2.zones[0].disabled, 0);
    EXPECT_EQ(fromV2.zones[1].disabled, 1);
}

// The level's goal: the relic and at least eight of its anachronistic objects.
TEST_F(Level2Test, GoalNeedsTheRelicAndEightObjects) {
    leveltest::ExpectGoalNeedsTheRelicAnd(8, 31, 2, {17, 18, 19, 21, 22, 23, 25, 26, 27, 28, 29},
                                          {20});  // the axe is no anachronism
}

TEST_F(Level2Test, StartsAtTheFirstPanoramaAndStartAtTakesAnyProcedure) {
    SceneCapture start = Capture("level2");
    EXPECT_EQ(start.gotoTarget, SceneFind("c2j1"));
    EXPECT_FALSE(LevelStartAt("no such scene"));
    VarSet(0, 1);
    VarSet(9, 1);
    ASSERT_TRUE(LevelStartAt("c2n3"));
    EXPECT_EQ(SceneGetCurrent(), SceneFind("c2n3"));
    EXPECT_EQ(VarGet(0), 2);  // as the level starts
    EXPECT_EQ(VarGet(9), 0);
    ASSERT_TRUE(LevelStartAt("level2"));
    EXPECT_EQ(SceneGetCurrent(), &level2);
}

}  // namespace
