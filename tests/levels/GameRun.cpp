#include "tests/levels/GameRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <execinfo.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "levels/Walkthrough.h"
#include "media/Entry.h"
#include "program/Game.h"
#include "tools/DemoWorld.h"

namespace fs = std::filesystem;

std::string UniqueTempDir(const std::string& tag) {
    static int counter = 0;
    fs::path dir =
        fs::temp_directory_path() /
        ("vorlanque-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

const std::string& DemoWorldForTests() {
    static std::string dir;
    if (dir.empty() && std::getenv("VORLANQUE_TEST_DEMO") != nullptr) {
        dir = std::getenv("VORLANQUE_TEST_DEMO");  // a demo world made beforehand
    }
    if (dir.empty()) {
        dir = UniqueTempDir("demo");
        // In a child, so that the encoders' process-wide state stays out of the game runs.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            demo::DemoOptions options;
            options.outDir = dir;
            std::string error;
            bool ok = demo::GenerateDemoWorld(options, nullptr, &error);
            if (!ok) std::fprintf(stderr, "demo world: %s\n", error.c_str());
            std::fflush(nullptr);
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Removed when the test process ends (the game runs leave by _exit and keep it).
        std::atexit([] { std::filesystem::remove_all(DemoWorldForTests()); });
    }
    return dir;
}

GameRunResult RunGameProgram(const std::vector<std::string>& args, int terminateAfterMs) {
    GameRunResult result;
    std::string logPath = UniqueTempDir("log") + "/stderr.txt";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        std::signal(SIGSEGV, [](int) {
            void* frames[40];
            int n = backtrace(frames, 40);
            backtrace_symbols_fd(frames, n, 2);
            _exit(139);
        });
        levels::RegisterWalkthroughVerbs();
        std::vector<std::string> copy = args;
        copy.insert(copy.begin(), "vorlanque");
        std::vector<char*> argv;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        int code = vl::media::RunProgram(static_cast<int>(copy.size()), argv.data(), GameMain);
        std::fflush(nullptr);
        _exit(code);
    }
    if (terminateAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(terminateAfterMs));
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    {
        std::ifstream in(logPath);
        std::stringstream ss;
        ss << in.rdbuf();
        result.log = ss.str();
    }
    fs::remove_all(fs::path(logPath).parent_path());
    return result;
}
