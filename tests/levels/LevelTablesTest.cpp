// Every built-in level against the level table: its procedures in order on the catalogue chain,
// its counts, where its objects, puzzles and goal sit, which variables it uses, that every
// procedure can be reached from its start, and that what each procedure declares is its
// description. A new level adds its row to kLevels.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "panorama/MyWarp.h"
#include "scene/SceneEngine.h"
#include "scene/SceneMedia.h"
#include "state/GameVars.h"
#include "tools/DemoWorldPlan.h"

using levels::LevelScript;
using levels::Picture;
using levels::SceneSpec;

namespace {

// One row is the parameter of one run of the LevelTables tests. The text fields are lists that
// Split takes apart; those read through Pairs are compared as sets, so their order is free, while
// `order` must match the script exactly, repeated names included.
struct LevelRow {
    int32_t level;
    int32_t disc;
    const char* order;  // the procedures in the order they are written
    // A still is counted when it has at least one zone, so a procedure with neither a panorama nor
    // zones belongs to neither number.
    int32_t panoramas, stills;
    // The first four are zones summed over the scenes' descriptions; videos and voices are
    // distinct names, so one used by two scenes counts once.
    int32_t go, look, take, use, videos, voices;
    bool exact;           // zones, videos and voices exactly, else within a tenth either way
    const char* gifts;    // "object:scene ..."
    const char* puzzles;  // "puzzle:scene ..."
    const char* goal;     // the scenes that set variable 19
    // Has to equal the set of variable numbers found as literals in the level's source, so a
    // variable that comes into use or falls out of use there changes this list too.
    const char* variables;
    const char* first;  // the start procedure's first panorama and its angles
    float alpha, beta;
    const char* onlyThroughSceneFind;  // "name#k": the k-th procedure of that name (from 1)
    bool videosInPlace;                // the "v" videos are clips of the panel's table, in place
};

// The initialisers are positional, so a field added to LevelRow needs its value at the same place
// in each row. Rows stay in ascending level order, because the chain test joins their lists one
// after the other.
const LevelRow kLevels[] = {
    {1,
     1,
     "1n01t01 1n03t01 1n03t02 1n03t03 1n03t06 1n03t07 1n03t08 1n03t09 1n03t10 1j04t01 1j04t02 "
     "1j02t01 1h02t01 1h02t02 1h02t03 1g02t01 1g02t02 1g02t03 1g02t04 1g01t01 1g01t02 1e05t02 "
     "1e05t03 1e03t01 1b03t01 1b03t02 1a07t03 1a07t02 1a07t03 1a01t01 1a01t02 1a01t03 1a01t04 "
     "1a01t05 1a01t06 1a01t02 c1e8 c1e7 c1e6 c1e5 c1e4 c1e3 c1e2 c1e1 c1m2 c1m1 c1k2 c1k1 c1c4 "
     "c1c3 c1c2 c1c1 c1h4 c1h3 c1h2 c1h1 c1d2 c1d1 c1l2 c1l1 c1j8 c1j3 c1j2 c1j1 c1n5 c1n4 c1n3 "
     "c1n2 c1n1 c1g3 c1g2 c1g1 c1b3 c1b2 c1b1 c1a10 c1a9 c1a8 c1a7 c1a6 c1a5 c1a4 c1a3 c1a2 "
     "c1a1 level1 Script_Start",
     49,
     36,
     176,
     30,
     23,
     8,
     23,
     54,
     true,
     "1:1a01t06 2:c1a2 3:1b03t02 4:1a07t02 5:1e03t01 6:1e05t02 7:1g01t01 8:1g02t01 9:1g02t03 "
     "10:c1j3 11:1j04t01 12:1n03t01 12:1n03t03 13:1n03t01 13:1n03t02 14:1h02t02",
     "1:1h02t01 12:c1m2",
     "1n03t08 1n03t09",
     "2 3 4 5 7 8 19 21",
     "c1a1",
     1.66f,
     0.02f,
     "1a01t02#2 c1b1#1 c1h3#1",
     false},
    {2,
     1,
     "2j03t01 2j03t02 2j03t03 2j03t04 2k02t01 2k02t02 2n01t01 2n01t02 2n03t01 2n03t02 2n03t03 "
     "2n03t06 2n03t04 2r02t01 2r02t02 2r03t01 2r03t02 2t03t01 2t03t02 2v02t01 2v03t02 2v02t03 "
     "2v02t04 2v02t05 2y03t01 2y03t04 2y02t02 2y02t03 2x01t01 2x01t02 c2u2 c2u1 c2z8 c2z3 c2z2 "
     "c2z1 c2x5 c2x4 c2x3 c2x2 c2x1 c2y3 c2y2 c2y1 c2d2 c2d1 c2w2 c2w1 c2a3 c2a2 c2a1 c2i2 c2i1 "
     "c2v3 c2v2 c2v1 c2t6 c2t5 c2t4 c2t3 c2t2 c2t1 c2r8 c2r3 c2r10 c2r5 c2r2 c2r4 c2r1 c2n5 c2n4 "
     "c2n3 c2n2 c2n1 c2q5 c2q3 c2q2 c2q1 c2k2 c2k1 c2j8 c2j3 c2j2 c2j1 level2",
     54,
     30,
     175,
     27,
     22,
     3,
     28,
     47,
     false,
     "17:2j03t03 18:2j03t03 18:2j03t04 19:2j03t01 20:2k02t01 21:2n03t01 22:c2n3 23:2r03t01 "
     "24:2t03t01 25:c2t2 26:2v02t03 27:2y02t02 28:2y03t01 29:2x01t01 30:2n03t02 31:c2x3",
     "3:c2n1 4:2n03t01 5:c2x3 6:c2r5 7:c2j3",
     "2n03t06",
     "9 10 12 13 14 15 16 17 18 19 22 28 31",
     "c2j1",
     4.84f,
     0.02f,
     "",
     true},
    {3,
     2,
     "3a04t01 3h02t01 3h02t02 3h02t03 3h02t04 3h02t05 3h03t01 3h03t02 3h03t03 3h03t03 3h03t03 "
     "3e03t01 3e03t02 3e04t01 3e04t02 3z03t01 3z03t02 3z03t03 3z04t01 3z04t02 3z04t03 3z04t04 "
     "3z02t01 3n03t01 3n03t02 3n03t03 3n03t06 3a03t01 3o02t01 3o02t02 3g05t01 3g05t02 c3v2 "
     "c3v1 c3q2 c3q1 c3n5 c3n4 c3n3 c3n2 c3n1 c3m2 c3m1 c3u2 c3u1 c3k2 c3k1 c3z8 c3z3 c3z2 "
     "c3z1 c3d2 c3d1 c3e8 c3e7 c3e6 c3e5 c3e4 c3e3 c3e2 c3e1 c3g7 c3g6 c3g5 c3g4 c3g3 c3g2 "
     "c3g1 c3f3 c3f2 c3f1 c3s1 c3o4 c3o3 c3o2 c3o1 c3a10 c3a9 c3a8 c3a7 c3a6 c3a5 c3a4 c3a3 "
     "c3a2 c3a1 c3b3 c3b2 c3b1 c3c4 c3c3 c3c2 c3c1 c3h4 c3h3 c3h2 c3h1 level3",
     65,
     32,
     212,
     35,
     17,
     13,
     20,
     47,
     false,
     "10:c3z3 20:3h03t01 30:3n03t02 34:3h02t03 35:c3e1 36:3e03t01 37:3e04t01 38:3z03t02 "
     "39:3z04t01 39:3z04t02 40:3z04t01 40:3z04t03 41:c3b1 42:c3b1 43:c3b3 44:3a04t01 45:c3f3 "
     "46:c3o4 47:c3s1 48:3g05t01 48:3n03t01 49:3n03t01 51:3g05t02 51:c3g5",
     "2:c3d2 8:c3h2 9:c3s1 10:c3e1 11:3e04t01 12:c3m1 12:c3m2 13:c3f3",
     "3n03t06",
     "12 19 20 23 24 25 33 34 59 60",
     "c3h1",
     1.66f,
     0.02f,
     "",
     true},
    {4,
     2,
     "4b03t02 4e03t01 4e03t02 4e03t03 4g01t01 4g01t02 4g01t03 4g01t04 4g01t05 4g01t06 4g01t07 "
     "4g01t08 4g02t01 4g02t02 4g02t04 4h02t01 4h02t02 4h02t03 4i02t01 4i02t04 4i02t03 4i02t02 "
     "4j03t01 4j03t02 4j03t03 4z03t03 4j04t01 4j04t02 4l01t01 4l01t02 4l02t01 4l02t03 4l02t04 "
     "4p01t01 4p01t02 4v02t01 4v02t02 4v03to1 4v03t02 c4r8 c4r3 c4r2 c4r1 c4g7 c4g6 c4g5 c4g4 c4g3 "
     "c4g2 c4g1 c4u2 c4u1 c4p3 c4p2 c4p1 c4c2 c4c1 c4w2 c4w1 c4i3 c4i4 c4i5 c4i6 c4i2 c4i1 c4h4 "
     "c4h3 c4h2 c4h1 c4l3 c4l2 c4l1 c4e8 c4e7 c4e6 c4e5 c4e4 c4e3 c4e2 c4e1 c4d2 c4d1 c4j8 c4j3 "
     "c4j2 c4j1 c4v3 c4v2 c4v1 level4",
     50,
     39,
     187,
     26,
     23,
     6,
     25,
     40,
     false,
     "54:4i02t01 54:4v02t02 55:4v02t01 55:c4v2 56:4v03to1 57:4j03t03 58:4j03t01 59:4j04t01 "
     "60:4e03t02 61:c4e4 62:4l01t01 63:4l02t01 64:4l02t03 65:4h02t02 66:4h02t01 67:4g01t02 "
     "68:4g01t04 69:4g01t08 69:4g02t01 70:4i02t02",
     "14:4e03t01 14:c4e3 15:4v02t01 15:c4v2",
     "4p01t02",
     "14 19 26 27 28 29 30 32 35",
     "c4v1",
     0.90f,
     0.02f,
     "",
     true},
    {5,
     2,
     "5a03t01 5a03t02 5b03t01 5b03t02 5b03t03 5b03t04 5b03t05 5e03t01 5e03t02 5f02t01 5f02t02 "
     "5f02t03 5f02t04 5f02t05 5f02t06 5f03t01 5f03t02 5g05t01 5g05t02 5h02t01 5h02t02 5h02t03 "
     "5h02t04 5h03t02 5h03t03 5h03t04 5h03t05 5j03t01 5j03t02 5j03t03 5j03t04 5j04t01 5j04t02 "
     "5j04t03 5j04t04 5k01t01 5k01t02 5k01t03 5n02t01 5n02t02 5n02t03 5n02t05 5n02t06 5n03t01 "
     "5n03t02 5n03t03 5n03t04 5n03t05 5n03t06 5n03t07 5o02t01 5o02t02 5t02t01 5t02t02 5t03t01 "
     "5t03t02 5x03t01 5x03t02 5x03t03 5y02t00 5y02t01 5y02t02 5y03t01 5y03t02 c5m2 c5m1 c5k2 "
     "c5k1 c5z8 c5z3 c5z2 c5z1 c5x5 c5x4 c5x3 c5x2 c5x1 c5j8 c5j3 c5j2 c5j1 c5d2 c5d1 c5u2 "
     "c5u1 c5l3 c5l2 c5l1 c5e8 c5e7 c5e6 c5e5 c5e4 c5e3 c5e2 c5e1 c5h4 c5h3 c5h2 c5h1 c5c4 "
     "c5c3 c5c2 c5c1 c5b3 c5b2 c5b1 c5f3 c5f2 c5f1 c5w2 c5w1 c5n5 c5n4 c5n3 c5n2 c5n1 c5y3 "
     "c5y2 c5y1 c5q2 c5q1 c5g7 c5g6 c5g5 c5g4 c5g3 c5g2 c5g1 c5p3 c5p2 c5p1 c5v2 c5v1 c5t6 "
     "c5t5 c5t4 c5t3 c5t2 c5t1 c5s1 c5o4 c5o3 c5o2 c5o1 c5a10 c5a9 c5a8 c5a7 c5a6 c5a5 c5a4 "
     "c5a3 c5a2 c5a1 level5",
     91,
     64,
     307,
     42,
     58,
     8,
     25,
     54,
     false,
     "10:5h03t02 73:5a03t01 74:5b03t04 75:5h02t02 76:5k01t02 77:5k01t03 78:5x03t02 79:5j03t01 "
     "79:5j03t02 80:5j03t01 80:5j03t03 81:5j04t03 82:5j04t01 83:5n02t06 84:5n03t06 85:5y02t01 "
     "86:5y03t01 87:5g05t01 88:5t02t01 88:c5j1 89:5t03t01 90:c5o1 91:5f02t06 92:c5n3 "
     "93:5f03t01 94:5n02t05 95:5n02t01 96:c5a1 97:c5a1",
     "16:c5h2 17:5j03t01 18:c5s1 19:c5f2 20:c5a1",
     "5k01t02",
     "19 36 37 38 39 40 41 42 43 44 45 46 47 48 49",
     "c5a1",
     1.88f,
     0.02f,
     "",
     true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelRow. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const LevelRow& row, std::ostream* os) {
    *os << "level " << row.level;
}

std::vector<std::string> Split(const char* list) {
    return demo::SplitNames(list);
}

// A procedure answers SCENE_NAME with an untyped pointer to its name, hence the cast.
const char* Name(SceneProc p) {
    return static_cast<const char*>(p(SCENE_NAME));
}

// Runs the procedure's entry logic, so the result depends on the current variables and objects,
// and a start procedure also leaves its arrival angles in WRP_Alpha and WRP_Beta.
SceneCapture Capture(SceneProc proc) {
    SceneCapture c{};
    SceneCaptureZones(proc, &c);
    return c;
}

// Level 3 gives "/levels/Level3.cpp" under the source directory. A file that cannot be opened
// yields an empty string instead of an error; the callers notice because their patterns then find
// nothing.
std::string ReadSource(int32_t level) {
    std::ifstream in(std::string(VORLANQUE_SOURCE_DIR) + "/levels/Level" + std::to_string(level) +
                     ".cpp");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Names of the procedures of a set, each once, sorted.
std::set<std::string> Pairs(const char* list) {
    std::set<std::string> out;
    for (const std::string& item : Split(list)) out.insert(item);
    return out;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative char other than
    // EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The panorama a still scene or video name places itself in: "2j03t01" and "2J03V01" in c2j3.
std::string PanoramaOf(const std::string& name) {
    // For "2J03V01" the first two characters give "2j" and the next two, "03", go through atoi to
    // lose the leading zero, which makes "c2j3". The four characters "2j03" are enough, but the
    // name of a panorama itself does not fit this layout.
    std::string out = "c";
    out.append(Lower(name.substr(0, 2)));
    out.append(std::to_string(std::atoi(name.substr(2, 2).c_str())));
    return out;
}

class LevelTables : public ::testing::TestWithParam<LevelRow> {
  protected:
    void SetUp() override {
        VarReset();
        ObjectReset();
        script_ = levels::LevelGetScript(GetParam().level);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use script_
        // without checking it again.
        ASSERT_NE(script_, nullptr);
    }
    void TearDown() override {
        VarReset();
        ObjectReset();
    }
    const LevelScript* script_ = nullptr;
};

TEST_P(LevelTables, ProceduresInOrderWithTheirStart) {
    const LevelRow& row = GetParam();
    std::vector<std::string> names;
    for (int32_t i = 0; i < script_->count; ++i) names.push_back(script_->scenes[i]->name);
    // Comparing whole vectors catches a missing, additional or moved procedure, and also a second
    // procedure of the same name, which a set would hide.
    EXPECT_EQ(names, Split(row.order));
    EXPECT_EQ(script_->disc, row.disc);
    EXPECT_EQ(script_->start, LevelStartProc(row.level));
    std::string start = "level" + std::to_string(row.level);
    EXPECT_EQ(SceneFind(start.c_str()), script_->start);
    // Must come before the angle checks: they read globals that are expected to hold the start
    // values once the start procedure has run.
    SceneCapture entry = Capture(script_->start);
    EXPECT_EQ(entry.gotoTarget, SceneFind(row.first));
    EXPECT_FLOAT_EQ(WRP_Alpha, row.alpha);
    EXPECT_FLOAT_EQ(WRP_Beta, row.beta);
}

TEST_P(LevelTables, CountsMatchTheLevelTable) {
    const LevelRow& row = GetParam();
    // `kinds` is indexed directly by a zone's kind, so the kind values must stay below 8.
    int32_t panoramas = 0, stills = 0, kinds[8] = {};
    std::set<std::string> videos, voices;
    for (int32_t i = 0; i < script_->count; ++i) {
        const SceneSpec& s = *script_->scenes[i];
        if (s.picture == Picture::Warp) ++panoramas;
        if (s.picture != Picture::Warp && s.zoneCount > 0) ++stills;
        for (int32_t z = 0; z < s.zoneCount; ++z) ++kinds[s.zones[z].kind];
        // Sets rather than counters, because several scenes may name the same clip.
        for (const std::string& v : Split(s.videos)) videos.insert(v);
        for (const std::string& v : Split(s.voices)) voices.insert(v);
    }
    EXPECT_EQ(panoramas, row.panoramas);
    EXPECT_EQ(stills, row.stills);
    auto near = [&](const char* what, int32_t got, int32_t want) {
        if (row.exact) {
            EXPECT_EQ(got, want) << what;
        } else {
            // Integer form of the tenth: for a wanted 175, a difference of 17 passes (170 <= 175)
            // and 18 fails (180). Below 10 no difference is tolerated, so a wanted 3 has to be met
            // exactly.
            EXPECT_LE(std::abs(got - want) * 10, want) << what << ": " << got << " for " << want;
        }
    };
    near("go zones", kinds[ZONE_GO], row.go);
    near("look zones", kinds[ZONE_LOOK], row.look);
    near("take zones", kinds[ZONE_TAKE], row.take);
    near("use zones", kinds[ZONE_USE], row.use);
    near("videos", int32_t(videos.size()), row.videos);
    near("voices", int32_t(voices.size()), row.voices);
}

TEST_P(LevelTables, ObjectsPuzzlesAndGoalWhereTheListsSay) {
    const LevelRow& row = GetParam();
    std::set<std::string> gifts, puzzles, goal;
    // Builds the same "object:scene" text as the table, such as "17:2j03t03", so that an object
    // offered in two scenes makes two entries.
    for (int32_t i = 0; i < script_->giftCount; ++i) {
        gifts.insert(std::to_string(script_->gifts[i].object) + ":" +
                     Name(script_->gifts[i].scene));
    }
    for (int32_t i = 0; i < script_->count; ++i) {
        // A scene may name several puzzles, and each becomes an entry of its own.
        for (const std::string& p : Split(script_->scenes[i]->puzzles)) {
            puzzles.insert(p + ":" + script_->scenes[i]->name);
        }
    }
    for (int32_t i = 0; i < script_->goalCount; ++i) goal.insert(Name(script_->goalScenes[i]));
    EXPECT_EQ(gifts, Pairs(row.gifts));
    EXPECT_EQ(puzzles, Pairs(row.puzzles));
    EXPECT_EQ(goal, Pairs(row.goal));

    // The source hands over exactly the listed objects and uses only the listed variables.
    const std::string code = ReadSource(row.level);
    std::set<std::string> given, variables;
    // Captures the object number of a Give, TakeObject or ObjectCloseUp call, with or without a
    // leading "m, k..., " pair. The number has to be a literal, and the spaces are matched as
    // written, so a call broken across lines inside that pair is not found.
    std::regex give(R"((?:Give|TakeObject|ObjectCloseUp)\((?:m, k\w+, )?(\d+))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), give);
         it != std::sregex_iterator(); ++it) {
        given.insert((*it)[1]);
    }
    std::set<std::string> listed;
    // Keeps what stands before the colon, "17" of "17:2j03t03". An object listed with two scenes
    // collapses to one number, just as repeated calls in the source do.
    for (const std::string& g : Split(row.gifts)) listed.insert(g.substr(0, g.find(':')));
    EXPECT_EQ(given, listed);
    // Matches Var(12 and SetVar(12; the word boundary keeps out longer identifiers that merely end
    // in Var.
    std::regex var(R"(\b(?:Set)?Var\((\d+))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), var);
         it != std::sregex_iterator(); ++it) {
        variables.insert((*it)[1]);
    }
    // EnterGated takes its variable as the fourth argument, after a number that may be negative,
    // so the pattern above cannot see it. Both patterns feed the same set.
    std::regex gated(R"(EnterGated\(m, \w+, -?\d+, (\d+))");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), gated);
         it != std::sregex_iterator(); ++it) {
        variables.insert((*it)[1]);
    }
    EXPECT_EQ(variables, Pairs(row.variables));
}

// The zone graph and the moves the logic makes, walked from the start procedure, reach every
// procedure but those only a save game reaches.
TEST_P(LevelTables, EveryProcedureReachableFromTheStart) {
    const LevelRow& row = GetParam();
    std::map<SceneProc, std::vector<SceneProc>> edges;
    for (int32_t i = 0; i < script_->count; ++i) {
        const SceneSpec& s = *script_->scenes[i];
        for (int32_t z = 0; z < s.zoneCount; ++z) {
            // Uses the described zones, not the captured ones, so a way that is still gated in the
            // reset state counts as an edge.
            if (s.zones[z].target != nullptr) edges[s.self].push_back(s.zones[z].target);
        }
        // Adds the redirect made on entry in the present state. Redirects that wait for a taken
        // object or a set variable do not show up here; their targets have to be reached through
        // zones or the script's moves.
        SceneCapture entry = Capture(s.self);
        if (entry.gotoTarget != nullptr) edges[s.self].push_back(entry.gotoTarget);
    }
    for (int32_t i = 0; i < script_->moveCount; ++i) {
        edges[script_->moves[i].from].push_back(script_->moves[i].to);
    }
    std::set<SceneProc> seen{script_->start};
    std::deque<SceneProc> queue{script_->start};
    // Script_Start belongs to level 1's list but comes before level1, the start the walk begins
    // with, so it is seeded as well. The comma makes both calls the body of the if.
    if (row.level == 1) seen.insert(&Script_Start), queue.push_back(&Script_Start);
    while (!queue.empty()) {
        SceneProc p = queue.front();
        queue.pop_front();
        for (SceneProc next : edges[p]) {
            // insert reports true for a first visit alone, so a procedure is queued once and the
            // walk ends although the scenes lead back to each other.
            if (seen.insert(next).second) queue.push_back(next);
        }
    }
    std::set<std::string> unreached, expected;
    std::map<std::string, int> occurrence;
    for (int32_t i = 0; i < script_->count; ++i) {
        const SceneSpec& s = *script_->scenes[i];
        // The walk goes by procedure but the report goes by name, so the number keeps namesakes
        // apart: level 1 writes 1a01t02 twice, and its row expects "1a01t02#2" to be unreached
        // while "1a01t02#1" is reached.
        std::string key = std::string(s.name) + "#" + std::to_string(++occurrence[s.name]);
        if (!seen.count(s.self)) unreached.insert(key);
    }
    for (const std::string& n : Split(row.onlyThroughSceneFind)) expected.insert(n);
    EXPECT_EQ(unreached, expected);
    // A still leads back to the panorama its name places it in.
    if (row.level >= 2) {
        for (int32_t i = 0; i < script_->count; ++i) {
            const SceneSpec& s = *script_->scenes[i];
            // Panoramas are skipped because their names do not follow the layout PanoramaOf reads,
            // and scenes without zones because they offer the player no way back.
            if (s.picture == Picture::Warp || s.zoneCount == 0) continue;
            std::string home = PanoramaOf(s.name);
            bool homeExists = false;
            for (int32_t k = 0; k < script_->count; ++k) {
                homeExists = homeExists || home == script_->scenes[k]->name;
            }
            bool back = false;
            // Looks one step ahead: if the home panorama exists, the still needs a direct edge to
            // it. For 5j04t01 the home would be c5j4, which level 5 does not have, so one edge to
            // anywhere is enough. A still without edges fails in both cases.
            for (SceneProc next : edges[s.self]) {
                std::string to = Name(next);
                // A close-up of a place without a panorama of its own ("5j04", "3z04", "4z03")
                // is seen from a neighbour: another panorama of its area, or a close-up.
                back = back || home == to || !homeExists;
            }
            EXPECT_TRUE(back) << s.name << " does not lead back to " << home;
        }
    }
}

// What each procedure declares on entry is its description (the tools read the descriptions).
TEST_P(LevelTables, ProceduresDeclareTheirDescribedZones) {
    for (int32_t i = 0; i < script_->count; ++i) {
        const SceneSpec& s = *script_->scenes[i];
        SceneCapture c = Capture(s.self);
        // Such a procedure has no zones to compare. One that redirects but still declares zones is
        // checked like the rest.
        if (c.gotoTarget != nullptr && c.count == 0) continue;  // a redirect on entry
        // Fewer zones than described are accepted, since some appear in other states. The
        // comparison goes by index, so the zones declared in the reset state must be the first
        // ones of the description. The assertion also keeps the loop below within s.zones.
        ASSERT_LE(c.count, static_cast<uint32_t>(s.zoneCount)) << s.name;
        for (uint32_t z = 0; z < c.count; ++z) {
            const levels::ZoneSpec& d = s.zones[z];
            const Zone& got = c.zones[z];
            SCOPED_TRACE(std::string(s.name) + " zone " + std::to_string(z));
            EXPECT_EQ(got.kind, d.kind);
            EXPECT_EQ(got.target, d.target);
            // The described rectangle is stored as top, left, bottom, right.
            EXPECT_EQ(got.top, d.rect.v[0]);
            EXPECT_EQ(got.left, d.rect.v[1]);
            EXPECT_EQ(got.bottom, d.rect.v[2]);
            EXPECT_EQ(got.right, d.rect.v[3]);
            EXPECT_EQ(got.zoomFrames, d.zoomFrames);
            EXPECT_FLOAT_EQ(got.arriveAlpha, d.arriveAlpha);
            EXPECT_FLOAT_EQ(got.arriveBeta, d.arriveBeta);
            // Edges are inclusive pixel positions: the rightmost allowed column is 2047 in a
            // panorama and 639 in a still, and a zone one pixel wide or high passes.
            uint32_t width = s.picture == Picture::Warp ? 2048 : 640;
            uint32_t height = s.picture == Picture::Warp ? 768 : 480;
            EXPECT_LE(got.top, got.bottom);
            EXPECT_LE(got.left, got.right);
            EXPECT_LT(got.right, width);
            EXPECT_LT(got.bottom, height);
            // In a panorama, zones that are neither take nor use zones share one zoom length; a
            // different value in the description fails here even when the procedure agrees with
            // it.
            if (s.picture == Picture::Warp && d.kind != ZONE_TAKE && d.kind != ZONE_USE) {
                EXPECT_EQ(got.zoomFrames, 30);
            }
        }
    }
}

// Every voice and video the procedures name is in their scene's description, so that the demo
// world makes it and the content checker asks for it; the "v" videos of the later levels are the
// panel's clips and play in the place their name gives.
TEST_P(LevelTables, MediaNamedInTheCodeAreDescribed) {
    const LevelRow& row = GetParam();
    const std::string code = ReadSource(row.level);
    std::set<std::string> described;
    for (int32_t i = 0; i < script_->count; ++i) {
        // Voices and videos of all the level's scenes are pooled, so the check below is that a
        // name is described somewhere in the level, as either kind.
        for (const std::string& v : Split(script_->scenes[i]->voices)) described.insert(v);
        for (const std::string& v : Split(script_->scenes[i]->videos)) described.insert(v);
    }
    // Group 2 is the argument text up to the first closing parenthesis. It may span lines, but a
    // nested call cuts it short, and names after that call are not seen.
    std::regex call(R"((Voice|Voices|Video|LoopingVoice)\(([^)]*)\))");
    std::regex literal("\"([^\"]+)\"");
    int names = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
         it != std::sregex_iterator(); ++it) {
        // Needs to be a named string: the inner iterators point into it for the whole loop, and a
        // temporary would be gone by then.
        std::string argsText = (*it)[2];
        for (auto lit = std::sregex_iterator(argsText.begin(), argsText.end(), literal);
             lit != std::sregex_iterator(); ++lit) {
            ++names;
            EXPECT_TRUE(described.count((*lit)[1])) << (*lit)[1];
        }
    }
    // Guards against an empty pass: with an unreadable source or a pattern that no longer fits the
    // calls, the loop above would check nothing and succeed. Repeated names count each time.
    EXPECT_GT(names, 40);
    if (!row.videosInPlace) return;
    // Level 2 is checked against the table for levels 1 and 2, and later levels against the one
    // for levels 3 to 5.
    std::set<std::string> clips =
        row.level <= 2
            ? std::set<std::string>(kClipsLevels12, kClipsLevels12 + kClipCountLevels12)
            : std::set<std::string>(kClipsLevels345, kClipsLevels345 + kClipCountLevels345);
    for (int32_t i = 0; i < script_->count; ++i) {
        const SceneSpec& s = *script_->scenes[i];
        std::string scene = s.name;
        for (const std::string& v : Split(s.videos)) {
            // The positions used below rely on this length: in "2J03V01" characters 0 to 3 are the
            // place and character 4 is the letter that marks a clip.
            ASSERT_EQ(v.size(), 7u) << v;
            std::string place = Lower(v.substr(0, 4));
            std::string panorama = PanoramaOf(place);
            // For "2J03V01" the scene must be c2j3 itself or have a name beginning with "2j03",
            // such as 2j03t02; rfind with position 0 is a prefix test.
            EXPECT_TRUE(scene == panorama || scene.rfind(place, 0) == 0)
                << v << " plays in " << scene;
            if (std::tolower(static_cast<unsigned char>(v[4])) == 'v') {
                // Looked up with its case unchanged, so the description has to spell the clip
                // exactly as the table does.
                EXPECT_TRUE(clips.count(v)) << v << " is not a clip of the panel's table";
            }
        }
    }
}

// Runs each LevelTables test once for each row of kLevels. The suffix, such as "Level3", must be
// unique within the suite, so a level can have one row at most.
INSTANTIATE_TEST_SUITE_P(BuiltIn, LevelTables, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelRow>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The catalogue chain: Script_Start, then each level's procedures backwards, on to the next
// level's start procedure; SceneFind finds every name on it.
TEST(LevelChain, RunsThroughEveryBuiltInLevel) {
    std::vector<std::string> expected;
    for (const LevelRow& row : kLevels) {
        std::vector<std::string> names = Split(row.order);
        // The chain runs against the written order, so each list is appended from its end:
        // Script_Start, level1, c1a1 and so on to 1n01t01, then level2, c2j1.
        expected.insert(expected.end(), names.rbegin(), names.rend());
    }
    std::vector<std::string> chain;
    SceneProc p = &Script_Start;
    // The bound stops a chain that loops back on itself; the comparison below then fails instead
    // of the test hanging.
    for (int guard = 0; p != nullptr && guard < 2000; ++guard) {
        chain.push_back(Name(p));
        p = reinterpret_cast<SceneProc>(p(SCENE_NEXT));
    }
    EXPECT_EQ(chain, expected);
    for (const std::string& name : chain) {
        SceneProc found = SceneFind(name.c_str());
        ASSERT_NE(found, nullptr) << name;
        // Compares names, not procedures: for a name written twice, such as 1a07t03, SceneFind
        // returns the procedure written last, which need not be the one met on the chain.
        EXPECT_EQ(name, Name(found));
    }
    EXPECT_EQ(SceneFind("level2"), &level2);
    EXPECT_EQ(SceneFind("level5"), &level5);
    EXPECT_EQ(SceneFind("no such scene"), nullptr);
    EXPECT_EQ(SceneFind("level3"), &level3);
    EXPECT_EQ(SceneFind("level4"), &level4);
}

}  // namespace
