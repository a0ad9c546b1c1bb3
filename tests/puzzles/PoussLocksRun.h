// Runs the sliding tiles and the four locks on their real modules: a temporary disc 1 on drive d
// with the cursors and the modules' demo content, the modules of the start-up chain the puzzles
// use (screen, keyboard, mouse, timer, files, sound) on a headless backend with a virtual clock,
// and a hook called after every present of a run to give input and watch the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/HeadlessBackend.h"
#include "media/InputScript.h"

namespace puzzletest {

class ModuleRun : public ::testing::Test {
  public:
    using FrameHook = std::function<void(vl::media::ScriptContext&, uint64_t frame)>;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file of a module's folder ("pouss2", "Puzzle6").
    std::string ModuleFile(const std::string& folder, const std::string& file) const;
    // Writes every file of puzzle `number`'s demo content.
    void WriteDemoContent(int32_t number);

    // The dispatcher's run of the puzzle, `onFrame` (input, frame number since the run began)
    // called after each present; its result.
    int32_t Run(int32_t number, FrameHook onFrame);
    // A run played by the puzzle's own player.
    int32_t RunPlayer(int32_t number);

    // The pixel at (x, y) of the last frame presented.
    uint16_t Pixel(int x, int y) const;

    std::string root_;
    std::string disc_;  // host folder of "d:\vorlanque"
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
};

}  // namespace puzzletest
