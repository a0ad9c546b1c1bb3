// Scaling the game's 16-bit frame into a 32-bit target (a window surface), nearest-neighbour,
// for displays without an accelerated renderer: one table look-up a source pixel, each scaled
// row converted once and copied for the rows that repeat it.
#pragma once

#include <cstdint>
#include <vector>

namespace vl::media {

class FrameScaler {
  public:
    // The target's layout: where red, green and blue's 8 bits lie in its 32-bit pixel.
    void SetTargetLayout(int redShift, int greenShift, int blueShift);
    // Draws the frame (pixelBits 16 = 5-6-5, 15 = 5-5-5) into the rectangle (x, y, w, h) of
    // the target (rows of targetPitch pixels); parts of the rectangle outside the target's
    // width and height are left out.
    void Draw(const uint16_t* frame, int width, int height, int pitchBytes, int pixelBits,
              uint32_t* target, int targetWidth, int targetHeight, int targetPitch, int x, int y,
              int w, int h);

  private:
    void BuildTable(int pixelBits);

    int shifts_[3] = {16, 8, 0};
    int tableBits_ = 0;
    std::vector<uint32_t> table_;  // 65536 entries: a 16-bit pixel's 32-bit form
    std::vector<int> columns_;     // the source column of each target column
};

}  // namespace vl::media
