/*
 * Forks a child for each game run and for making the demo world, then turns the child's end into
 * an exit code and its stderr into a string. Frame hashes travel through a file: the parent opens
 * it and sets the observer before the fork, the child inherits both and appends, and the parent
 * reads the file back once the child has ended. The demo world is shared between processes under a
 * file lock, with a stamp file telling whether it is still current.
 */
#include "tests/levels/GameRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include <string_view>
#include <thread>

#include "levels/Walkthrough.h"
#include "media/Entry.h"
#include "media/HeadlessBackend.h"
#include "program/Game.h"
#include "tools/DemoWorld.h"

namespace fs = std::filesystem;

std::string UniqueTempDir(const std::string& tag) {
    static int counter = 0;
    // The process id keeps parallel test processes apart and the counter keeps calls within one
    // process apart: the second call with tag "log" in process 812 gives vorlanque-log-812-2. A
    // folder left by an earlier process with the same id is emptied first.
    fs::path dir =
        fs::temp_directory_path() /
        ("vorlanque-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

namespace {

// The toolkit the demo world is made with, by size and time of change: a world made by another
// build is made again.
std::string ToolkitStamp() {
    struct stat info = {};
    const std::string library = std::string(VORLANQUE_BINARY_DIR) + "/libvorlanque_toolkit.a";
    if (stat(library.c_str(), &info) != 0) return "unknown";
    return std::to_string(static_cast<long long>(info.st_size)) + " " +
           std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
}

bool MakeDemoWorld(const std::string& dir) {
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
        // _exit skips the exit handlers and static destructors inherited from the test runner; it
        // flushes no stdio either, hence the fflush before it.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

const std::string& DemoWorldForTests() {
    static std::string dir;
    if (dir.empty() && std::getenv("VORLANQUE_TEST_DEMO") != nullptr) {
        dir = std::getenv("VORLANQUE_TEST_DEMO");  // a demo world made beforehand
    }
    if (dir.empty()) {
        // One world for every test process of this build (ctest runs each test in its own
        // process, many at once): the first to come makes it, the others wait on the lock.
        dir = std::string(VORLANQUE_BINARY_DIR) + "/test-demo-world";
        const std::string stampPath = dir + "/made-by";
        // The lock file lies beside the folder, not in it, because remaking the world deletes the
        // whole folder while the lock is held.
        const int lock = open((dir + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        if (lock >= 0) flock(lock, LOCK_EX);
        std::string stamp;
        {
            std::ifstream in(stampPath);
            std::getline(in, stamp);
        }
        // A missing stamp file reads as an empty string, which ToolkitStamp never returns, so the
        // world is then made.
        if (stamp != ToolkitStamp()) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            // The stamp is written last and only on success, so a failed or interrupted making is
            // tried again by the next process.
            if (MakeDemoWorld(dir)) std::ofstream(stampPath) << ToolkitStamp() << "\n";
        }
        if (lock >= 0) close(lock);  // and with it the lock
    }
    return dir;
}

namespace {

int g_frameHashFd = -1;

// The frame's hash, written at once: the child may end without returning.
void WriteFrameHash(const std::vector<uint16_t>& frame) {
    const uint64_t hash = std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(frame.data()), frame.size() * sizeof frame[0]));
    if (write(g_frameHashFd, &hash, sizeof hash) != sizeof hash) _exit(120);
}

}  // namespace

GameRunResult RunGameProgramHashingFrames(const std::vector<std::string>& args,
                                          std::vector<uint64_t>* frameHashes) {
    const std::string dir = UniqueTempDir("hashes");
    const std::string path = dir + "/frames.bin";
    g_frameHashFd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    vl::media::SetHeadlessFrameObserver(&WriteFrameHash);
    GameRunResult result = RunGameProgram(args);
    vl::media::SetHeadlessFrameObserver(nullptr);
    close(g_frameHashFd);
    g_frameHashFd = -1;
    // Each record is one raw 8-byte hash, so 800 bytes give 100 frames; an incomplete last record
    // ends the loop unused.
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 0;
    frameHashes->clear();
    while (in.read(reinterpret_cast<char*>(&hash), sizeof hash)) frameHashes->push_back(hash);
    fs::remove_all(dir);
    return result;
}

GameRunResult RunGameProgram(const std::vector<std::string>& args, int terminateAfterMs) {
    GameRunResult result;
    std::string logPath = UniqueTempDir("log") + "/stderr.txt";
    // Text still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        std::signal(SIGSEGV, [](int) {
            void* frames[40];
            int n = backtrace(frames, 40);
            // This variant writes straight to the descriptor without calling malloc, whose heap
            // may be damaged after a segmentation fault.
            backtrace_symbols_fd(frames, n, 2);
            _exit(139);
        });
        levels::RegisterWalkthroughVerbs();
        std::vector<std::string> copy = args;
        copy.insert(copy.begin(), "vorlanque");
        std::vector<char*> argv;
        // The pointers refer to the strings in copy, which must therefore stay unchanged until
        // RunProgram returns.
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        int code = vl::media::RunProgram(static_cast<int>(copy.size()), argv.data(), GameMain);
        std::fflush(nullptr);
        _exit(code);
    }
    if (terminateAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(terminateAfterMs));
        // The child has not been waited for yet, so its id cannot have been reused even if it
        // ended during the sleep.
        kill(pid, SIGTERM);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as shells do: SIGTERM, 15, gives 143.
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
