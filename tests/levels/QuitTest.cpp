// Ending the program from outside: SIGTERM (and SIGINT, and the window's close button) ends it
// with 0 and keeps the settings, as a normal end does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/levels/GameRun.h"

namespace {

namespace fs = std::filesystem;

TEST(Quit, TerminationSignalKeepsTheSettingsAndEndsWithZero) {
    const std::string install = UniqueTempDir("quit");
    fs::create_directory_symlink(fs::path(DemoWorldForTests()) / "data",
                                 fs::path(install) / "data");
    fs::create_directory_symlink(fs::path(DemoWorldForTests()) / "drives",
                                 fs::path(install) / "drives");
    // On the real clock the opening videos are still playing when the signal comes.
    GameRunResult r = RunGameProgram({"--headless", "--install", install}, 1500);
    EXPECT_EQ(r.exitCode, 0) << r.log;
    std::error_code ec;
    EXPECT_EQ(fs::file_size(fs::path(install) / "vorlanque.cfg", ec), 8u) << r.log;
    fs::remove_all(install);
}

}  // namespace
