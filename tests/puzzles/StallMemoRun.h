// Runs the stall and memory modules for real: a temporary disc 1 with the cursors and the
// module's demo files, the core modules and the sound on the headless backend with its virtual
// clock, and an input script. The script verb "play N" hands every frame to the test's observer
// and to the puzzle's own player, "watch N" to the observer only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"

namespace stallmemo {

class ModuleRun : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes every file of the module's folder as the demo world makes it and starts the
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
    std::string root_;
    std::string folder_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    bool started_ = false;
};

// A multi-frame sprite file of `frames` flat frames of 8 x 8.
std::vector<uint8_t> FlatSprite(int frames);

}  // namespace stallmemo
