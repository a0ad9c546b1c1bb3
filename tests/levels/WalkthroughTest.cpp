// The walkthrough of level 1: the program starts, the opening videos play, and the script
// plays the level to its end through the zone tables, the inventory and the puzzles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "levels/ScriptIdioms.h"
#include "tests/levels/GameRun.h"

namespace {

const std::string kScript =
    std::string(VORLANQUE_SOURCE_DIR) + "/tests/levels/data/walkthrough-level1.txt";

std::string LevelScript(int32_t level) {
    return std::string(VORLANQUE_SOURCE_DIR) + "/tests/levels/data/walkthrough-level" +
           std::to_string(level) + ".txt";
}

std::vector<std::string> GameArgs(const std::string& script, const std::string& start = "") {
    std::vector<std::string> args{
        "--headless", "--virtual-clock", "--install", DemoWorldForTests(), "--log-level",
        "info",       "--script",        script};
    if (!start.empty()) {
        args.push_back("--start");
        args.push_back(start);
    }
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

// Each "object N given" line with the scene entered last before it.
std::vector<std::pair<int32_t, std::string>> GiftsInLog(const std::string& log) {
    std::vector<std::pair<int32_t, std::string>> out;
    std::string scene;
    size_t pos = 0;
    while (pos < log.size()) {
        size_t end = log.find('\n', pos);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(pos, end - pos);
        pos = end + 1;
        size_t at = line.find("info: scene ");
        if (at != std::string::npos) scene = line.substr(at + 12);
        at = line.find("info: object ");
        if (at != std::string::npos) out.emplace_back(std::atoi(line.c_str() + at + 13), scene);
    }
    return out;
}

// Every puzzle of the list logged as solved.
void ExpectSolved(const std::string& log, std::initializer_list<int32_t> puzzles) {
    for (int32_t puzzle : puzzles) {
        EXPECT_NE(Find(log, "puzzle " + std::to_string(puzzle) + " result 1"), std::string::npos)
            << puzzle;
    }
}

// Every object handed over in a scene the level's list names for it, `count` objects in all.
void ExpectGiftsAsListed(const std::string& log, int32_t level, size_t count) {
    const levels::LevelScript* script = levels::LevelGetScript(level);
    std::set<int32_t> given;
    for (const auto& [object, scene] : GiftsInLog(log)) {
        bool listed = false;
        for (int32_t i = 0; i < script->giftCount; ++i) {
            const char* name = static_cast<const char*>(script->gifts[i].scene(SCENE_NAME));
            listed = listed || (script->gifts[i].object == object && scene == name);
        }
        EXPECT_TRUE(listed) << "object " << object << " given in " << scene;
        given.insert(object);
    }
    EXPECT_EQ(given.size(), count);
}

// Level 2 alone, from its start procedure as the end of level 1 hands over to it: every object
// handed over where the level's list says, every puzzle solved, the vial's test met.
TEST(Walkthrough, PlaysLevelTwoFromItsStart) {
    GameRunResult r = RunGameProgram(GameArgs(LevelScript(2), "level2"));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string& log = r.log;
    EXPECT_EQ(Find(log, "video debut"), std::string::npos);
    size_t start = Find(log, "scene level2");
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, Find(log, "scene c2j1"));
    ExpectSolved(log, {3, 4, 5, 6, 7});
    // The pass-through plays its two videos and is back in c2r2 without a frame of its own.
    size_t pass = Find(log, "scene 2r02t02");
    ASSERT_NE(pass, std::string::npos);
    EXPECT_LT(Find(log, "video 2R02V04", pass), Find(log, "scene c2r2", pass));

    ExpectGiftsAsListed(log, 2, 15u);
    EXPECT_NE(Find(log, "walkthrough: end-of-level test met (interok)"), std::string::npos);
    EXPECT_NE(Find(log, "video interok"), std::string::npos);
}

// Level 3 alone, from its start procedure on disc 2: every object handed over where the level's
// list says, every puzzle solved by its player, the vial's test met.
TEST(Walkthrough, PlaysLevelThreeFromItsStart) {
    GameRunResult r = RunGameProgram(GameArgs(LevelScript(3), "level3"));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string& log = r.log;
    size_t start = Find(log, "scene level3");
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, Find(log, "scene c3h1"));
    ExpectSolved(log, {2, 8, 9, 10, 11, 12, 13});
    ExpectGiftsAsListed(log, 3, 20u);
    EXPECT_NE(Find(log, "walkthrough: end-of-level test met (interok)"), std::string::npos);
    EXPECT_NE(Find(log, "video interok"), std::string::npos);
}

// Level 4 alone, from its start procedure: every object handed over where the level's list
// says, both puzzles solved, the vial's test met.
TEST(Walkthrough, PlaysLevelFourFromItsStart) {
    GameRunResult r = RunGameProgram(GameArgs(LevelScript(4), "level4"));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string& log = r.log;
    size_t start = Find(log, "scene level4");
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, Find(log, "scene c4v1"));
    ExpectSolved(log, {14, 15});
    ExpectGiftsAsListed(log, 4, 17u);
    EXPECT_NE(Find(log, "walkthrough: end-of-level test met (interok)"), std::string::npos);
    EXPECT_NE(Find(log, "video interok"), std::string::npos);
}

// Level 5 alone, from its start procedure to the end of the game: every object handed over
// where the level's list says, every puzzle solved, the last trial, the closing videos in their
// order, the credits and the program's exit.
TEST(Walkthrough, PlaysLevelFiveToTheEndOfTheGame) {
    GameRunResult r = RunGameProgram(GameArgs(LevelScript(5), "level5"));
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string& log = r.log;
    size_t start = Find(log, "scene level5");
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(start, Find(log, "scene c5a1"));
    ExpectSolved(log, {16, 17, 18, 19, 20});
    ExpectGiftsAsListed(log, 5, 26u);
    // The last trial follows the reliquary's test, then the closing videos, then the credits.
    size_t at = Find(log, "puzzle 20 result 1", Find(log, "scene 5k01t02"));
    ASSERT_NE(at, std::string::npos);
    for (const char* step : {"video 5a20v02", "video 5a20h01", "video conclu1", "video conclu2",
                             "end sequence: credits over fin.hns", "end sequence: over"}) {
        size_t next = Find(log, step, at);
        ASSERT_NE(next, std::string::npos) << step;
        at = next;
    }
    EXPECT_EQ(Find(log, "video interbad"), std::string::npos);
}

TEST(Walkthrough, ScriptFromEnvironment) {
    const char* script = std::getenv("VORLANQUE_TRY_SCRIPT");
    if (script == nullptr) GTEST_SKIP() << "set VORLANQUE_TRY_SCRIPT to try a script";
    GameRunResult r = RunGameProgram(GameArgs(script));
    std::printf("%s", r.log.c_str());
    EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
