// Shared fixture of the core tests: a temporary content tree (installation folder, drive
// folders with disc markers, cursor sprites, TGA stills), a headless backend on a virtual
// clock, and an exit hook that turns every immediate end of the process into an exception.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"
#include "tests/core/TestFiles.h"

struct ExitCalled {
    int code;
};

namespace coretest {

// 640 x 480 TGA file bytes: depth 16 (words as given) or 24 (BGR from the 16-bit colour's
// 8-bit expansion is not needed: 24-bit pictures take bytes from `bgr`).
std::vector<uint8_t> MakeTga16(const std::function<uint16_t(int x, int y)>& pixel,
                               uint8_t idLength = 0, uint16_t width = 640, uint16_t height = 480,
                               uint8_t depth = 16);
std::vector<uint8_t> MakeTga24(const std::function<uint32_t(int x, int y)>& rgb);
// A resource sprite file: 5-5-5 pixels of one colour, key colour, hot spot.
std::vector<uint8_t> MakeResourceSprite(int width, int height, uint16_t colour555, uint16_t key = 0,
                                        int32_t hotX = 0, int32_t hotY = 0);
using testfiles::ReadFile;
using testfiles::WriteFile;

class CoreEnv : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of drive `letter` (created and mapped on first use).
    std::string Drive(char letter);
    // Writes the marker of disc n on the drive, as "VorLanque/Disk<n>.DAT" (mixed case).
    void WriteMarker(char letter, int disc);
    // Writes the eleven cursors into "<drive>/vorlanque/Sprites/Curseurs" (32 x 32 each, or the
    // size given for one number).
    void WriteCursors(char letter, int bigNumber = -1, int bigSize = 48);
    // The disc prompt picture data\CD#n.TGA in the installation folder ("Data/cd#n.tga").
    void WritePromptPicture(int disc);

    // The start-up chain's steps the core modules need (StartCoreModules). 0 or a status.
    int32_t StartCore();
    void StopCore();

    // Loads a script; lines with "@+N" take the frame N presents from now.
    void Script(const std::string& text);

    std::string root_;
    std::string install_;
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    bool started_ = false;
};

}  // namespace coretest
