// The demo world against the content checker, and a tree with a broken file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/levels/GameRun.h"
#include "tools/DemoWorldCheck.h"

namespace fs = std::filesystem;

namespace {

TEST(DemoWorld, PassesTheContentCheck) {
    demo::CheckOptions options;
    options.installDir = DemoWorldForTests();
    int checked = 0;
    std::vector<demo::CheckProblem> problems = demo::CheckContent(options, &checked);
    EXPECT_GT(checked, 400);
    for (const demo::CheckProblem& p : problems) {
        ADD_FAILURE() << p.group << ": " << p.path << " (" << p.reason << ")";
    }
    // The special paths are there: a panorama TGA, an AVI clip (when ffmpeg is), overlays.
    fs::path disc = fs::path(options.installDir) / "drives" / "d" / "vorlanque";
    EXPECT_TRUE(fs::exists(disc / "level1" / "warp" / "1e4.tga"));
    EXPECT_TRUE(fs::exists(disc / "level1" / "sprites" / "1a1s1.spw"));
    EXPECT_TRUE(
        fs::exists(fs::path(options.installDir) / "drives" / "e" / "vorlanque" / "disk2.dat"));
    // Level 2's pictures, and the panel's random clips of both levels as AVI files.
    EXPECT_TRUE(fs::exists(disc / "level2" / "warp" / "2n3b.hnm"));
    EXPECT_TRUE(fs::exists(disc / "level2" / "Images" / "2n03t06.hnm"));
    EXPECT_TRUE(fs::exists(disc / "level1" / "video" / "1E01V03.avi"));
    EXPECT_TRUE(fs::exists(disc / "level2" / "video" / "2L02V02.avi"));
}

class BrokenTree : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = UniqueTempDir("broken");
        fs::copy(DemoWorldForTests(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Disc() const { return fs::path(dir_) / "drives" / "d" / "vorlanque"; }
    std::string dir_;
};

TEST_F(BrokenTree, CheckerNamesMissingAndCorruptFilesPerScene) {
    fs::remove(Disc() / "level1" / "warp" / "1a3.hnm");
    std::ofstream(Disc() / "level1" / "voix" / "go020.wav") << "not a wave";
    demo::CheckOptions options;
    options.installDir = dir_;
    std::vector<demo::CheckProblem> problems = demo::CheckContent(options, nullptr);
    std::set<std::string> seen;
    for (const demo::CheckProblem& p : problems) seen.insert(p.group + " " + p.path);
    EXPECT_TRUE(seen.count("c1a3 d:\\vorlanque\\level1\\warp\\1a3.hnm"));
    EXPECT_TRUE(seen.count("1n03t08 d:\\vorlanque\\level1\\voix\\go020.wav"));
    EXPECT_TRUE(seen.count("1n03t09 d:\\vorlanque\\level1\\voix\\go020.wav"));
    EXPECT_EQ(problems.size(), 3u);
}

// A panorama that does not load ends in the fatal box naming its path, never in a crash.
TEST_F(BrokenTree, MissingFirstPanoramaEndsInTheFatalBox) {
    fs::remove(Disc() / "level1" / "warp" / "1a1.hnm");
    std::string script = dir_ + "/close.txt";
    std::ofstream(script) << "@2000 close\n";
    GameRunResult r =
        RunGameProgram({"--headless", "--virtual-clock", "--install", dir_, "--script", script});
    EXPECT_EQ(r.exitCode, 1) << r.log;
    EXPECT_NE(r.log.find("1a1"), std::string::npos) << r.log;
}

// Level 2 fails as level 1 does: a missing panorama ends in the fatal box naming it, a missing
// video or voice is skipped; the checker names each beforehand.
TEST_F(BrokenTree, LevelTwoWithoutItsFiles) {
    fs::remove(Disc() / "level2" / "warp" / "2j1.hnm");
    fs::remove(Disc() / "level2" / "video" / "2J03V01.hns");
    fs::remove(Disc() / "level2" / "video" / "2J03V01.avi");
    fs::remove(Disc() / "level2" / "voix" / "jco004.wav");
    demo::CheckOptions options;
    options.installDir = dir_;
    std::set<std::string> seen;
    for (const demo::CheckProblem& p : demo::CheckContent(options, nullptr)) {
        seen.insert(p.group + " " + p.path);
    }
    EXPECT_TRUE(seen.count("c2j1 d:\\vorlanque\\level2\\warp\\2j1.hnm"));
    EXPECT_TRUE(seen.count("2j03t01 2J03V01.hns"));
    EXPECT_TRUE(seen.count("random clips d:\\vorlanque\\Level2\\video\\2J03V01.avi"));
    EXPECT_TRUE(seen.count("2j03t01 d:\\vorlanque\\level2\\voix\\jco004.wav"));
    EXPECT_EQ(seen.size(), 4u);

    std::string script = dir_ + "/close.txt";
    std::ofstream(script) << "@2000 close\n";
    GameRunResult r = RunGameProgram({"--headless", "--virtual-clock", "--install", dir_, "--start",
                                      "level2", "--script", script});
    EXPECT_EQ(r.exitCode, 1) << r.log;
    EXPECT_NE(r.log.find("2j1"), std::string::npos) << r.log;

    // With the panorama back, the close-up whose video and voice are missing plays on.
    fs::copy_file(fs::path(DemoWorldForTests()) / "drives" / "d" / "vorlanque" / "level2" / "warp" /
                      "2j1.hnm",
                  Disc() / "level2" / "warp" / "2j1.hnm");
    std::ofstream(script) << "wait-scene c2j1\nclick-zone c2j1 2\nclick-zone c2j3 3\n"
                             "click-zone 2j03t01 0\nwait-scene c2j3\n+10 close\n";
    r = RunGameProgram({"--headless", "--virtual-clock", "--install", dir_, "--start", "level2",
                        "--log-level", "info", "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("info: object 19 given"), std::string::npos) << r.log;
}

}  // namespace
