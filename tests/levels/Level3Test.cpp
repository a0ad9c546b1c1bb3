// Level 3's idioms: the gates its puzzles open, the three states of the chest (three procedures
// of one picture), the redirects of its close-ups, the goal of 3n03t06, and its start on disc 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tests/levels/GameRun.h"
#include "tests/levels/LevelIdioms.h"

namespace fs = std::filesystem;

namespace {

using leveltest::Capture;

// The k-th procedure the level writes (from 0).
SceneProc Written(int32_t k) {
    return levels::LevelGetScript(3)->scenes[k]->self;
}

class Level3Test : public leveltest::LevelStateTest {};

// Each gate: the zone towards the next place is off, and the puzzle's zone is there, until the
// variable is set.
TEST_F(Level3Test, GatesOpenWithTheirVariables) {
    leveltest::ExpectGatesOpen({{"c3h2", 12, 2, "c3c1", 5, 4},
                                {"c3d2", 20, 1, "c3z1", 4, 3},
                                {"c3m2", 33, 1, "c3n1", 4, 3},
                                {"c3m1", 33, -1, "", 4, 3},
                                {"c3e1", 23, -1, "", 5, 4},
                                {"c3f3", 34, -1, "", 4, 3}});
}

// "3h03t03" is written three times (the 9th to 11th procedures): SceneFind finds the last, and
// the locked chest goes on to the state the variables give.
TEST_F(Level3Test, TheChestsThreeProceduresAndSceneFind) {
    for (int32_t k : {8, 9, 10}) {
        EXPECT_STREQ(static_cast<const char*>(Written(k)(SCENE_NAME)), "3h03t03");
    }
    EXPECT_EQ(SceneFind("3h03t03"), Written(10));
    EXPECT_NE(Written(8), Written(10));
    EXPECT_EQ(Capture(Written(8)).count, 2u);  // the use zone and the way back
    EXPECT_EQ(Capture(Written(8)).gotoTarget, nullptr);
    VarSet(59, 1);
    EXPECT_EQ(Capture(Written(8)).gotoTarget, Written(9));
    VarSet(60, 1);
    EXPECT_EQ(Capture(Written(8)).gotoTarget, Written(10));
    for (int32_t k : {9, 10}) {
        SceneCapture c = Capture(Written(k));
        ASSERT_EQ(c.count, 1u);
        EXPECT_EQ(c.zones[0].target, SceneFind("c3h3"));
    }
}

TEST_F(Level3Test, CloseUpsRedirectOnceEmptied) {
    struct Case {
        const char* scene;
        std::vector<int32_t> taken, destroyed;
        const char* then;  // null: no redirect
    } cases[] = {
        {"3z04t01", {}, {}, nullptr},         {"3z04t01", {39}, {}, "3z04t03"},
        {"3z04t01", {40}, {}, "3z04t02"},     {"3z04t01", {39, 40}, {}, "3z04t04"},
        {"3z03t01", {}, {}, nullptr},         {"3z03t01", {}, {39}, "3z03t02"},
        {"3z03t01", {38}, {39}, "3z03t03"},   {"3n03t01", {48}, {}, nullptr},
        {"3n03t01", {48, 49}, {}, "3n03t02"}, {"3n03t01", {48, 49, 30}, {}, "3n03t03"},
        {"3o02t01", {}, {43}, "3o02t02"},     {"3g05t01", {48}, {}, "3g05t02"},
        {"3e04t01", {}, {}, nullptr},         {"3h03t01", {20}, {}, "3h03t02"},
        {"3h02t03", {34}, {}, "3h02t04"},     {"3e03t01", {36}, {}, "3e03t02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ObjectReset();
        for (int32_t n : c.taken) ObjectSetState(n, OBJECT_STORED);
        for (int32_t n : c.destroyed) ObjectSetState(n, OBJECT_DESTROYED);
        SceneCapture got = Capture(c.scene);
        EXPECT_EQ(got.gotoTarget, c.then != nullptr ? SceneFind(c.then) : nullptr);
    }
    // The eye's zone goes once the eye has come from the shrine.
    ObjectReset();
    ObjectSetState(48, OBJECT_STORED);
    EXPECT_EQ(Capture("3n03t01").zones[0].disabled, 1);
    EXPECT_EQ(Capture("3n03t01").zones[1].disabled, 0);
}

// Objects lying in a panorama: their zone is declared while they are there.
TEST_F(Level3Test, ObjectsInViewOnlyWhileThere) {
    struct Case {
        const char* scene;
        int32_t object;
        uint32_t there, gone;
    } cases[] = {{"c3z3", 10, 6, 5}, {"c3g5", 51, 5, 4},    {"c3o4", 46, 4, 3},
                 {"c3b1", 41, 4, 3}, {"3a04t01", 44, 2, 1}, {"3g05t02", 51, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ObjectReset();
        EXPECT_EQ(Capture(c.scene).count, c.there);
        ObjectSetState(c.object, OBJECT_STORED);
        EXPECT_EQ(Capture(c.scene).count, c.gone);
    }
}

TEST_F(Level3Test, GoalNeedsTheRelicAndSixObjects) {
    leveltest::ExpectGoalNeedsTheRelicAnd(6, 51, 3, {35, 36, 37, 38, 41, 44, 46, 47},
                                          {10, 20, 39, 42, 43, 45});
}

TEST_F(Level3Test, StartsAtTheFirstPanoramaAndChainsAfterLevelTwo) {
    SceneCapture start = Capture("level3");
    EXPECT_EQ(start.gotoTarget, SceneFind("c3h1"));
    EXPECT_EQ(LevelStartProc(3), &level3);
    // Level 2's first scene leads on to level 3's start on the catalogue chain.
    EXPECT_EQ(reinterpret_cast<SceneProc>(SceneFind("2j03t01")(SCENE_NEXT)), &level3);
    EXPECT_EQ(levels::LevelGetScript(3)->disc, 2);
}

// Level 3 is on disc 2: with only disc 1 mapped the game waits at the disc's picture and says
// where it looked; with both discs it opens on c3h1.
TEST(Level3Disc, ChangeFromDiscOneToDiscTwo) {
    const std::string dir = UniqueTempDir("disc1only");
    const fs::path world = DemoWorldForTests();
    fs::create_directories(fs::path(dir) / "drives");
    fs::create_directory_symlink(world / "data", fs::path(dir) / "data");
    fs::create_directory_symlink(world / "drives" / "d", fs::path(dir) / "drives" / "d");
    fs::create_directories(fs::path(dir) / "Games");
    // The game waits at the picture until a disc comes: it is stopped from outside.
    GameRunResult alone = RunGameProgram({"--headless", "--virtual-clock", "--install", dir,
                                          "--log-level", "info", "--start", "level3"},
                                         3000);
    EXPECT_NE(alone.log.find("disc 2 is in no drive"), std::string::npos) << alone.log;
    EXPECT_EQ(alone.log.find("scene c3h1"), std::string::npos) << alone.log;

    const std::string wait = dir + "/wait.txt";
    std::ofstream(wait) << "wait-scene c3h1\n+10 close\n";
    GameRunResult both =
        RunGameProgram({"--headless", "--virtual-clock", "--install", world.string(), "--log-level",
                        "info", "--start", "level3", "--script", wait});
    EXPECT_EQ(both.exitCode, 0) << both.log;
    EXPECT_EQ(both.log.find("disc 2 is in no drive"), std::string::npos) << both.log;
    EXPECT_NE(both.log.find("scene c3h1"), std::string::npos) << both.log;
    fs::remove_all(dir);
}

// The places the walkthrough does not pass, each entered by a short run started there.
TEST(Level3Runs, TheSideWaysAreWalkable) {
    const struct {
        const char* start;
        const char* script;
    } runs[] = {
        {"c3n4", "walk-to c3n5\nwalk-to c3q1\nwalk-to c3q2\nwalk-to c3v1\nwalk-to c3v2\n"},
        {"c3e6", "walk-to c3e7\nwalk-to c3e8\n"},
        {"c3g5", "walk-to c3g6\nwalk-to c3g7\n"},
        {"c3a7", "walk-to c3a8\nwalk-to c3a9\nwalk-to c3a10\n"},
        {"c3b1", "walk-to c3b2\nwalk-to c3c3\n"},
        {"c3h1", "walk-to c3h4\n"},
        {"c3z2", "click-zone c3z2 3\nwait-scene 3z02t01\nclick-zone 3z02t01 0\nwait-scene c3z2\n"},
    };
    const std::string dir = UniqueTempDir("level3-runs");
    for (const auto& run : runs) {
        SCOPED_TRACE(run.start);
        const std::string script = dir + "/" + run.start + ".txt";
        std::ofstream(script) << run.script << "+10 close\n";
        GameRunResult r =
            RunGameProgram({"--headless", "--virtual-clock", "--install", DemoWorldForTests(),
                            "--log-level", "info", "--start", run.start, "--script", script});
        EXPECT_EQ(r.exitCode, 0) << r.log;
    }
    fs::remove_all(dir);
}

}  // namespace
