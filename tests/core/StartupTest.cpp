// The start-up and shut-down chains, and the program itself ending without content.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/Levels.h"
#include "media/Mouse.h"
#include "media/PathResolver.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "program/Game.h"
#include "scene/SceneEngine.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/core/CoreTestSupport.h"
#include "tools/DemoWorld.h"

extern char** environ;

using coretest::CoreEnv;

namespace {

class StartupTest : public CoreEnv {};

TEST_F(StartupTest, NoDiscStopsAtStepTenAfterClearingFromStepSeven) {
    int32_t cursorCount = vl::media::SystemCursorCount();
    started_ = true;
    EXPECT_EQ(GameStartup(), 3);
    // Screen_Init clears once itself, then Screen_Clear follows steps 7, 8 and 9, and the disc
    // prompt clears before its picture fails to load: two flips each.
    EXPECT_EQ(backend_->FrameCount(), 10u);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "data\\CD#1.TGA");
    EXPECT_NE(Screen_GetDevice(), nullptr);  // step 7 ran
    EXPECT_EQ(MouseGetDevice(), nullptr);    // step 19 did not
    EXPECT_EQ(vl::media::SystemCursorCount(), cursorCount - 1);
    GameShutdown();
    started_ = false;
    EXPECT_EQ(Screen_GetDevice(), nullptr);
    EXPECT_EQ(backend_->FrameCount(), 10u);  // after a failure the screen is not cleared
    EXPECT_EQ(vl::media::SystemCursorCount(), cursorCount);
    EXPECT_FALSE(std::filesystem::exists(install_ + "/vorlanque.cfg"));
}

TEST_F(StartupTest, EscapeAtTheFirstPromptEndsQuietly) {
    WritePromptPicture(1);
    Script("@+14 key-down escape\n");
    EXPECT_EQ(GameMain(), 0);
    for (const auto& box : backend_->MessageBoxes()) EXPECT_NE(box.caption, "Fatal Error");
    EXPECT_EQ(DiscPromptDone(), 1);
    EXPECT_EQ(ErrorGetReporter(), nullptr);  // the shut-down chain ran
}

TEST_F(StartupTest, RepeatedStartAndStopInOneProcess) {
    WriteMarker('d', 1);
    WriteCursors('d');
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(StartCore(), 0) << run;
        EXPECT_NE(MouseGetDevice(), nullptr);
        EXPECT_EQ(DiscLetter(1), 'd');
        StopCore();
        EXPECT_EQ(MouseGetDevice(), nullptr);
        EXPECT_EQ(Screen_GetDevice(), nullptr);
        EXPECT_EQ(MouseGetCursor(), nullptr);
    }
}

TEST(Program, HeadlessWithoutDrivesOrDataTellsWhyAndEndsWithOne) {
    std::string binary = std::string(VORLANQUE_BINARY_DIR) + "/vorlanque";
    if (access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "vorlanque not built";
    char pattern[] = "/tmp/vlcore-prog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string dir = pattern;
    const char* argv[] = {binary.c_str(), "--headless", "--install", dir.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string log = dir + "-stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Bounded: a run that no longer ends by itself fails here instead of hanging the suite.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 6000 && (ended = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(10000);
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the headless run did not end within a minute";
    }
    ASSERT_EQ(ended, pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // a start that fails for its content is a failure
    const std::vector<uint8_t> bytes = coretest::ReadFile(log);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("disc 1 is in no drive"), std::string::npos) << text;
    EXPECT_NE(text.find("data\\CD#1.TGA is missing"), std::string::npos) << text;
    // Nothing was saved: the run never reached the configuration.
    EXPECT_FALSE(std::filesystem::exists(dir + "/vorlanque.cfg"));
    std::filesystem::remove_all(dir);
    std::filesystem::remove(log);
}

// The whole chain on the generated demo world: every step starts, the opening plays and leads on
// into level 1, and the settings go to the configuration file at shut-down and come back. Only
// the shared content is generated (no level's scenes): the chain and the opening need nothing
// more, and a whole level takes most of a minute to make under the sanitizers.
class DemoWorldRun : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        demo::DemoOptions options;
        options.outDir = root_ + "/demo";
        options.useFfmpeg = false;
        options.levels = {};  // the shared content only
        std::string error;
        ASSERT_TRUE(demo::GenerateDemoWorld(options, nullptr, &error)) << error;
        vl::media::Paths().SetInstallFolder(options.outDir);
        for (const auto& entry : std::filesystem::directory_iterator(options.outDir + "/drives")) {
            std::string name = entry.path().filename().string();
            if (name.size() == 1) vl::media::Paths().MapDrive(name[0], entry.path().string());
        }
        demo_ = options.outDir;
    }
    std::string demo_;
};

TEST_F(DemoWorldRun, FullChainFramesAndSettingsRoundTrip) {
    int32_t cursorCount = vl::media::SystemCursorCount();
    started_ = true;
    ASSERT_EQ(GameStartup(), 0) << (ErrorGet().diagnose ? ErrorGet().diagnose : "");
    EXPECT_EQ(vl::media::SystemCursorCount(), cursorCount - 2);  // steps 3 and 25
    EXPECT_EQ(g_game.pixelBits, 16);
    EXPECT_EQ(VarGet(0), 1);
    EXPECT_EQ(SceneGetCurrent(), &Script_Start);
    EXPECT_EQ(MouseGetCursorNumber(), CURSOR_INACTIVE);
    EXPECT_EQ(DiscCurrent(), 1);
    for (int i = 0; i < 30 && SceneGetCurrent() == &Script_Start; ++i) {
        ASSERT_EQ(GameFrame(), 0);
    }
    EXPECT_NE(SceneGetCurrent(), &Script_Start);  // the opening led on into level 1
    g_game.panSpeed = 4;
    g_game.musicVolume = 1;
    GameShutdown();
    started_ = false;
    EXPECT_EQ(vl::media::SystemCursorCount(), cursorCount - 1);
    EXPECT_EQ(coretest::ReadFile(demo_ + "/vorlanque.cfg"),
              (std::vector<uint8_t>{4, 0, 0, 0, 1, 0, 0, 0}));
    started_ = true;
    ASSERT_EQ(GameStartup(), 0);
    EXPECT_EQ(g_game.panSpeed, 4);
    EXPECT_EQ(g_game.musicVolume, 1);
}

}  // namespace
