// The whole program on the demo world, played twice by the same script: once as it is, once
// with the hotspot display switched on and off in a panorama and in a still, with screenshots
// taken while it is on. The runs must tell the same story frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"
#include "tools/PngIo.h"

namespace fs = std::filesystem;

namespace {

// `tab` is the line that presses Tab, or a line doing nothing at the same moment.
std::string Script(const std::string& tab) {
    return "wait-scene c1a1\n"
           "+2 " +
           tab +
           "\n"
           "+10 key printscreen\n"
           "+5 " +
           tab +
           "\n"
           "click-zone c1a1 6\n"
           "wait-scene 1a01t02\n"
           "+2 " +
           tab +
           "\n"
           "+5 key printscreen\n"
           "+5 " +
           tab +
           "\n"
           "+5 exit-after 2\n";
}

struct ScriptedRun {
    GameRunResult result;
    std::vector<fs::path> frames;
    std::vector<fs::path> screenshots;
};

std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

ScriptedRun Play(const std::string& tab, const std::string& dir) {
    fs::create_directories(dir);
    const std::string script = dir + "/script.txt";
    std::ofstream(script) << Script(tab);
    const fs::path frames = fs::path(dir) / "frames";
    fs::create_directories(frames);
    const fs::path shots = fs::path(DemoWorldForTests()) / "Screenshots";
    fs::remove_all(shots);
    ScriptedRun run;
    run.result =
        RunGameProgram({"--headless", "--virtual-clock", "--install", DemoWorldForTests(),
                        "--log-level", "info", "--script", script, "--frames", frames.string()});
    run.frames = Files(frames);
    // Moved out of the shared demo world, so that the next run starts without them.
    const fs::path kept = fs::path(dir) / "Screenshots";
    std::error_code ec;
    fs::rename(shots, kept, ec);
    run.screenshots = Files(kept);
    return run;
}

// The log without the lines that name the screenshots written.
std::string WithoutScreenshotLines(const std::string& log) {
    std::string out;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find("info: screenshot ") == std::string::npos) out += line + "\n";
        start = end + 1;
    }
    return out;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

RgbaImage Read(const fs::path& path) {
    RgbaImage image;
    std::string error;
    EXPECT_TRUE(PngRead(path.string(), image, &error)) << path << ": " << error;
    return image;
}

TEST(HotspotRun, TheDisplayChangesOnlyTheFramesShownWhileItIsOn) {
    const std::string dir = UniqueTempDir("hotspots");
    const ScriptedRun plain = Play("wait 0", dir + "/plain");
    const ScriptedRun shown = Play("key tab", dir + "/shown");
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.log;
    ASSERT_EQ(shown.result.exitCode, 0) << shown.result.log;
    EXPECT_EQ(WithoutScreenshotLines(shown.result.log), WithoutScreenshotLines(plain.result.log));

    // Frame by frame the same, but for two stretches: the panorama and the still with the
    // display on.
    ASSERT_EQ(shown.frames.size(), plain.frames.size());
    ASSERT_GT(plain.frames.size(), 100u);
    std::vector<std::string> plainBytes, shownBytes;
    std::vector<size_t> differing;
    for (size_t n = 0; n < plain.frames.size(); ++n) {
        plainBytes.push_back(Bytes(plain.frames[n]));
        shownBytes.push_back(Bytes(shown.frames[n]));
        if (plainBytes[n] != shownBytes[n]) differing.push_back(n);
    }
    ASSERT_FALSE(differing.empty());
    size_t stretches = 1;
    for (size_t i = 1; i < differing.size(); ++i) stretches += differing[i] != differing[i - 1] + 1;
    EXPECT_EQ(stretches, 2u);
    EXPECT_EQ(differing.size(), 15u + 10u);  // from each press of Tab to the next, as scripted

    // Each screenshot holds the pixels of a frame shown, in the second run with the outlines.
    ASSERT_EQ(plain.screenshots.size(), 2u);
    ASSERT_EQ(shown.screenshots.size(), 2u);
    // Frames and screenshots come from the same writer: the same pixels give the same bytes.
    for (const ScriptedRun* run : {&plain, &shown}) {
        const std::vector<std::string>& frames = run == &shown ? shownBytes : plainBytes;
        for (const fs::path& shot : run->screenshots) {
            const RgbaImage picture = Read(shot);
            EXPECT_EQ(picture.width, 640);
            EXPECT_EQ(picture.height, 480);
            const auto match = std::find(frames.begin(), frames.end(), Bytes(shot));
            ASSERT_NE(match, frames.end()) << shot;
            const size_t n = static_cast<size_t>(match - frames.begin());
            const bool overlaid =
                std::find(differing.begin(), differing.end(), n) != differing.end();
            EXPECT_EQ(overlaid, run == &shown) << shot;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
