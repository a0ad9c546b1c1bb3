/*
 * Draws the panorama view through a cache of one view. Draw compares the current grid and
 * instruction set with those of the last frame: a change means a plain render to the screen and an
 * invalid cache. The first repeat renders into view_ and has Keep copy the picture pixels that
 * render sampled. Later repeats just copy view_ to the screen, as long as Unchanged finds those
 * pixels the same. The renderer's shared pitch is left at the caller's value on return.
 */
#include "panorama/WarpViewCache.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kViewWidth = 640, kViewHeight = 480;
constexpr size_t kGridPoints = static_cast<size_t>(kWarpGridRows) * kWarpGridCols;

bool SameGrid(const std::vector<WarpPoint>& kept) {
    // The size test comes first: after Clear the list is empty and there is nothing to compare.
    return kept.size() == kGridPoints &&
           std::memcmp(kept.data(), WarpGetGrid(), kGridPoints * sizeof(WarpPoint)) == 0;
}

}  // namespace

bool WarpViewCache::Unchanged(const uint16_t* picture) const {
    // sampled_ is walked in the order Keep filled it, row by row and run by run, so the loops of
    // the two methods must stay alike.
    const uint16_t* kept = sampled_.data();
    for (int32_t row = rowLow_; row <= rowHigh_; ++row) {
        const uint16_t* line = picture + static_cast<size_t>(row) * kWarpWidth;
        for (const Run& run : runs_) {
            const size_t bytes = static_cast<size_t>(run.count) * 2;
            if (std::memcmp(kept, line + run.column, bytes) != 0) return false;
            kept += run.count;
        }
    }
    return true;
}

void WarpViewCache::Keep(const uint16_t* picture, const WarpSampleBounds& bounds) {
    runs_.clear();
    for (int32_t column = 0; column < kWarpWidth;) {
        const auto marked = [&](int32_t c) {
            // One bit per column: column 130 is bit 2 of word 2. Marked columns 3, 4, 5 and 9
            // become the runs {3, 3} and {9, 1}.
            return (bounds.columns[c >> 6] >> (c & 63) & 1) != 0;
        };
        if (!marked(column)) {
            ++column;
            continue;
        }
        const int32_t first = column;
        while (column < kWarpWidth && marked(column)) ++column;
        runs_.push_back({first, column - first});
    }
    rowLow_ = bounds.rowLow;
    rowHigh_ = bounds.rowHigh;
    size_t width = 0;
    for (const Run& run : runs_) width += static_cast<size_t>(run.count);
    const size_t rows = rowHigh_ >= rowLow_ ? static_cast<size_t>(rowHigh_ - rowLow_ + 1) : 0;
    sampled_.resize(rows * width);
    uint16_t* kept = sampled_.data();
    for (int32_t row = rowLow_; row <= rowHigh_; ++row) {
        const uint16_t* line = picture + static_cast<size_t>(row) * kWarpWidth;
        for (const Run& run : runs_) {
            std::memcpy(kept, line + run.column, static_cast<size_t>(run.count) * 2);
            kept += run.count;
        }
    }
    valid_ = true;
}

bool WarpViewCache::Draw(const uint16_t* picture, uint16_t* screen, int32_t pitch) {
    const bool sameView = simd_ == WarpSimdLevel() && SameGrid(grid_);
    const bool copied = sameView && valid_ && Unchanged(picture);
    if (!sameView) {
        // A moving view is only projected: keeping it would cost each frame of a pan more
        // than it could save. The view is kept from the first frame that holds it.
        grid_.assign(WarpGetGrid(), WarpGetGrid() + kGridPoints);
        simd_ = WarpSimdLevel();
        valid_ = false;
        WarpSetPitch(pitch);
        WarpRender(picture, screen);
        return false;
    }
    if (!copied) {
        view_.resize(static_cast<size_t>(kViewWidth) * kViewHeight);
        WarpSampleBounds bounds;
        // view_ has no padding between rows, so it is rendered at its own pitch of 640; the
        // caller's pitch is set again before the copy.
        WarpSetPitch(kViewWidth);
        WarpRenderBounded(picture, view_.data(), &bounds);
        Keep(picture, bounds);
    }
    WarpSetPitch(pitch);
    for (int32_t y = 0; y < kViewHeight; ++y) {
        std::memcpy(screen + static_cast<ptrdiff_t>(y) * pitch,
                    view_.data() + static_cast<size_t>(y) * kViewWidth, kViewWidth * 2);
    }
    return copied;
}

void WarpViewCache::Clear() {
    valid_ = false;
    // clear() would keep the capacity; swapping with an empty vector gives it up.
    std::vector<uint16_t>().swap(view_);
    std::vector<uint16_t>().swap(sampled_);
    grid_.clear();
    simd_ = -1;
    runs_.clear();
}
