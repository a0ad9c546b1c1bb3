// The zone file and the zone editor in the whole program on the demo world, from an installation
// folder of its own (the demo world's data and drives linked in, its own zones.txt): a line of the
// file moves its zone for the walkthrough's clicks and for the hotspot display, bad lines are
// named and skipped, and the editor, driven by the input script, drags a zone and saves it
// without the game seeing a click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"
#include "tools/PngIo.h"

namespace fs = std::filesystem;

namespace {

// A fresh installation folder using the demo world's content, with `zones` as its zone file.
std::string Installation(const std::string& tag, const std::string& zones) {
    const fs::path dir = UniqueTempDir(tag);
    const fs::path demo = DemoWorldForTests();
    fs::create_directory_symlink(demo / "data", dir / "data");
    fs::create_directory_symlink(demo / "drives", dir / "drives");
    fs::create_directories(dir / "Games");
    if (!zones.empty()) std::ofstream(dir / "zones.txt") << zones;
    return dir.string();
}

GameRunResult Play(const std::string& install, const std::string& script,
                   const std::vector<std::string>& extra = {}) {
    const std::string path = install + "/script.txt";
    std::ofstream(path) << script;
    std::vector<std::string> args = {"--headless",  "--virtual-clock", "--install", install,
                                     "--log-level", "debug",           "--script",  path};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGameProgram(args);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen point of the walkthrough's last press on a zone of `index`, from its debug line.
bool LastPress(const std::string& log, int index, int* x, int* y) {
    const std::string tail = " zone " + std::to_string(index) + " frame";
    bool found = false;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find("walkthrough: press at ");
        if (at == std::string::npos || line.find(tail) == std::string::npos) continue;
        found = std::sscanf(line.c_str() + at, "walkthrough: press at %d,%d", x, y) == 2;
    }
    return found;
}

// The log's lines without those of the zone editor and the walkthrough's presses.
std::string GameLines(const std::string& log) {
    std::string out;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("zone editor: ") != std::string::npos) continue;
        if (line.find("debug: ") != std::string::npos) continue;
        if (line.find("installation folder ") != std::string::npos) continue;
        out += line + "\n";
    }
    return out;
}

// The pixel at (x, y) of a frame as 8-bit red, green, blue.
void PixelAt(const RgbaImage& image, int x, int y, int rgb[3]) {
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
    for (int i = 0; i < 3; ++i) rgb[i] = image.pixels[at + i];
}

bool IsTakeRed(const int rgb[3]) {
    return rgb[0] > 240 && rgb[1] > 40 && rgb[1] < 64 && rgb[2] > 40 && rgb[2] < 64;
}

TEST(ZoneRun, ALineOfTheZoneFileMovesItsZoneForTheClicksAndTheDisplay) {
    // c1a1's zone 6 goes above the row where the demo draws the zones, 1a01t02's take zone to
    // the right: the walkthrough must find both where the file puts them.
    const std::string install = Installation("zones-moved",
                                             "# fitted\n"
                                             "c1a1 6 150 1594 260 1733\n"
                                             "1a01t02 0 250 400 349 539\n"
                                             "c1a1 9 1 2 3 4\n"
                                             "1a01t02 0 100 40 219\n");
    const fs::path frames = fs::path(install) / "frames";
    fs::create_directories(frames);
    const GameRunResult run = Play(install,
                                   "wait-scene c1a1\n"
                                   "click-zone c1a1 6\n"
                                   "wait-scene 1a01t02\n"
                                   "+2 key tab\n"
                                   "+3 key tab\n"
                                   "click-zone 1a01t02 0\n"
                                   "wait-scene 1a01t03\n"
                                   "+2 exit-after 2\n",
                                   {"--frames", frames.string()});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("zones.txt line 4: scene c1a1 has no zone 9 (it declares 8); line "
                           "skipped"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("zones.txt line 5: wants six words"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("zones.txt: 2 zones fitted"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("scene 1a01t03"), std::string::npos) << run.log;
    int x = 0, y = 0;
    ASSERT_TRUE(LastPress(run.log, 0, &x, &y)) << run.log;
    EXPECT_TRUE(x >= 400 && x <= 539 && y >= 250 && y <= 349) << x << "," << y;

    // The display outlines the still's take zone where the file puts it, not where the
    // table does: a frame with the display on is red on the new top edge only.
    std::vector<fs::path> shown;
    for (const auto& entry : fs::directory_iterator(frames)) shown.push_back(entry.path());
    std::sort(shown.begin(), shown.end());
    bool found = false;
    for (const fs::path& frame : shown) {
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(PngRead(frame.string(), image, &error)) << error;
        int rgb[3];
        PixelAt(image, 470, 250, rgb);
        if (!IsTakeRed(rgb)) continue;
        found = true;
        PixelAt(image, 100, 100, rgb);
        EXPECT_FALSE(IsTakeRed(rgb)) << frame;
        break;
    }
    EXPECT_TRUE(found);
    fs::remove_all(install);
}

// The demo's cursors put their hot spot 16 pixels right of and below the pointer.
constexpr int kHot = 16;

std::string EditorScript(bool edit) {
    // In 1a01t02 the take zone 0 is 100 40 219 159: its left edge is grabbed at (40, 160) and
    // dragged 30 pixels to the right.
    auto to = [](int x, int y) {
        return "mouse-to " + std::to_string(x - kHot) + " " + std::to_string(y - kHot);
    };
    const std::string wait = "wait 0";
    // In c1a1 as the level starts, the right edge of look zone 5 (column 1477) lies at (281, 230)
    // on screen: dragged 40 pixels right, through the projection.
    auto step = [&](const std::string& line) { return "+2 " + (edit ? line : wait) + "\n"; };
    return "wait-scene c1a1\n" + step(to(281, 230)) + step("press left") + step(to(301, 230)) +
           step(to(321, 230)) + step("release left") +
           "+2 key-down lctrl\n+1 key e\n+1 key-up lctrl\n"  // playing
           "click-zone c1a1 6\n"
           "wait-scene 1a01t02\n"
           "+2 key-down lctrl\n+1 key e\n+1 key-up lctrl\n"  // editing
           "+2 " +
           (edit ? to(41, 160) : wait) + "\n+2 " + (edit ? "press left" : wait) + "\n+2 " +
           (edit ? to(56, 170) : wait) + "\n+2 " + (edit ? to(71, 180) : wait) + "\n+2 " +
           (edit ? "release left" : wait) + "\n+2 " + (edit ? to(300, 300) : wait) + "\n+2 " +
           (edit ? "click left" : wait) +
           "\n"  // nothing there: the pick is dropped, and the game takes no click
           "+2 key-down lctrl\n+1 key s\n+1 key-up lctrl\n"
           "+2 key-down lctrl\n+1 key e\n+1 key-up lctrl\n"  // playing again
           "click-zone 1a01t02 0\n"
           "wait-scene 1a01t03\n"
           "+2 exit-after 2\n";
}

TEST(ZoneRun, TheEditorDragsAnEdgeAndSavesWithoutTheGameSeeingAClick) {
    const std::string edited = Installation("zones-edit", "# mine\nc1a1 5 300 1338 460 1477\n");
    const GameRunResult run = Play(edited, EditorScript(true), {"--edit-zones"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("zone editor: 1a01t02 zone 0 picked"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("zone editor: dragging the left edge of 1a01t02 zone 0"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("zone editor: 1a01t02 zone 0 now 100 70 219 159"), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("zone editor: no zone picked"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("zone editor: saved zones.txt"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("zone editor: dragging the right edge of c1a1 zone 5"),
              std::string::npos)
        << run.log;
    // The panorama's line is rewritten where it stood, the still's added.
    const std::string saved = ReadAll(fs::path(edited) / "zones.txt");
    unsigned right = 0;
    char tail[64] = {};
    ASSERT_EQ(std::sscanf(saved.c_str(), "# mine\nc1a1 5 300 1338 460 %u\n%63[^\n]", &right, tail),
              2)
        << saved;
    EXPECT_GT(right, 1477u + 20);
    EXPECT_LT(right, 1477u + 60);
    EXPECT_STREQ(tail, "1a01t02 0 100 70 219 159");
    // Playing again, the walkthrough's click finds the zone where it was dragged.
    int x = 0, y = 0;
    ASSERT_TRUE(LastPress(run.log, 0, &x, &y)) << run.log;
    EXPECT_TRUE(x >= 70 && x <= 159 && y >= 100 && y <= 219) << x << "," << y;

    // The same run with the editor on but no drag and no click tells the same story: the game
    // saw nothing of what the editor did.
    const std::string idle = Installation("zones-idle", "# mine\nc1a1 5 300 1338 460 1477\n");
    const GameRunResult still = Play(idle, EditorScript(false), {"--edit-zones"});
    ASSERT_EQ(still.exitCode, 0) << still.log;
    EXPECT_EQ(GameLines(run.log), GameLines(still.log));
    EXPECT_EQ(run.log.find("are not saved"), std::string::npos) << run.log;
    fs::remove_all(edited);
    fs::remove_all(idle);

    // A drag never saved leaves the file as it was, and the end of the run says so.
    const std::string unsaved = Installation("zones-unsaved", "c1a1 5 300 1338 460 1477\n");
    const GameRunResult left = Play(unsaved,
                                    "wait-scene c1a1\n"
                                    "+2 mouse-to 265 214\n+2 press left\n+2 mouse-to 285 214\n"
                                    "+2 release left\n+2 exit-after 2\n",
                                    {"--edit-zones"});
    ASSERT_EQ(left.exitCode, 0) << left.log;
    EXPECT_NE(left.log.find("zone editor: the zones changed since the last Ctrl+S are not saved "
                            "in zones.txt"),
              std::string::npos)
        << left.log;
    EXPECT_EQ(ReadAll(fs::path(unsaved) / "zones.txt"), "c1a1 5 300 1338 460 1477\n");
    fs::remove_all(unsaved);
}

}  // namespace
