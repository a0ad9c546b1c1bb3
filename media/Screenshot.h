// Screenshots: PrintScreen (set-1 0xB7, a key the game never reads) writes the frame as it is
// shown into the "Screenshots" folder of the installation folder, named by the local date and
// time: the game's 640 x 480 picture and, when the window shows it at another size, the picture
// at the window's scale too. Each written file is logged at info.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vl::media {

constexpr uint8_t kScreenshotKey = 0xB7;

// Called with every frame presented: writes a screenshot when the key has gone down since the
// previous frame (a held key writes one).
void ScreenshotOnKey(const uint16_t* pixels, int width, int height, int pitchBytes, int pixelBits);

// Writes a screenshot of the frame now. The paths written, the frame's own size first; empty
// when it could not be written (the reason logged as a warning).
std::vector<std::string> WriteScreenshot(const uint16_t* pixels, int width, int height,
                                         int pitchBytes, int pixelBits);

// "2026-12-31_14-46-05" for that local time.
std::string ScreenshotStem(int64_t secondsSinceEpoch);

}  // namespace vl::media
