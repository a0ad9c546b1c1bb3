// Fixture of the armour and bowling tests: disc 1 on drive d with the cursors and the demo
// content of the module under test, a headless backend on a virtual clock, the core modules and
// sound started, and a run of a puzzle through the dispatcher with input from a function called
// once a frame while the puzzle runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"
#include "media/InputScript.h"
#include "puzzles/Puzzles.h"

namespace l4test {

using PlayFn = std::function<void(vl::media::ScriptContext&)>;

class Level4PuzzleEnv : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of the module's files ("<disc>/Puzzles/<folder>").
    std::string Folder(const std::string& folder) const;
    // Writes every file of the module's demo content, but `skip`.
    void WriteDemo(const std::string& folder, const std::string& skip = "");
    // Runs the puzzle through the dispatcher; `play` gets each frame while it runs.
    int32_t Run(int32_t number, PlayFn play);
    // Runs the module's own entry points (init, run, close) with `play` as input; the context
    // as run left it (init's status in words[0] when it failed).
    PuzzleContext RunModule(const PuzzleModule& module, int32_t number, PlayFn play);
    // The time of the virtual clock, in milliseconds.
    uint32_t Now() const;
    uint16_t Pixel(int x, int y) const;

    std::string root_;
    std::string disc_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
};

}  // namespace l4test
