// Shared fixture of the interface tests: a temporary installation folder and disc 1 on drive d
// with every sprite the objects, interface, cursors and fonts load, a headless backend on a
// virtual clock, and an exit hook that turns an immediate end of the process into an exception.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"
#include "tests/core/TestFiles.h"

struct ResourceSprite;

namespace uitest {

struct ExitCalled {
    int code;
};

// A resource sprite file: 5-5-5 pixels of one colour, key colour 0, hot spot.
std::vector<uint8_t> SpriteFile(int width, int height, uint16_t colour555, int32_t hotX = 0,
                                int32_t hotY = 0);
// A resource sprite record with its pixels, of one colour, owned by the object.
class TestSprite {
  public:
    TestSprite(int width, int height, uint16_t colour, int32_t hotX = 0, int32_t hotY = 0);
    ResourceSprite* get() { return reinterpret_cast<ResourceSprite*>(storage_.data()); }

  private:
    std::vector<uint64_t> storage_;
};
using testfiles::ReadFile;
using testfiles::WriteFile;

// A 640 x 480 16-bit TGA still of one colour.
std::vector<uint8_t> StillPicture(uint16_t colour);
// A scene of the tests: a still picture named "tscene" that no level script has.
void* TestScene(int32_t message);

class Env : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The content of disc 1 (cursors, objects, interface, fonts, credits) and a music file.
    void WriteContent();
    // The start-up chain and the fonts, then the test scene entered; 0 or a status.
    int32_t StartGame();
    void StopGame();
    // Only the modules the save and music tests need: error record, files, sound, timer.
    void StartFiles();

    void Script(const std::string& text);
    // Runs frames until pred holds (true) or `limit` frames have gone (false).
    bool FramesUntil(const std::function<bool()>& pred, int limit = 400);
    // The pointer position that puts the current cursor's hot spot on (x, y).
    void PointerFor(int32_t x, int32_t y, int32_t* px, int32_t* py);
    // A script line that moves the hot spot of the current cursor onto (x, y).
    std::string MouseTo(int32_t x, int32_t y);
    // The pixel of the last presented frame.
    uint16_t Pixel(int x, int y) const;

    std::string root_;
    std::string install_;
    std::string disc_;  // host folder of "d:\vorlanque"
    std::unique_ptr<vl::media::HeadlessBackend> backend_;
    bool gameStarted_ = false;
    bool filesStarted_ = false;
};

}  // namespace uitest
