// Shared fixture of the arcade tests: a temporary disc on drive d with the game's folder
// "Puzzles\kong" filled from the demo art, a headless backend on a virtual clock and the error
// record's reporter, so that the engine's failure boxes are seen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"

namespace arcadetest {

class Env : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file of the game's folder.
    std::string KongPath(const std::string& file) const;
    void WriteKong(const std::string& file, const std::vector<uint8_t>& bytes) const;
    // Every picture and sound of the demo art into the game's folder.
    void WriteDemoArt() const;
    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() const;

    std::string root_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
};

}  // namespace arcadetest
