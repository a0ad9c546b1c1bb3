// The zone file against the built-in levels' tables: the export writes every zone of a level and
// checks clean, bad lines are named by line and reason and skipped, and a save keeps what the
// player wrote around the zones it rewrites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/ZoneTables.h"
#include "scene/ZoneFile.h"
#include "tests/levels/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Binary mode returns the bytes untranslated, so a test can compare a whole file exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tool's exit code and what it printed on stdout and stderr.
int RunTool(const std::string& args, std::string* output) {
    // std::system hands back only a status, so the printed text has to travel through a file.
    const std::string out = UniqueTempDir("zones-tool") + "/out.txt";
    // The order of the redirections matters: stderr follows stdout into the file only because 2>&1
    // comes last. The shell splits args at spaces, so a path inside it must contain none.
    const std::string command =
        std::string(VORLANQUE_BINARY_DIR) + "/vorlanque-tools " + args + " > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    *output = ReadAll(out);
    // Only after the read: this removes the folder that holds the output.
    fs::remove_all(fs::path(out).parent_path());
    // std::system returns a wait status, not the exit code itself. A command that did not exit
    // normally gives -1, which matches none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ZoneFile, TheExportOfEachLevelHoldsEveryZoneAndChecksClean) {
    // Indexed by level - 1, so level 1 must give 237 zones and level 5 must give 409.
    const int32_t expected[] = {237, 227, 288, 251, 409};
    for (int32_t level = 1; level <= 5; ++level) {
        std::string text;
        int32_t zones = 0;
        ASSERT_TRUE(levels::LevelZonesText(level, &text, &zones));
        EXPECT_EQ(zones, expected[level - 1]) << "level " << level;
        ZoneFileParse parse;
        ZoneFileParseText(text, levels::ZoneSceneInfoOf, &parse);
        EXPECT_EQ(static_cast<int32_t>(parse.entries.size()), zones) << "level " << level;
        // The message calls front() on a list that is empty when all is well. That works because
        // gtest evaluates the streamed part only when the expectation fails.
        EXPECT_TRUE(parse.problems.empty())
            << "level " << level << " line " << parse.problems.front().line << ": "
            << parse.problems.front().reason;
    }
    std::string text;
    int32_t zones = 0;
    // One past the last level: the export must refuse instead of giving an empty text.
    EXPECT_FALSE(levels::LevelZonesText(6, &text, &zones));
}

TEST(ZoneFile, TheToolExportsAndChecksAndNamesTheBadLines) {
    const std::string dir = UniqueTempDir("zones-cmd");
    std::string output;
    ASSERT_EQ(RunTool("zones export --level 1 " + dir + "/level1.txt", &output), 0) << output;
    EXPECT_NE(output.find("237 zones of level 1"), std::string::npos) << output;
    const std::string exported = ReadAll(dir + "/level1.txt");
    // The leading newline ties the match to the start of a line, and the trailing space shows that
    // more text follows the rectangle.
    EXPECT_NE(exported.find("\nc1a1 6 300 1594 460 1733 "), std::string::npos);
    EXPECT_EQ(RunTool("zones check " + dir + "/level1.txt", &output), 0) << output;
    EXPECT_NE(output.find("237 zones, every line matches a zone"), std::string::npos) << output;

    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the tool opens it.
    std::ofstream(dir + "/bad.txt") << "# fitted by hand\n"
                                       "c1a1 6 300 1600 460 1740\n"
                                       "c1z9 0 1 2 3 4\n"
                                       "\n"
                                       "1a01t02 0 100 40 500 159  # too low for a still\n";
    EXPECT_EQ(RunTool("zones check " + dir + "/bad.txt", &output), 1) << output;
    EXPECT_NE(output.find("bad.txt line 3: unknown scene 'c1z9'"), std::string::npos) << output;
    // The bottom row 500 is the fault here: a still's rows end at 479.
    EXPECT_NE(output.find("bad.txt line 5: rectangle outside the picture"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("line 2:"), std::string::npos) << output;
    // Of the five lines in the file, the comment and the blank one are not counted. Three remain,
    // and two of them are bad.
    EXPECT_NE(output.find("2 of 3 lines"), std::string::npos) << output;

    // Exit code 2 marks a command with its output path left out; 1 marks a check that failed, here
    // because the file does not exist.
    EXPECT_EQ(RunTool("zones export --level 1", &output), 2);
    EXPECT_EQ(RunTool("zones check " + dir + "/missing.txt", &output), 1);
    fs::remove_all(dir);
}

TEST(ZoneFile, EachBadLineIsNamedWithItsReason) {
    struct Case {
        const char* line;
        const char* reason;  // empty: the line gives a zone
    };
    // The numbers are top, left, bottom, right, with both ends included: a panorama spans rows
    // 0..767 and columns 0..2047, a still 0..479 and 0..639. Several bad cases sit one step past a
    // limit, such as index 8 of 8 zones, column 2048 or row 480. A case's position fixes its
    // expected line number.
    const Case cases[] = {
        {"c1a1 0 300 58 460 197", ""},
        {"  c1a1\t7 0 0 767 2047   # the whole picture", ""},
        {"1a01t02 1 0 0 479 639", ""},
        {"c1a1 8 300 58 460 197", "scene c1a1 has no zone 8 (it declares 8)"},
        {"nowhere 0 300 58 460 197", "unknown scene 'nowhere'"},
        {"C1A1 0 300 58 460 197", "unknown scene 'C1A1'"},
        {"level1 0 0 0 1 1", "scene level1 has no zone 0 (it declares 0)"},
        {"c1a1 -1 300 58 460 197", "bad zone index '-1'"},
        {"c1a1 x 300 58 460 197", "bad zone index 'x'"},
        {"c1a1 0 3OO 58 460 197", "bad top '3OO'"},
        {"c1a1 0 300 58 460 +197", "bad right '+197'"},
        {"c1a1 0 300 58 460 99999999", "bad right '99999999'"},
        {"c1a1 0 300 58 768 197", "rectangle outside the picture (a panorama's is 0..2047"},
        {"c1a1 0 300 58 460 2048", "rectangle outside the picture (a panorama's"},
        {"1a01t02 0 100 40 219 640", "rectangle outside the picture (a still's is 0..639"},
        {"1a01t02 0 480 40 480 159", "rectangle outside the picture (a still's"},
        {"c1a1 0 461 58 460 197", "top 461 is below bottom 460"},
        {"c1a1 0 300 198 460 197", "left 198 is right of right 197"},
        {"c1a1 0 300 58 460", "wants six words (scene index top left bottom right), found 5"},
        {"c1a1 0 300 58 460 197 12", "found 7"},
    };
    std::string text = "# header\n\n";
    // The \r\n endings check that a carriage return does not stick to the last word, where "197\r"
    // would be a bad number.
    for (const Case& c : cases) text += std::string(c.line) + "\r\n";
    ZoneFileParse parse;
    ZoneFileParseText(text, levels::ZoneSceneInfoOf, &parse);
    // Entries and problems each come in file order, so one cursor per list is enough to pair them
    // with the cases.
    size_t entry = 0, problem = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int32_t line = static_cast<int32_t>(i + 3);
        if (cases[i].reason[0] == 0) {
            // Stops the test before the next line would index past the end of the list.
            ASSERT_LT(entry, parse.entries.size()) << cases[i].line;
            EXPECT_EQ(parse.entries[entry++].line, line) << cases[i].line;
        } else {
            ASSERT_LT(problem, parse.problems.size()) << cases[i].line;
            EXPECT_EQ(parse.problems[problem].line, line) << cases[i].line;
            const std::string& reason = parse.problems[problem++].reason;
            // A substring match, so a case may give only the telling part of a reason.
            EXPECT_NE(reason.find(cases[i].reason), std::string::npos)
                << cases[i].line << " -> " << reason;
        }
    }
    // Both lists must be used up: a bad line that also gave a zone, or a good one that also raised
    // a problem, would leave an item over.
    EXPECT_EQ(entry, parse.entries.size());
    EXPECT_EQ(problem, parse.problems.size());
    // The second case is the second good line, so it is entry 1.
    const ZoneFileEntry& whole = parse.entries[1];
    EXPECT_EQ(whole.scene, "c1a1");
    EXPECT_EQ(whole.index, 7);
    EXPECT_EQ(whole.rect[0], 0u);
    EXPECT_EQ(whole.rect[1], 0u);
    EXPECT_EQ(whole.rect[2], 767u);
    EXPECT_EQ(whole.rect[3], 2047u);
}

TEST(ZoneFile, ASaveKeepsThePlayersLinesAndRewritesOnlyTheZones) {
    const std::string dir = UniqueTempDir("zones-save");
    const std::string path = dir + "/zones.txt";
    std::ofstream(path) << "# my fitting of level 1\n"
                           "c1a1 6 300 1600 460 1740  # the painting\n"
                           "c1a1 6 301 1600 460 1740\n"
                           "nowhere 0 1 2 3 4\n"
                           "c1a1 5 300 1338 460 1477\n";
    ZoneOverridesSetLookup(levels::ZoneSceneInfoOf);
    // Five lines give two zones: the two for zone 6 count once, and the unknown scene is skipped.
    ASSERT_EQ(ZoneOverridesLoad(path.c_str()), 2);
    uint32_t rect[4] = {};
    ASSERT_TRUE(ZoneOverrideFind("c1a1", 6, rect));
    EXPECT_EQ(rect[0], 301u);  // the later line wins
    EXPECT_FALSE(ZoneOverrideFind("c1a1", 4, rect));
    // Loading alone does not count as a change, even with a repeated zone in the file.
    EXPECT_FALSE(ZoneOverridesChanged());

    const uint32_t moved[4] = {310, 1610, 450, 1700};
    ZoneOverrideSet("c1a1", 6, moved);
    ZoneOverrideRemove("c1a1", 5);
    const uint32_t added[4] = {100, 40, 219, 200};
    ZoneOverrideSet("1a01t02", 0, added);
    EXPECT_TRUE(ZoneOverridesChanged());
    std::string error;
    ASSERT_TRUE(ZoneOverridesSave(path.c_str(), &error)) << error;
    EXPECT_FALSE(ZoneOverridesChanged());
    // Zone 6's two lines become one, without the remark that stood behind the first. The line of
    // the removed zone 5 is gone, the unreadable "nowhere" line stays, and the new zone goes to
    // the end.
    EXPECT_EQ(ReadAll(path),
              "# my fitting of level 1\n"
              "c1a1 6 310 1610 450 1700\n"
              "nowhere 0 1 2 3 4\n"
              "1a01t02 0 100 40 219 200\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // The file saved reads back as it was left, and a second save changes nothing.
    ASSERT_EQ(ZoneOverridesLoad(path.c_str()), 2);
    ASSERT_TRUE(ZoneOverrideFind("1a01t02", 0, rect));
    EXPECT_EQ(rect[3], 200u);
    const std::string once = ReadAll(path);
    ASSERT_TRUE(ZoneOverridesSave(path.c_str(), &error)) << error;
    EXPECT_EQ(ReadAll(path), once);

    // A folder that cannot take the temporary: a clear failure, the file untouched.
    EXPECT_FALSE(ZoneOverridesSave((dir + "/no/such/zones.txt").c_str(), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

    // No file: no zones, and a first save writes a header for the player.
    ASSERT_EQ(ZoneOverridesLoad((dir + "/none.txt").c_str()), 0);
    ZoneOverrideSet("c1a1", 0, moved);
    ASSERT_TRUE(ZoneOverridesSave((dir + "/new.txt").c_str(), &error)) << error;
    const std::string fresh = ReadAll(dir + "/new.txt");
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(fresh.rfind("# ", 0), 0u);
    EXPECT_NE(fresh.find("\nc1a1 0 310 1610 450 1700\n"), std::string::npos) << fresh;
    // The overrides live outside the test, so they are cleared before another test in the same
    // process can see them.
    ZoneOverridesReset();
    fs::remove_all(dir);
}

}  // namespace
