// The arcade game as puzzle 19 of the whole program on the demo world: its player wins it,
// nothing happens without input, Escape loses it, and a missing picture is shown and passed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Args(const std::vector<std::string>& more,
                              const std::string& install = DemoWorldForTests()) {
    std::vector<std::string> args{
        "--headless", "--virtual-clock", "--install", install, "--log-level",
        "info",       "--puzzle",        "19"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string Script(const std::string& text) {
    const std::string path = UniqueTempDir("kong-script") + "/script.txt";
    std::ofstream(path) << text;
    return path;
}

bool Logged(const GameRunResult& r, const std::string& line) {
    return r.log.find("info: " + line + "\n") != std::string::npos;
}

TEST(KongRun, ThePlayerWins) {
    const GameRunResult r = RunGameProgram(Args({"--autoplay"}));
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(Logged(r, "puzzle 19 result 1")) << r.log;
    // Taking over a game under way, with straw already in the air, on a 5-5-5 display.
    const GameRunResult late =
        RunGameProgram(Args({"--pixels", "555", "--script", Script("@333 solve-puzzle 19\n")}));
    EXPECT_TRUE(Logged(late, "puzzle 19 result 1")) << late.log;
}

TEST(KongRun, WithoutInputTheGameGoesOnAndEscapeLosesIt) {
    GameRunResult idle = RunGameProgram(Args({"--script", Script("exit-after 1500\n")}));
    EXPECT_TRUE(Logged(idle, "puzzle 19 start")) << idle.log;
    EXPECT_EQ(idle.log.find("puzzle 19 result"), std::string::npos) << idle.log;

    GameRunResult escape =
        RunGameProgram(Args({"--script", Script("@200 key-down escape\n@210 key-up escape\n")}));
    EXPECT_TRUE(Logged(escape, "puzzle 19 result 0")) << escape.log;
}

TEST(KongRun, AMissingPictureIsShownAndTheGameGoesOn) {
    // A copy of the demo world lacking one picture: the shared world stays whole for the tests
    // that run beside this one.
    const fs::path copy = UniqueTempDir("kong-missing");
    fs::copy(DemoWorldForTests(), copy, fs::copy_options::recursive);
    const fs::path file = copy / "drives/d/vorlanque/Puzzles/kong/vie2.SPZ";
    ASSERT_TRUE(fs::remove(file));
    const GameRunResult r = RunGameProgram(Args({"--autoplay"}, copy.string()));
    fs::remove_all(copy);
    EXPECT_NE(r.log.find("Diagnose : ptf=0"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("kong_uti"), std::string::npos) << r.log;
    EXPECT_TRUE(Logged(r, "puzzle 19 result 1")) << r.log;
}

}  // namespace
