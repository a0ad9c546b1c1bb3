// Puzzle modules run on their real files: a temporary disc 1 on drive d with the cursors and
// the demo world's files of a puzzle, the headless backend with its virtual clock, the modules
// of the start-up chain a puzzle uses (screen, keyboard, mouse, timer, files) and the sound.
// PuzzleDisc is that ground; each test fixture adds its own way of giving input. DrivenRun gives
// it from a table of keys and pointer moves, an observer and the puzzle's own player.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/PuzzlePlayers.h"
#include "media/HeadlessBackend.h"
#include "media/InputScript.h"
#include "scene/PuzzleDispatch.h"

namespace puzzletest {

// The files of puzzle `number` as the demo world makes them, by "<folder>/<file>"; a sound its
// maker leaves empty gets a short tone, as in the demo world.
const std::map<std::string, std::vector<uint8_t>>& DemoFiles(int32_t number);

// The module's init fails with status 3 and the record of a file open failure in `module`'s
// name; its close still succeeds.
void ExpectInitRecordsFileOpenFailure(PuzzleEntry init, PuzzleEntry close, const char* module);

// The error record a run leaves when a file of `module` failed to open: frozen, so that the
// game goes on.
void ExpectFrozenFileOpenFailure(const char* module);

class PuzzleDisc : public ::testing::Test {
  protected:
    struct Cursors {
        int size = 32;
        uint16_t colour = 0x7FFF;
    };
    PuzzleDisc() = default;
    explicit PuzzleDisc(Cursors cursors) : cursors_(cursors) {}

    // The disc and the backend; the modules start with StartModules.
    void SetUp() override;
    void TearDown() override;

    // Starts the core modules and the sound; false when one failed.
    bool StartModules();
    // Host folder of a module's files ("<disc>/Puzzles/<folder>").
    std::string Folder(const std::string& folder) const;
    // Host path of a file of a module's folder ("pouss2", "Puzzle6").
    std::string PuzzleFile(const std::string& folder, const std::string& file) const;
    // Writes every file of puzzle `number`'s demo content.
    void WriteDemoFiles(int32_t number);
    // Writes every file of one module folder's demo content but `skip`.
    void WriteDemoFolder(const std::string& folder, const std::string& skip = "");
    // The pixel at (x, y) of the last frame presented (0 before any).
    uint16_t Pixel(int x, int y) const;

    std::string root_;
    std::string disc_;  // host folder of "d:\vorlanque"
    std::unique_ptr<vl::media::HeadlessBackend> backend_;

  private:
    Cursors cursors_;
    bool started_ = false;
};

// What drives a DrivenRun, once a frame after each present: inputs at frames counted from the
// start, an observer, and the puzzle's player while its puzzle runs.
struct Driver {
    struct Input {
        uint64_t frame;
        std::function<void(vl::media::ScriptContext&)> act;
    };
    std::vector<Input> inputs;
    size_t next = 0;
    uint64_t start = 0;
    int32_t puzzle = 0;
    std::function<void()> observe;
    std::unique_ptr<levels::PuzzlePlayer> player;
};
extern Driver g_driver;

// The demo files of puzzle `number` on the disc, the modules started and the driver's script
// loaded.
class DrivenRun : public PuzzleDisc {
  protected:
    explicit DrivenRun(int32_t number) : number_(number) {}

    void SetUp() override;
    void TearDown() override;

    void Replace(const std::string& name, const std::vector<uint8_t>& bytes);
    void Remove(const std::string& name);

    // Input `frame` frames after now (the run starts next).
    void At(uint64_t frame, std::function<void(vl::media::ScriptContext&)> act);
    void Key(uint64_t frame, uint8_t code, bool down);
    void Tap(uint64_t frame, uint8_t code);
    void UsePlayer();

    // Each missing file ("<folder>/<file>") fails the module with its name, a frozen record and
    // no result; the file is put back after each.
    void ExpectEachMissingFileFails(const std::vector<std::string>& names, const char* module);
    // On a run the players are known to win, the player wins.
    void ExpectPlayerWins();

    int32_t number_;
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace puzzletest
