// Runs the sliding tiles and the four locks on the ground PuzzleDisc gives (their demo content
// written by each test), with a hook called after every present of a run to give input and watch
// the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "media/InputScript.h"
#include "tests/puzzles/PuzzleRun.h"

namespace puzzletest {

class ModuleRun : public PuzzleDisc {
  public:
    using FrameHook = std::function<void(vl::media::ScriptContext&, uint64_t frame)>;

  protected:
    ModuleRun() : PuzzleDisc(Cursors{16, 0x7FFF}) {}
    void SetUp() override;
    void TearDown() override;

    // The dispatcher's run of the puzzle, `onFrame` (input, frame number since the run began)
    // called after each present; its result.
    int32_t Run(int32_t number, FrameHook onFrame);
    // A run played by the puzzle's own player.
    int32_t RunPlayer(int32_t number);
};

}  // namespace puzzletest
