// The last view the per-frame draw projected, kept with everything it was made of: the
// projection grid, the instruction set and the picture pixels the render read. Standing
// still, a frame is then a check of those pixels and a copy, not a projection; any change to
// them, whoever makes it (a picture loaded, an overlay's next frame, a sprite drawn in), is
// seen by the check itself. A view is kept from the second frame that shows it on.
#pragma once

#include <cstdint>
#include <vector>

#include "panorama/MyWarp.h"

class WarpViewCache {
  public:
    // The current view of `picture` into `screen` (640 x 480, rows `pitch` pixels apart).
    // True when it was copied from the kept view.
    bool Draw(const uint16_t* picture, uint16_t* screen, int32_t pitch);
    // Forgets the kept view and hands its memory back.
    void Clear();

  private:
    struct Run {
        int32_t column, count;
    };
    // Whether the sampled pixels of `picture` are those the kept view was made from.
    bool Unchanged(const uint16_t* picture) const;
    void Keep(const uint16_t* picture, const WarpSampleBounds& bounds);

    // The grid and instruction set of the last frame drawn; the kept view is theirs when valid_.
    bool valid_ = false;
    int simd_ = -1;
    std::vector<uint16_t> view_;
    std::vector<WarpPoint> grid_;
    // The picture pixels the view was made from: rows rowLow_ .. rowHigh_ of each run of
    // columns, row by row.
    int32_t rowLow_ = 0, rowHigh_ = -1;
    std::vector<Run> runs_;
    std::vector<uint16_t> sampled_;
};
