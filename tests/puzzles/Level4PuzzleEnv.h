// Fixture of the armour and bowling tests: the ground PuzzleDisc gives (the module's demo files
// written by each test), the modules started, and a run of a puzzle through the dispatcher or
// through the module's own entry points with input from a function called once a frame while the
// puzzle runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "media/InputScript.h"
#include "puzzles/Puzzles.h"
#include "tests/puzzles/PuzzleRun.h"

namespace l4test {

using PlayFn = std::function<void(vl::media::ScriptContext&)>;

class Level4PuzzleEnv : public puzzletest::PuzzleDisc {
  protected:
    Level4PuzzleEnv() : PuzzleDisc(Cursors{32, 0x0400}) {}
    void SetUp() override;
    void TearDown() override;

    // Runs the puzzle through the dispatcher; `play` gets each frame while it runs.
    int32_t Run(int32_t number, PlayFn play);
    // Runs the module's own entry points (init, run, close) with `play` as input; the context
    // as run left it (init's status in words[0] when it failed).
    PuzzleContext RunModule(const PuzzleModule& module, int32_t number, PlayFn play);
    // The time of the virtual clock, in milliseconds.
    uint32_t Now() const;
};

}  // namespace l4test
