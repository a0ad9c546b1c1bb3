/*
 * Builds a throwaway disc for each test and plays puzzles on it without a screen or a person. The
 * disc's set-up writes the files, installs the headless backend and clears the global state; then
 * the modules start. A driven run also loads a one-line script whose verb the backend calls each
 * frame, and that call plays the inputs, observer and player held in the shared driver. Tests fill
 * the driver before RunPuzzle and read the results after it. Tear-down empties the driver, shuts
 * the modules down and then lets the backend go.
 */
#include "tests/puzzles/PuzzleRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyMouse.h"
#include "puzzles/PuzzleModule.h"
#include "scene/PuzzleDispatch.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "tests/core/CoreChain.h"
#include "tests/core/TestFiles.h"
#include "tools/DemoPuzzles.h"
#include "tools/DemoWorldArt.h"

namespace fs = std::filesystem;

namespace puzzletest {

namespace {

// Thrown by the exit hook with the exit code, so that an exit asked for by the code under test
// surfaces as an exception in that test instead of ending the process.
struct ExitCalled {
    int code;
};

// The extension is not looked at: whatever file the maker returns empty is filled with the tone.
std::vector<uint8_t> DemoFile(const demo::PuzzleArt& art, const std::string& file) {
    std::vector<uint8_t> bytes = art.make(file);
    if (bytes.empty()) bytes = demo::WavBytes(demo::Tone(500, 0.05, demo::kDemoSoundRate));
    return bytes;
}

// The art lists its files in one string parted by white space, so a name cannot contain a space.
std::vector<std::string> FileNames(const demo::PuzzleArt& art) {
    std::vector<std::string> names;
    std::istringstream list(art.files);
    std::string name;
    while (list >> name) names.push_back(name);
    return names;
}

// Waiting keeps the script on its one line, so the verb comes round again on the next frame.
// Inputs are taken strictly in list order: one with a late frame holds back those after it, so
// tests must add them in rising order.
vl::media::ScriptVerbResult DriveFrame(const std::string& verb, const std::vector<std::string>&,
                                       vl::media::ScriptContext& ctx) {
    if (verb != "drive") return vl::media::ScriptVerbResult::Unknown;
    while (g_driver.next < g_driver.inputs.size() &&
           g_driver.inputs[g_driver.next].frame <= ctx.Frame() - g_driver.start) {
        g_driver.inputs[g_driver.next++].act(ctx);
    }
    // The observer goes before the player and so sees the frame before the player reacts to it.
    // The player is held back until its own puzzle is the running one.
    if (g_driver.observe) g_driver.observe();
    if (g_driver.player && puzzles::RunningPuzzle() == g_driver.puzzle) g_driver.player->Frame(ctx);
    return vl::media::ScriptVerbResult::Wait;
}

}  // namespace

const std::map<std::string, std::vector<uint8_t>>& DemoFiles(int32_t number) {
    // Made once a process: the makers draw and encode.
    static std::map<int32_t, std::map<std::string, std::vector<uint8_t>>> made;
    auto it = made.find(number);
    if (it != made.end()) return it->second;
    // The entry is made before the search, so a number without art is kept as an empty set. Map
    // entries do not move when others are added, so references handed out earlier stay valid.
    std::map<std::string, std::vector<uint8_t>>& files = made[number];
    for (const demo::PuzzleArt& art : demo::DemoPuzzleArt()) {
        // The search goes on after a match, since one puzzle number may have files in more than
        // one folder.
        if (art.number != number) continue;
        for (const std::string& file : FileNames(art)) {
            files[std::string(art.folder) + "/" + file] = DemoFile(art, file);
        }
    }
    return files;
}

void ExpectInitRecordsFileOpenFailure(PuzzleEntry init, PuzzleEntry close, const char* module) {
    PuzzleContext ctx{};
    EXPECT_EQ(init(&ctx), 3);
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
    EXPECT_STREQ(ErrorGet().file, module);
    EXPECT_EQ(close(&ctx), 0);
}

void ExpectFrozenFileOpenFailure(const char* module) {
    EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.");
    EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01");
    EXPECT_STREQ(ErrorGet().file, module);
    EXPECT_EQ(ErrorGet().frozen, 1);
}

void PuzzleDisc::SetUp() {
    static int counter = 0;
    // The process id and the counter give each test its own folder; removing it first clears what
    // an earlier process with the same id may have left.
    root_ = (fs::temp_directory_path() /
             ("vorlanque-puzzle-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                .string();
    fs::remove_all(root_);
    disc_ = root_ + "/drives/d/vorlanque";
    fs::create_directories(root_ + "/install");
    testfiles::WriteFile(disc_ + "/disk1.dat", {'x'});
    for (int i = 0; i < 11; ++i) {
        testfiles::WriteFile(
            disc_ + "/sprites/Curseurs/" + kCursorFiles[i],
            testfiles::ResourceSpriteBytes(cursors_.size, cursors_.size, cursors_.colour, 0, 0, 0));
    }
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend_.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', root_ + "/drives/d");
    vl::media::Paths().SetInstallFolder(root_ + "/install");
    vl::media::SetExitHook([](int code) { throw ExitCalled{code}; });
    // The error record, the disc state and the game state are global and would otherwise carry
    // over from the previous test.
    ErrorFreeze(false);
    ErrorReset();
    DiscReset();
    g_game = GameState{};
    // Set after the assignment above, which would wipe it.
    g_game.instance = &g_game;
}

void PuzzleDisc::TearDown() {
    // The modules are shut down while the backend and the drive mapping are still in place.
    if (started_) GameShutdown();
    ErrorFreeze(false);
    vl::media::SetScriptExtension(nullptr);
    vl::media::SetExitHook(nullptr);
    // The current backend is unset before the object goes, so the pointer is not left dangling.
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    backend_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

bool PuzzleDisc::StartModules() {
    // Set before the start is tried, so that tear-down also cleans up after a start that failed
    // halfway.
    started_ = true;
    return coretest::StartCoreModules() == 0 && SoundInit() == 0;
}

std::string PuzzleDisc::Folder(const std::string& folder) const {
    return disc_ + "/Puzzles/" + folder;
}

std::string PuzzleDisc::PuzzleFile(const std::string& folder, const std::string& file) const {
    return Folder(folder) + "/" + file;
}

void PuzzleDisc::WriteDemoFiles(int32_t number) {
    for (const auto& [name, bytes] : DemoFiles(number)) {
        testfiles::WriteFile(disc_ + "/Puzzles/" + name, bytes);
    }
}

void PuzzleDisc::WriteDemoFolder(const std::string& folder, const std::string& skip) {
    const demo::PuzzleArt* art = demo::DemoPuzzleArtFor(folder);
    // A failed assertion leaves this function alone; the calling test goes on.
    ASSERT_NE(art, nullptr) << folder;
    for (const std::string& file : FileNames(*art)) {
        if (file != skip) testfiles::WriteFile(PuzzleFile(folder, file), DemoFile(*art, file));
    }
}

uint16_t PuzzleDisc::Pixel(int x, int y) const {
    const std::vector<uint16_t>& f = backend_->LastFrame();
    // The frame is stored row by row, 640 pixels each: (5, 2) is index 1285. The test below guards
    // the end of the frame and not the row, so x must stay within 0 to 639.
    const size_t i = static_cast<size_t>(y) * 640 + x;
    return i < f.size() ? f[i] : 0;
}

// The frame callback is a plain function and reaches the running test through this object alone.
Driver g_driver;

void DrivenRun::SetUp() {
    PuzzleDisc::SetUp();
    // A copy of the untouched bytes, from which a removed file is later put back.
    files_ = DemoFiles(number_);
    WriteDemoFiles(number_);
    // The verb is registered before the script that uses it is loaded, and the script comes last,
    // so the driver plays no part in the start of the modules.
    vl::media::SetScriptExtension(DriveFrame, {"drive"});
    g_driver = Driver{};
    g_driver.puzzle = number_;
    ASSERT_TRUE(StartModules());
    std::string error;
    ASSERT_TRUE(backend_->LoadScriptText("drive\n", error)) << error;
}

void DrivenRun::TearDown() {
    // Emptied before the modules shut down: the observer and the inputs may refer to local
    // variables of the test body, which are gone by now.
    g_driver = Driver{};
    PuzzleDisc::TearDown();
}

void DrivenRun::Replace(const std::string& name, const std::vector<uint8_t>& bytes) {
    testfiles::WriteFile(disc_ + "/Puzzles/" + name, bytes);
}

void DrivenRun::Remove(const std::string& name) {
    fs::remove(disc_ + "/Puzzles/" + name);
}

void DrivenRun::At(uint64_t frame, std::function<void(vl::media::ScriptContext&)> act) {
    // Each call moves the start to the present frame for the whole list. Calls made before one run
    // share the same start; a call after a run counts from there, and inputs already played are
    // not repeated.
    g_driver.start = backend_->FrameCount();
    g_driver.inputs.push_back({frame, std::move(act)});
}

void DrivenRun::Key(uint64_t frame, uint8_t code, bool down) {
    // Captured by value, as the action runs long after this call has returned.
    At(frame, [code, down](vl::media::ScriptContext& ctx) {
        if (down) {
            ctx.KeyDown(code);
        } else {
            ctx.KeyUp(code);
        }
    });
}

void DrivenRun::Tap(uint64_t frame, uint8_t code) {
    Key(frame, code, true);
    // Two frames later, so that the key is seen held: a tap at 14 is released at 16.
    Key(frame + 2, code, false);
}

void DrivenRun::UsePlayer() {
    g_driver.player = levels::MakePuzzlePlayer(number_);
}

void DrivenRun::ExpectEachMissingFileFails(const std::vector<std::string>& names,
                                           const char* module) {
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Remove(name);
        // The previous round leaves its record frozen, so it is released and cleared to show that
        // the coming failure makes its own.
        ErrorFreeze(false);
        ErrorReset();
        UsePlayer();
        EXPECT_EQ(RunPuzzle(number_), 0);
        ExpectFrozenFileOpenFailure(module);
        EXPECT_EQ(puzzles::RunningPuzzle(), 0);
        // The name must be one of the puzzle's demo files, or the lookup throws.
        Replace(name, files_.at(name));
    }
}

void DrivenRun::ExpectPlayerWins() {
    ErrorFreeze(false);
    std::srand(2);  // a run the players are known to win
    UsePlayer();
    EXPECT_EQ(RunPuzzle(number_), 1);
}

}  // namespace puzzletest
