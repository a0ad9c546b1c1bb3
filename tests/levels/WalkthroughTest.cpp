// The walkthrough of level 1: the program starts, the opening videos play, and the script
// plays the level to its end through the zone tables, the inventory and the puzzles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"

namespace {

const std::string kScript =
    std::string(VORLANQUE_SOURCE_DIR) + "/tests/levels/data/walkthrough-level1.txt";

std::vector<std::string> GameArgs(const std::string& script) {
    std::vector<std::string> args{
        "--headless", "--virtual-clock", "--install", DemoWorldForTests(), "--log-level",
        "info",       "--script",        script};
    if (const char* frames = std::getenv("VORLANQUE_WALKTHROUGH_FRAMES")) {
        args.push_back("--frames");
        args.push_back(frames);
    }
    return args;
}

// Position of a line in the log, or npos.
size_t Find(const std::string& log, const std::string& line, size_t from = 0) {
    return log.find("info: " + line + "\n", from);
}

TEST(Walkthrough, PlaysLevelOneToItsEnd) {
    GameRunResult r = RunGameProgram(GameArgs(kScript));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string& log = r.log;

    // The opening videos, then the first panorama.
    size_t debut = Find(log, "video debut");
    size_t intro1 = Find(log, "video intro1");
    size_t intro2 = Find(log, "video intro2");
    size_t first = Find(log, "scene c1a1");
    ASSERT_NE(debut, std::string::npos);
    EXPECT_LT(debut, intro1);
    EXPECT_LT(intro1, intro2);
    EXPECT_LT(intro2, first);

    // The pass-through close-up plays its video and goes straight on.
    size_t pass = Find(log, "scene 1a07t03");
    ASSERT_NE(pass, std::string::npos);
    size_t video = Find(log, "video 1a07H01", pass);
    ASSERT_NE(video, std::string::npos);
    EXPECT_LT(video, Find(log, "scene 1a07t02", pass));

    // Both puzzles solved by input, the potion made.
    EXPECT_NE(Find(log, "puzzle 1 result 1"), std::string::npos);
    EXPECT_NE(Find(log, "puzzle 12 result 1"), std::string::npos);
    EXPECT_NE(Find(log, "scene 1n03t10"), std::string::npos);

    // The vial's end-of-level test passes and plays "interok".
    EXPECT_NE(Find(log, "video interok"), std::string::npos) << log;
}

TEST(Walkthrough, ScriptFromEnvironment) {
    const char* script = std::getenv("VORLANQUE_TRY_SCRIPT");
    if (script == nullptr) GTEST_SKIP() << "set VORLANQUE_TRY_SCRIPT to try a script";
    GameRunResult r = RunGameProgram(GameArgs(script));
    std::printf("%s", r.log.c_str());
    EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
