// Frames of 16-bit pixels (5-6-5 or 5-5-5) written as 8-bit RGB PNG files: the headless
// backend's frame files and the screenshots share this one writer.
#pragma once

#include <cstdint>
#include <string>

namespace vl::media {

struct FramePngOptions {
    // The picture's size in the file; the frame is scaled to it by nearest neighbour, as the
    // window shows it. 0: the frame's own size.
    int outWidth = 0;
    int outHeight = 0;
    int compression = 1;  // zlib level 0 to 9
};

// False (with the reason in *error when given) when the file cannot be written.
bool WriteFramePng(const std::string& path, const uint16_t* pixels, int width, int height,
                   int pitchBytes, int pixelBits, const FramePngOptions& options = {},
                   std::string* error = nullptr);

// One pixel as 8-bit red, green and blue (5 or 6 bits widened by repeating their top bits).
void FramePixelToRgb(uint16_t pixel, int pixelBits, uint8_t rgb[3]);

}  // namespace vl::media
