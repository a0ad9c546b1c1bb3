// Runs the stall and memory modules on the ground PuzzleDisc gives, with an input script. The
// script verb "play N" hands every frame to the test's observer and to the puzzle's own player,
// "watch N" to the observer only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/puzzles/PuzzleRun.h"

namespace stallmemo {

class ModuleRun : public puzzletest::PuzzleDisc {
  protected:
    ModuleRun() : PuzzleDisc(Cursors{16, 0x7FFF}) {}
    void SetUp() override;
    void TearDown() override;

    // Writes every file of the module's folder as the demo world makes them and starts the
    // modules a puzzle needs; false when they did not start.
    bool Start(const std::string& folder);
    // The host path of a file of the module's folder.
    std::string FilePath(const std::string& file) const;
    // The script of the next run.
    void Script(const std::string& text);

  public:
    // Called after each present while a module runs.
    std::function<void()> observe;

  protected:
    std::string folder_;
};

// A multi-frame sprite file of `frames` flat frames of 8 x 8.
std::vector<uint8_t> FlatSprite(int frames);

}  // namespace stallmemo
