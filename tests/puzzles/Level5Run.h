// A puzzle module run on its real files for the tests of level 5's puzzles: the module's demo
// files on a temporary disc 1, the headless backend with its virtual clock, the core modules
// and the sound channels started, and a driver that feeds keys and the puzzle's player once a
// frame. Header-only; each test file derives its fixture and names its puzzle.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "levels/PuzzlePlayers.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/HeadlessBackend.h"
#include "media/InputScript.h"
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

namespace l5test {

namespace fs = std::filesystem;

// Thrown by the exit hook that SetUp installs, so a request to exit the program unwinds as an
// exception carrying its code.
struct ExitCalled {
    int code;
};

// What drives a run, once a frame after each present: keys and pointer moves at frames counted
// from the start, an observer, and the puzzle's player.
struct Driver {
    struct Input {
        uint64_t frame;
        std::function<void(vl::media::ScriptContext&)> act;
    };
    std::vector<Input> inputs;
    // Index of the first input not yet given. It only moves forward within a run, so an input acts
    // once, and one queued behind a later frame waits for that frame.
    size_t next = 0;
    uint64_t start = 0;
    int32_t puzzle = 0;
    std::function<void()> observe;
    std::unique_ptr<levels::PuzzlePlayer> player;
};
// The script extension is a plain function without access to the fixture, so what it needs lives
// here; SetUp and TearDown both replace it with an empty driver.
inline Driver g_driver;

inline vl::media::ScriptVerbResult DriveFrame(const std::string& verb,
                                              const std::vector<std::string>&,
                                              vl::media::ScriptContext& ctx) {
    if (verb != "drive") return vl::media::ScriptVerbResult::Unknown;
    // A loop rather than a single test, because several inputs may be due on the same frame. The
    // difference is unsigned, so the start must not lie ahead of the current frame.
    while (g_driver.next < g_driver.inputs.size() &&
           g_driver.inputs[g_driver.next].frame <= ctx.Frame() - g_driver.start) {
        g_driver.inputs[g_driver.next++].act(ctx);
    }
    if (g_driver.observe) g_driver.observe();
    // The inputs and the observer are served from the first scripted frame, but the player acts
    // only while its own puzzle runs. It comes last, so the observer sees the frame before the
    // player's answer to it.
    if (g_driver.player && puzzles::RunningPuzzle() == g_driver.puzzle) g_driver.player->Frame(ctx);
    return vl::media::ScriptVerbResult::Wait;
}

// The files of a puzzle as the demo world makes them, by "<folder>/<file>".
inline std::map<std::string, std::vector<uint8_t>> DemoFiles(int32_t number) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const demo::PuzzleArt& art : demo::DemoPuzzleArt()) {
        if (art.number != number) continue;
        // The names are separated by single spaces: "a.spr b.wav" gives the ends 5 and 11, and the
        // next start, 12, is past the length and ends the loop.
        std::string list = art.files;
        size_t at = 0;
        while (at < list.size()) {
            size_t end = list.find(' ', at);
            if (end == std::string::npos) end = list.size();
            const std::string file = list.substr(at, end - at);
            at = end + 1;
            std::vector<uint8_t> bytes = art.make(file);
            // A file for which the art has no bytes becomes a short tone, so that it still exists
            // on the disc as a playable sound.
            if (bytes.empty()) bytes = demo::WavBytes(demo::Tone(500, 0.05, demo::kDemoSoundRate));
            files[std::string(art.folder) + "/" + file] = bytes;
        }
    }
    return files;
}

class ModuleRun : public ::testing::Test {
  protected:
    explicit ModuleRun(int32_t number) : number_(number) {}

    void SetUp() override {
        // The process id separates test processes running side by side, and the counter separates
        // the tests of one process. A folder left by an earlier process with the same id is
        // cleared before use.
        root_ = (fs::temp_directory_path() /
                 ("vorlanque-l5-" + std::to_string(getpid()) + "-" + std::to_string(++counter_)))
                    .string();
        fs::remove_all(root_);
        disc_ = root_ + "/drives/d/vorlanque";
        fs::create_directories(root_ + "/install");
        fs::create_directories(disc_);
        Write(disc_ + "/disk1.dat", {'x'});
        // The bytes are kept after writing, since ExpectEachMissingFileFails puts removed files
        // back from them.
        files_ = DemoFiles(number_);
        for (const auto& [name, bytes] : files_) Write(disc_ + "/Puzzles/" + name, bytes);
        for (int i = 0; i < 11; ++i) {
            Write(disc_ + "/sprites/Curseurs/" + kCursorFiles[i],
                  testfiles::ResourceSpriteBytes(32, 32, 0x7FFF, 0, 0, 0));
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
        vl::media::SetScriptExtension(DriveFrame, {"drive"});
        // The error record, the disc state and the game state outlive a fixture, so what the
        // previous test left is cleared before the modules start.
        ErrorFreeze(false);
        ErrorReset();
        DiscReset();
        g_game = GameState{};
        g_driver = Driver{};
        g_driver.puzzle = number_;
        ASSERT_EQ(coretest::StartCoreModules(), 0);
        ASSERT_EQ(SoundInit(), 0);
        std::string error;
        ASSERT_TRUE(backend_->LoadScriptText("drive\n", error)) << error;
    }

    void TearDown() override {
        // The inputs and the observer may hold references to locals of the finished test body, so
        // they are dropped before anything else is shut down.
        g_driver = Driver{};
        // Shutdown comes while the backend is still the current one; the hooks and the backend
        // pointer are taken away after it.
        GameShutdown();
        ErrorFreeze(false);
        vl::media::SetScriptExtension(nullptr);
        vl::media::SetExitHook(nullptr);
        vl::media::SetCurrentBackend(nullptr);
        vl::media::Paths().UnmapAll();
        fs::remove_all(root_);
    }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void Replace(const std::string& name, const std::vector<uint8_t>& bytes) {
        Write(disc_ + "/Puzzles/" + name, bytes);
    }
    void Remove(const std::string& name) { fs::remove(disc_ + "/Puzzles/" + name); }

    // Input `frame` frames after now (the run starts next).
    void At(uint64_t frame, std::function<void(vl::media::ScriptContext&)> act) {
        // Each call moves the start to the present frame count, so inputs share one origin only
        // when they are queued with no frame passing between them.
        g_driver.start = backend_->FrameCount();
        g_driver.inputs.push_back({frame, std::move(act)});
    }
    void Key(uint64_t frame, uint8_t code, bool down) {
        At(frame, [code, down](vl::media::ScriptContext& ctx) {
            if (down) {
                ctx.KeyDown(code);
            } else {
                ctx.KeyUp(code);
            }
        });
    }
    // The key stays down for two frames. Taps must not overlap: taps at 5 and 6 queue the frames
    // 5, 7, 6, 8, and the second press then waits until frame 7.
    void Tap(uint64_t frame, uint8_t code) {
        Key(frame, code, true);
        Key(frame + 2, code, false);
    }
    void UsePlayer() { g_driver.player = levels::MakePuzzlePlayer(number_); }

    // Each missing file fails the module with its name; the file back, the player wins again.
    void ExpectEachMissingFileFails(const std::vector<std::string>& names, const char* module) {
        for (const std::string& name : names) {
            Remove(name);
            // A failed run leaves the record frozen, as checked below, so it is thawed and emptied
            // before the next name is tried.
            ErrorFreeze(false);
            ErrorReset();
            // A player is set even though the run must fail: a module that started without the
            // file would then be played instead of waiting for input.
            UsePlayer();
            EXPECT_EQ(RunPuzzle(number_), 0) << name;
            EXPECT_STREQ(ErrorGet().diagnose, "File open Failure.") << name;
            EXPECT_STREQ(ErrorGet().extraInfo, "version 1.01") << name;
            EXPECT_STREQ(ErrorGet().file, module) << name;
            EXPECT_EQ(ErrorGet().frozen, 1) << name;
            EXPECT_EQ(puzzles::RunningPuzzle(), 0);
            // Put back before the next name, so that one file at a time is missing.
            Replace(name, files_.at(name));
        }
        ErrorFreeze(false);
        std::srand(2);  // a run the players are known to win
        UsePlayer();
        EXPECT_EQ(RunPuzzle(number_), 1);
    }

    uint16_t Pixel(int x, int y) const {
        const std::vector<uint16_t>& f = backend_->LastFrame();
        // The frame is stored row by row, 640 pixels to a row: (10, 2) is element 1290. An index
        // past the end, as with an empty frame, reads as 0.
        const size_t i = static_cast<size_t>(y) * 640 + x;
        return i < f.size() ? f[i] : 0;
    }

    int32_t number_;
    std::string root_, disc_;
    std::map<std::string, std::vector<uint8_t>> files_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    static inline int counter_ = 0;
};

}  // namespace l5test
