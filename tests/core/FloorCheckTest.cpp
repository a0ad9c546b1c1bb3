// The floor check of the test command: the checkout passes it, and an include that runs up the
// floors fails it, named with its file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/core/TestFiles.h"

namespace {

struct CheckRun {
    // The raw status from pclose, or -1 when the command could not be started. The tests only
    // compare it with 0, so it is not decoded into an exit code.
    int status;
    std::string output;
};

CheckRun RunCheck(const std::string& root) {
    // The root is quoted so that a path with spaces stays one argument, and stderr is merged into
    // the pipe so that output holds both streams.
    std::string command =
        std::string("bash ") + VORLANQUE_SOURCE_DIR + "/scripts/check-floors '" + root + "' 2>&1";
    CheckRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    // fgets delivers at most 511 characters at a time; appending the pieces joins longer lines
    // again.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

TEST(FloorCheck, TheCheckoutKeepsItsFloors) {
    // Runs over the real source tree, so a new upward include anywhere the script looks fails this
    // test, with the script's output as the message.
    CheckRun run = RunCheck(VORLANQUE_SOURCE_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(FloorCheck, NamesEachIncludeThatRunsUp) {
    struct Case {
        const char* file;
        const char* include;
        // True when the include climbs to a higher floor and must be reported. Includes within one
        // floor or downwards must pass.
        bool upward;
    };
    const Case kCases[] = {
        {"base/MyError.cpp", "program/Game.h", true},
        {"platform/MyMouse.cpp", "sprites/ResourceSprite.h", true},
        {"media/Mouse.cpp", "base/MyWind.h", true},
        {"scene/PuzzleDispatch.cpp", "puzzles/Puzzles.h", true},
        {"sprites/Sprite.cpp", "state/Disc.h", true},
        {"scene/SceneEngine.cpp", "interface/Object.h", true},  // the engine's own order
        {"state/Disc.cpp", "scene/SceneEngine.h", true},
        {"interface/Interf.cpp", "scene/SceneEngine.h", false},
        {"levels/Level1.cpp", "puzzles/PuzzleModule.h", false},  // one floor
        {"puzzles/Puzzle8.cpp", "platform/MyMouse.h", false},
        {"tests/core/AnyTest.cpp", "program/Game.h", false},
    };
    for (const Case& c : kCases) {
        // A fresh folder for each case holds just this one file, so the status can come from no
        // other include.
        testfiles::TempDir dir;
        dir.File(c.file, std::string("#include \"") + c.include + "\"\n");
        CheckRun run = RunCheck(dir.path());
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        if (c.upward) {
            EXPECT_NE(run.status, 0);
            // A failing status alone is not enough: the output must name the pair, for example
            // base/MyError.cpp includes "program/Game.h".
            EXPECT_NE(run.output.find(std::string(c.file) + " includes \"" + c.include + "\""),
                      std::string::npos)
                << run.output;
        } else {
            EXPECT_EQ(run.status, 0) << run.output;
        }
    }
}

}  // namespace
