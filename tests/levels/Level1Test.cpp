// Level 1's scripts: the catalogue chain, the scene descriptions against what the procedures
// declare, and the edge cases of the level's idioms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ScriptIdioms.h"
#include "panorama/MyWarp.h"
#include "scene/SceneEngine.h"
#include "state/GameVars.h"
#include "tools/DemoWorldPlan.h"

using levels::LevelScript;
using levels::Picture;
using levels::SceneSpec;

namespace {

const char* kOrder =
    "1n01t01 1n03t01 1n03t02 1n03t03 1n03t06 1n03t07 1n03t08 1n03t09 1n03t10 1j04t01 1j04t02 "
    "1j02t01 1h02t01 1h02t02 1h02t03 1g02t01 1g02t02 1g02t03 1g02t04 1g01t01 1g01t02 1e05t02 "
    "1e05t03 1e03t01 1b03t01 1b03t02 1a07t03 1a07t02 1a07t03 1a01t01 1a01t02 1a01t03 1a01t04 "
    "1a01t05 1a01t06 1a01t02 c1e8 c1e7 c1e6 c1e5 c1e4 c1e3 c1e2 c1e1 c1m2 c1m1 c1k2 c1k1 c1c4 "
    "c1c3 c1c2 c1c1 c1h4 c1h3 c1h2 c1h1 c1d2 c1d1 c1l2 c1l1 c1j8 c1j3 c1j2 c1j1 c1n5 c1n4 c1n3 "
    "c1n2 c1n1 c1g3 c1g2 c1g1 c1b3 c1b2 c1b1 c1a10 c1a9 c1a8 c1a7 c1a6 c1a5 c1a4 c1a3 c1a2 "
    "c1a1 level1 Script_Start";

const char* Name(SceneProc p) {
    return static_cast<const char*>(p(SCENE_NAME));
}

const LevelScript& Level1() {
    return *levels::LevelGetScript(1);
}

const SceneSpec& Spec(const std::string& name) {
    const LevelScript& s = Level1();
    for (int32_t i = s.count - 1; i >= 0; --i) {
        if (name == s.scenes[i]->name) return *s.scenes[i];
    }
    ADD_FAILURE() << "no scene " << name;
    return *s.scenes[0];
}

SceneCapture Capture(SceneProc proc) {
    SceneCapture c{};
    SceneCaptureZones(proc, &c);
    return c;
}

class Level1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        VarReset();
        ObjectReset();
    }
    void TearDown() override {
        VarReset();
        ObjectReset();
    }
};

TEST_F(Level1Test, ChainRunsBackwardsThroughTheLevel) {
    std::vector<std::string> expected = demo::SplitNames(kOrder);
    std::vector<std::string> chain;
    SceneProc p = &Script_Start;
    for (int guard = 0; p != nullptr && guard < 1000; ++guard) {
        chain.push_back(Name(p));
        p = reinterpret_cast<SceneProc>(p(SCENE_NEXT));
    }
    std::reverse(chain.begin(), chain.end());
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(SceneFind("Script_Start"), &Script_Start);
    EXPECT_EQ(SceneFind("level1"), &level1);
    EXPECT_EQ(SceneFind("no such scene"), nullptr);
    // Names written twice: the one written last is met first.
    EXPECT_EQ(SceneFind("1a07t03"), Level1().scenes[28]->self);
    EXPECT_EQ(SceneFind("1a01t02"), Level1().scenes[35]->self);
    EXPECT_EQ(Level1().scenes[28]->picture, Picture::Still);
    EXPECT_EQ(Level1().scenes[26]->picture, Picture::None);
}

TEST_F(Level1Test, CountsMatchTheLevelTable) {
    int panoramas = 0, stills = 0, kinds[8] = {};
    std::set<std::string> videos, voices;
    for (int32_t i = 0; i < Level1().count; ++i) {
        const SceneSpec& s = *Level1().scenes[i];
        if (s.picture == Picture::Warp) ++panoramas;
        if (s.picture != Picture::Warp && s.zoneCount > 0) ++stills;
        for (int32_t z = 0; z < s.zoneCount; ++z) ++kinds[s.zones[z].kind];
        for (const std::string& v : demo::SplitNames(s.videos)) videos.insert(v);
        for (const std::string& v : demo::SplitNames(s.voices)) voices.insert(v);
    }
    EXPECT_EQ(panoramas, 49);
    EXPECT_EQ(stills, 36);
    EXPECT_EQ(kinds[ZONE_GO], 176);
    EXPECT_EQ(kinds[ZONE_LOOK], 30);
    EXPECT_EQ(kinds[ZONE_TAKE], 23);
    EXPECT_EQ(kinds[ZONE_USE], 8);
    EXPECT_EQ(videos.size(), 23u);
    EXPECT_EQ(voices.size(), 54u);
}

// What each procedure declares on entry is its description (the tools read the descriptions).
TEST_F(Level1Test, ProceduresDeclareTheirDescribedZones) {
    for (int32_t i = 0; i < Level1().count; ++i) {
        const SceneSpec& s = *Level1().scenes[i];
        SceneCapture c = Capture(s.self);
        ASSERT_EQ(c.count, static_cast<uint32_t>(s.zoneCount)) << s.name;
        for (int32_t z = 0; z < s.zoneCount; ++z) {
            const levels::ZoneSpec& d = s.zones[z];
            const Zone& got = c.zones[z];
            SCOPED_TRACE(std::string(s.name) + " zone " + std::to_string(z));
            EXPECT_EQ(got.kind, d.kind);
            EXPECT_EQ(got.target, d.target);
            EXPECT_EQ(got.top, d.rect.v[0]);
            EXPECT_EQ(got.left, d.rect.v[1]);
            EXPECT_EQ(got.bottom, d.rect.v[2]);
            EXPECT_EQ(got.right, d.rect.v[3]);
            EXPECT_EQ(got.zoomFrames, d.zoomFrames);
            EXPECT_FLOAT_EQ(got.arriveAlpha, d.arriveAlpha);
            EXPECT_FLOAT_EQ(got.arriveBeta, d.arriveBeta);
            uint32_t width = s.picture == Picture::Warp ? 2048 : 640;
            uint32_t height = s.picture == Picture::Warp ? 768 : 480;
            EXPECT_LE(got.top, got.bottom);
            EXPECT_LE(got.left, got.right);
            EXPECT_LT(got.right, width);
            EXPECT_LT(got.bottom, height);
            if (s.picture == Picture::Warp && d.kind != ZONE_TAKE && d.kind != ZONE_USE) {
                EXPECT_EQ(got.zoomFrames, 30);
            }
        }
    }
}

TEST_F(Level1Test, ArrivalAnglesAndTheGatedZone) {
    const SceneSpec& n3 = Spec("c1n3");
    EXPECT_EQ(n3.zones[1].target, SceneFind("c1n2"));
    EXPECT_FLOAT_EQ(n3.zones[1].arriveAlpha, 6.22f);
    EXPECT_FLOAT_EQ(n3.zones[1].arriveBeta, 0.06f);

    SceneProc m2 = SceneFind("c1m2");
    SceneCapture before = Capture(m2);
    ASSERT_EQ(before.count, 3u);
    EXPECT_EQ(before.zones[0].target, SceneFind("c1n1"));
    EXPECT_EQ(before.zones[0].disabled, 1);
    EXPECT_FLOAT_EQ(before.zones[0].arriveAlpha, 2.97f);
    EXPECT_FLOAT_EQ(before.zones[0].arriveBeta, 0.09f);
    // Puzzle 12 solved: the take zone is gone and the way to c1n1 opens.
    VarSet(21, 1);
    SceneCapture after = Capture(m2);
    ASSERT_EQ(after.count, 2u);
    EXPECT_EQ(after.zones[0].disabled, 0);
}

TEST_F(Level1Test, RedirectsOnEntry) {
    struct Case {
        const char* scene;
        int32_t object;
        const char* shown;
    } cases[] = {{"1e05t02", 6, "1e05t03"}, {"1j04t01", 11, "1j04t02"}, {"1h02t02", 14, "1h02t03"},
                 {"1g02t01", 8, "1g02t02"}, {"1g02t03", 9, "1g02t04"},  {"1g01t01", 7, "1g01t02"},
                 {"1b03t01", 3, "1b03t02"}, {"1e03t01", 5, "c1e3"}};
    for (const Case& c : cases) {
        ObjectReset();
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(Capture(SceneFind(c.scene)).gotoTarget, nullptr);
        ObjectSetState(c.object, OBJECT_STORED);
        SceneCapture got = Capture(SceneFind(c.scene));
        EXPECT_EQ(got.gotoTarget, SceneFind(c.shown));
        EXPECT_EQ(got.count, 0u);
    }
    // The drawer: variable 2 remembers the stage reached.
    VarSet(2, 5);
    EXPECT_EQ(Capture(Level1().scenes[30]->self).gotoTarget, SceneFind("1a01t05"));
}

TEST_F(Level1Test, PictureVariantAndCameFromFlag) {
    // c1a2 holds a take zone while the tickets are there.
    EXPECT_EQ(Capture(SceneFind("c1a2")).count, 5u);
    ObjectSetState(2, OBJECT_STORED);
    EXPECT_EQ(Capture(SceneFind("c1a2")).count, 4u);
    // 1e05t03: only the way back towards the panorama the player came from is active.
    ScriptFlag(0) = 1;
    SceneCapture fromE6 = Capture(SceneFind("1e05t03"));
    EXPECT_EQ(fromE6.zones[0].disabled, 0);
    EXPECT_EQ(fromE6.zones[1].disabled, 1);
    ScriptFlag(0) = 0;
    SceneCapture fromE5 = Capture(SceneFind("1e05t03"));
    EXPECT_EQ(fromE5.zones[0].disabled, 1);
    EXPECT_EQ(fromE5.zones[1].disabled, 0);
    // c1e3's looks towards 1e03t01 are declared off and switched on at once.
    SceneCapture e3 = Capture(SceneFind("c1e3"));
    EXPECT_EQ(e3.zones[4].disabled, 0);
    EXPECT_EQ(e3.zones[5].disabled, 0);
}

TEST_F(Level1Test, StartProcedures) {
    EXPECT_EQ(Capture(&Script_Start).gotoTarget, &level1);
    SceneCapture l1 = Capture(&level1);
    EXPECT_EQ(l1.gotoTarget, SceneFind("c1a1"));
    EXPECT_FLOAT_EQ(WRP_Alpha, 1.66f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.02f);
    EXPECT_EQ(LevelStartProc(1), &level1);
    EXPECT_EQ(LevelStartProc(2), nullptr);
}

// Every voice and video the procedures name is in their scene's description, so that the demo
// world makes it and the content checker asks for it.
TEST_F(Level1Test, MediaNamedInTheCodeAreDescribed) {
    std::ifstream in(std::string(VORLANQUE_SOURCE_DIR) + "/levels/Level1.cpp");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string code = ss.str();
    std::set<std::string> described;
    for (int32_t i = 0; i < Level1().count; ++i) {
        for (const std::string& v : demo::SplitNames(Level1().scenes[i]->voices))
            described.insert(v);
        for (const std::string& v : demo::SplitNames(Level1().scenes[i]->videos))
            described.insert(v);
    }
    std::regex call(R"((Voice|Voices|Video)\(([^)]*)\))");
    std::regex literal("\"([^\"]+)\"");
    int names = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
         it != std::sregex_iterator(); ++it) {
        std::string argsText = (*it)[2];
        for (auto lit = std::sregex_iterator(argsText.begin(), argsText.end(), literal);
             lit != std::sregex_iterator(); ++lit) {
            ++names;
            EXPECT_TRUE(described.count((*lit)[1])) << (*lit)[1];
        }
    }
    EXPECT_GT(names, 60);
}

}  // namespace
