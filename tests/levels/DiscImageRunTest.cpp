// The level-1 walkthrough played from an ISO 9660 image of the demo world's disc 1 shows the
// very frames of the run from the disc's folder, and the content checker finds the same in both.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/levels/GameRun.h"
#include "tools/DemoWorldCheck.h"

namespace fs = std::filesystem;

namespace {

const std::string kScript =
    std::string(VORLANQUE_SOURCE_DIR) + "/tests/levels/data/walkthrough-level1.txt";

// An installation folder of its own (its saves stay apart) sharing the world's data folder; its
// one drive is the disc given.
std::string InstallLike(const std::string& world, const std::string& folder) {
    fs::create_directories(folder + "/Games");
    fs::create_symlink(world + "/data", folder + "/data");
    // The game makes its settings file when there is none.
    if (fs::exists(world + "/vorlanque.cfg"))
        fs::copy_file(world + "/vorlanque.cfg", folder + "/vorlanque.cfg");
    return folder;
}

TEST(DiscImageRun, LevelOneFromAnImageShowsTheFramesOfTheFolderRun) {
    if (std::system("command -v xorriso >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xorriso is not installed: no image of the disc can be made";
    const std::string& world = DemoWorldForTests();
    const std::string dir = UniqueTempDir("disc-image-run");
    const std::string image = dir + "/disc1.iso";
    const std::string make = "xorriso -as mkisofs -R -J -quiet -o '" + image + "' '" + world +
                             "/drives/d' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    auto run = [&](const std::string& name, const std::string& disc1,
                   std::vector<uint64_t>* hashes) {
        return RunGameProgramHashingFrames(
            {"--headless", "--virtual-clock", "--install", InstallLike(world, dir + "/" + name),
             "--drive", "d=" + disc1, "--log-level", "info", "--script", kScript},
            hashes);
    };
    std::vector<uint64_t> fromFolder, fromImage;
    GameRunResult folderRun = run("folder", world + "/drives/d", &fromFolder);
    GameRunResult imageRun = run("image", image, &fromImage);
    ASSERT_EQ(folderRun.exitCode, 0) << folderRun.log;
    ASSERT_EQ(imageRun.exitCode, 0) << imageRun.log;
    EXPECT_EQ(imageRun.log.find("disc image"), std::string::npos) << imageRun.log;
    EXPECT_NE(imageRun.log.find("info: video intro1\n"), std::string::npos) << imageRun.log;
    EXPECT_NE(imageRun.log.find("info: video interok\n"), std::string::npos) << imageRun.log;
    ASSERT_GT(fromFolder.size(), 100u);
    ASSERT_EQ(fromImage.size(), fromFolder.size());
    for (size_t i = 0; i < fromFolder.size(); ++i) {
        ASSERT_EQ(fromImage[i], fromFolder[i]) << "frame " << i + 1;
    }

    // The content checker reads the image as it reads the folder.
    demo::CheckOptions check;
    check.installDir = world;
    check.levels = {1};
    check.drives = {{'d', image}};
    int checked = 0;
    std::vector<demo::CheckProblem> onImage = demo::CheckContent(check, &checked);
    check.drives = {{'d', world + "/drives/d"}};
    std::vector<demo::CheckProblem> onFolder = demo::CheckContent(check, nullptr);
    EXPECT_GT(checked, 100);
    ASSERT_EQ(onImage.size(), onFolder.size());
    for (size_t i = 0; i < onImage.size(); ++i) EXPECT_EQ(onImage[i].path, onFolder[i].path);
    fs::remove_all(dir);
}

}  // namespace
