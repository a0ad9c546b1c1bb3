/*
 * Runs one puzzle of the whole game in a child process and hands back its exit code, its log and
 * the result it left. The demo world is generated once per test process and shared; tests that
 * change files work on a copy made of hard links. RunPuzzle does the work and the helpers below it
 * add the expected result, the last frame or a deleted file. The child's memory is lost when it
 * ends, so everything the parent learns comes through files and the exit status.
 */
#include "tests/puzzles/Level3PuzzleRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/Walkthrough.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "program/Game.h"
#include "puzzles/Puzzles.h"
#include "scene/PuzzleDispatch.h"
#include "state/Disc.h"
#include "tests/core/TestFiles.h"
#include "tests/puzzles/PuzzleRun.h"
#include "tools/DemoWorld.h"

namespace fs = std::filesystem;

namespace l3run {

namespace {

std::string TempDir(const std::string& tag) {
    static int counter = 0;
    fs::path dir =
        fs::temp_directory_path() /
        ("vorlanque-l3-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // A process id can come round again, so a folder left by an earlier process is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::vector<std::string>& Removals() {
    static std::vector<std::string> dirs;
    return dirs;
}

void RemoveAtExit(const std::string& dir) {
    // Calling Removals() first matters: the list is constructed before the handler is registered,
    // and exit undoes these in reverse order, so the handler still finds the list alive.
    if (Removals().empty()) {
        std::atexit([] {
            for (const std::string& d : Removals()) fs::remove_all(d);
        });
    }
    Removals().push_back(dir);
}

}  // namespace

bool Run::Logged(const std::string& line) const {
    return Where(line) != std::string::npos;
}

size_t Run::Where(const std::string& line, size_t from) const {
    // The prefix and the line break make this match a whole message: "result 1" is not found in
    // "result 10". Passing the end of one match as from checks the order of two lines.
    return log.find("info: " + line + "\n", from);
}

const std::string& DemoWorld() {
    static std::string dir;
    if (!dir.empty()) return dir;
    dir = TempDir("demo");
    RemoveAtExit(dir);
    // In a child, so that the encoders' process-wide state stays out of the game runs.
    std::fflush(nullptr);
    // The streams were flushed just before; otherwise parent and child would both write out what
    // was still buffered.
    pid_t pid = fork();
    if (pid == 0) {
        demo::DemoOptions options;
        options.outDir = dir;
        options.useFfmpeg = false;
        options.levels.clear();  // the shared content and the puzzles are enough
        std::string error;
        bool ok = demo::GenerateDemoWorld(options, nullptr, &error);
        if (!ok) std::fprintf(stderr, "demo world: %s\n", error.c_str());
        std::fflush(nullptr);
        // _exit skips the atexit handlers that the child inherited. A plain exit would delete the
        // world just generated.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return dir;
}

std::string WorldCopy(const std::string& tag) {
    std::string dir = TempDir(tag);
    RemoveAtExit(dir);
    // Links make the copy cheap, but its files share their contents with the demo world, so a test
    // must replace a file and never write into it.
    fs::copy(DemoWorld(), dir,
             fs::copy_options::recursive | fs::copy_options::create_hard_links |
                 fs::copy_options::overwrite_existing);
    return dir;
}

std::string PuzzleFile(const std::string& world, const std::string& folder,
                       const std::string& file) {
    return world + "/drives/d/vorlanque/Puzzles/" + folder + "/" + file;
}

Run RunPuzzle(int number, const Options& options) {
    std::vector<std::string> args{"vorlanque",
                                  "--headless",
                                  "--virtual-clock",
                                  "--install",
                                  options.world.empty() ? DemoWorld() : options.world,
                                  "--log-level",
                                  "info",
                                  "--puzzle",
                                  std::to_string(number)};
    std::string work = TempDir("run");
    if (options.autoplay) args.push_back("--autoplay");
    if (!options.script.empty()) {
        std::ofstream(work + "/script.txt") << options.script;
        args.push_back("--script");
        args.push_back(work + "/script.txt");
    }
    if (!options.frames.empty()) {
        args.push_back("--frames");
        args.push_back(options.frames);
    }
    const std::string logPath = work + "/stderr.txt";
    Run run;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The log goes to stderr, which is turned into a file here so that the parent can read it
        // after the child has ended.
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 2);
        if (options.extension) {
            vl::media::SetScriptExtension(options.extension);
        } else {
            levels::RegisterWalkthroughVerbs();
        }
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here on.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int code = vl::media::RunProgram(static_cast<int>(args.size()), argv.data(), [] {
            const int status = GameMain();
            const PuzzleContext* c = PuzzleGetContext();
            // Written as the last message from inside the game, because the puzzle's context
            // exists only in the child. The parent looks for this text below.
            std::fprintf(stderr, "context result %d third %d\n", c->result, c->words[0]);
            return status;
        });
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus its number, so signal 6 is reported as 134 and
    // can't pass as a normal end.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::stringstream ss;
    ss << std::ifstream(logPath).rdbuf();
    run.log = ss.str();
    const size_t context = run.log.rfind("context result ");
    // Without that message, as after a crash, result and thirdWord keep the values that Run starts
    // with.
    if (context != std::string::npos) {
        std::sscanf(run.log.c_str() + context, "context result %d third %d", &run.result,
                    &run.thirdWord);
    }
    fs::remove_all(work);
    return run;
}

Run RunPuzzleExpecting(int number, const Options& options, int result) {
    Run run = RunPuzzle(number, options);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(
        run.Logged("puzzle " + std::to_string(number) + " result " + std::to_string(result)))
        << run.log;
    return run;
}

void ReplaceWorldFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Removing the name first cuts the hard link. Writing in place would change the demo world and
    // every other copy.
    fs::remove(path);
    testfiles::WriteFile(path, bytes);
}

bool RunToLastFrame(int number, const Options& options, int result, RgbaImage* shot) {
    RunPuzzleExpecting(number, options, result);
    // The frames' names follow their order.
    std::string last;
    std::error_code ec;
    // With the error code given, a folder that doesn't exist yields no entries instead of an
    // exception, and the function returns false.
    for (const auto& e : fs::directory_iterator(options.frames, ec)) {
        if (e.path().string() > last) last = e.path().string();
    }
    return !last.empty() && PngRead(last, *shot);
}

void ExpectMissingFileRecordedAndGameGoesOn(int number, const std::string& folder,
                                            const std::string& file, int32_t pixelBits,
                                            PuzzleEntry init, PuzzleEntry close) {
    const std::string world = WorldCopy("nofile");
    fs::remove(PuzzleFile(world, folder, file));
    // In this process: the record of the failing start.
    vl::media::Paths().MapDrive('d', world + "/drives/d");
    DiscSetLetter(1, 'd');
    ErrorReset();
    // This part runs in the test's own process, so the global pixel size is put back for the tests
    // that follow.
    const int32_t bits = g_game.pixelBits;
    g_game.pixelBits = pixelBits;
    puzzletest::ExpectInitRecordsFileOpenFailure(init, close, folder.c_str());
    g_game.pixelBits = bits;
    vl::media::Paths().UnmapAll();
    // The whole game: not solved, and the program ends normally.
    Options options;
    options.world = world;
    RunPuzzleExpecting(number, options, 0);
}

}  // namespace l3run
