/*
 * Checks how game paths, with their backslashes, drive letters and free use of case, become host
 * paths. The fixture lays out an installation folder and one disc folder mapped as D; the tests
 * then ask the resolver and compare its answer with the spelling on disk. A path without a letter
 * starts from the installation folder, and one that finds nothing or climbs above its root gives
 * an empty result. The files need a file system that tells upper from lower case.
 */
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "media/PathResolver.h"

using vl::media::PathResolver;

namespace {

// Built anew for each test, so files added or drives unmapped in one do not reach the next.
class PathResolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp.File("install/Data/Zik01.WAV", "music");
        tmp.File("install/vorlanque.cfg", "cfg");
        tmp.Folder("install/Games");
        tmp.File("discs/one/VORLANQUE/Level1/Warp/1N3.hnm", "pano");
        tmp.File("discs/one/VORLANQUE/disk1.dat", "");
        tmp.File("discs/one/Sprites/Fontes/a.spr", "a");
        // Really there, one level above the installation folder, so that "data\..\..\outside.txt"
        // would find it if climbing out were allowed.
        tmp.File("outside.txt", "secret");
        paths.SetInstallFolder(tmp / "install");
        paths.MapDrive('D', tmp / "discs/one");
    }
    vltest::TempDir tmp;
    PathResolver paths;
};

TEST_F(PathResolverTest, MatchesEachComponentWithoutCase) {
    struct Case {
        const char* game;
        const char* host;  // relative to the temp folder, "" = missing
    } cases[] = {
        {"data\\zik01.wav", "install/Data/Zik01.WAV"},
        {"DATA/ZIK01.wav", "install/Data/Zik01.WAV"},
        {"vorlanque.cfg", "install/vorlanque.cfg"},
        {"d:\\vorlanque\\level1\\warp\\1n3.hnm", "discs/one/VORLANQUE/Level1/Warp/1N3.hnm"},
        {"D:\\sprites\\fontes\\A.SPR", "discs/one/Sprites/Fontes/a.spr"},
        {"d:\\vorlanque\\.\\level1\\..\\disk1.dat", "discs/one/VORLANQUE/disk1.dat"},
        {"d:\\vorlanque\\disk2.dat", ""},
        {"e:\\vorlanque\\disk1.dat", ""},   // unmapped letter
        {"a:\\x", ""},                      // never a drive
        {"data\\..\\..\\outside.txt", ""},  // would climb out of the installation folder
        {"d:\\..\\outside.txt", ""},
        {"d:\\vorlanque\\..\\..\\discs\\one\\vorlanque\\disk1.dat", ""},
    };
    // Dots are worked out along the way: in "d:\vorlanque\.\level1\..\disk1.dat" the single dot is
    // skipped and the double one takes back level1, leaving VORLANQUE/disk1.dat.
    for (const Case& c : cases) {
        auto host = paths.Resolve(c.game);
        if (c.host[0]) {
            ASSERT_TRUE(host) << c.game;
            EXPECT_EQ(*host, tmp / c.host) << c.game;
            EXPECT_TRUE(paths.Exists(c.game));
        } else {
            EXPECT_FALSE(host) << c.game << " -> " << host.value_or("");
            EXPECT_FALSE(paths.Exists(c.game));
        }
    }
}

TEST_F(PathResolverTest, ExactSpellingWinsOverOtherCases) {
    // Puts a data folder beside the fixture's Data. Both match when case is ignored, so the answer
    // shows that the exact name is tried first.
    tmp.File("install/data/zik01.wav", "lower");
    auto host = paths.Resolve("data\\zik01.wav");
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, tmp / "install/data/zik01.wav");
}

TEST_F(PathResolverTest, ResolveForWriteNeedsTheFoldersAndKeepsExistingSpelling) {
    auto save = paths.ResolveForWrite("games\\partie1");
    // The file does not exist yet: its folder is matched to Games, while the new name is kept as
    // the game wrote it.
    ASSERT_TRUE(save);
    EXPECT_EQ(*save, tmp / "install/Games/partie1");
    // An existing file keeps its name, so saving does not leave a second file that differs only in
    // case.
    auto existing = paths.ResolveForWrite("VORLANQUE.CFG");
    ASSERT_TRUE(existing);
    EXPECT_EQ(*existing, tmp / "install/vorlanque.cfg");
    // A missing folder is not created; the write is refused.
    EXPECT_FALSE(paths.ResolveForWrite("nofolder\\file"));
    EXPECT_FALSE(paths.ResolveForWrite("..\\escape.txt"));
    EXPECT_FALSE(paths.ResolveForWrite("f:\\file"));
}

TEST_F(PathResolverTest, ListsFolderEntriesAsSpelledOnDisk) {
    tmp.Folder("install/Data/Sub");
    // With true the folder Sub is left out; with false folders are listed too, in name order.
    EXPECT_EQ(paths.List("DATA", true), std::vector<std::string>{"Zik01.WAV"});
    EXPECT_EQ(paths.List("data\\", false), (std::vector<std::string>{"Sub", "Zik01.WAV"}));
    EXPECT_TRUE(paths.List("missing", false).empty());
}

TEST_F(PathResolverTest, DriveMapCoversCToZOnly) {
    // A letter outside c to z is ignored without an error.
    paths.MapDrive('b', tmp.path());
    EXPECT_FALSE(paths.DriveMapped('b'));
    EXPECT_TRUE(paths.DriveMapped('d'));
    EXPECT_EQ(paths.DriveFolder('d'), tmp / "discs/one");
    paths.UnmapAll();
    EXPECT_FALSE(paths.DriveMapped('d'));
    EXPECT_FALSE(paths.Exists("d:\\vorlanque\\disk1.dat"));
}

}  // namespace
