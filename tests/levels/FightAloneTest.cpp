// The fight started alone, as a player practises it: its own player wins it, and left alone it
// never ends solved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"

namespace {

// Both runs start from these arguments; each takes its own copy and appends what differs, so the
// second run does not inherit --autoplay.
std::vector<std::string> FightArgs() {
    return {"--headless", "--virtual-clock", "--install", DemoWorldForTests(), "--log-level",
            "info",       "--puzzle",        "4"};
}

TEST(FightAlone, AutoplayWinsAndNoInputNeverDoes) {
    std::vector<std::string> args = FightArgs();
    args.push_back("--autoplay");
    GameRunResult won = RunGameProgram(args);
    EXPECT_EQ(won.exitCode, 0) << won.log;
    // The newline in the searched text pins the whole number: "result 10" would not match.
    EXPECT_NE(won.log.find("info: puzzle 4 result 1\n"), std::string::npos) << won.log;

    const std::string dir = UniqueTempDir("fight");
    const std::string script = dir + "/idle.txt";
    // With no input the fight would have nothing to end it, so the script bounds the idle run.
    std::ofstream(script) << "exit-after 1500\n";
    args = FightArgs();
    args.push_back("--script");
    args.push_back(script);
    GameRunResult idle = RunGameProgram(args);
    // The start line has to be there, or the absence of a result below would prove nothing.
    EXPECT_NE(idle.log.find("info: puzzle 4 start\n"), std::string::npos) << idle.log;
    EXPECT_EQ(idle.log.find("puzzle 4 result"), std::string::npos) << idle.log;
    std::filesystem::remove_all(dir);
}

}  // namespace
