// The pixels a render reads, which the kept view of a standing-still frame is checked against.
#include <gtest/gtest.h>

#include <vector>

#include "base/GameState.h"
#include "panorama/MyWarp.h"
#include "panorama/WarpViewCache.h"

namespace {

std::vector<uint16_t> Picture() {
    std::vector<uint16_t> p(kWarpWidth * kWarpHeight);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 2654435761u >> 9);
    return p;
}

// Rows form one inclusive range, while columns are a bit set of 64-bit words shared by all those
// rows. Column 130 is bit 2 of word 2.
bool Marked(const WarpSampleBounds& b, int32_t row, int32_t column) {
    return row >= b.rowLow && row <= b.rowHigh && (b.columns[column >> 6] >> (column & 63) & 1);
}

size_t MarkedColumns(const WarpSampleBounds& b) {
    // Counting along rowLow is enough, since the column set is the same for every row in the
    // range.
    size_t n = 0;
    for (int32_t c = 0; c < kWarpWidth; ++c) n += Marked(b, b.rowLow, c);
    return n;
}

struct View {
    float alpha, beta, fov;
};
// Across the seam, pitched to both limits, zoomed in as the zoom does, and wider than the game
// ever looks (its lines then need pulling inside the rows).
constexpr View kViews[] = {{0.0f, 0.0f, 75.137f}, {3.0f, 0.78f, 75.137f}, {5.9f, -0.78f, 75.137f},
                           {6.2f, 0.3f, 70.137f}, {1.0f, -0.2f, 40.0f},   {4.0f, 0.7f, 120.0f},
                           {0.01f, -0.6f, 100.0f}};

class WarpSamples : public ::testing::Test {
  protected:
    void SetUp() override { WarpResetView(); }
    void TearDown() override {
        WarpSetSimdLevel(top_);
        WarpResetView();
    }
    // Asking for a level above the highest yields the highest one available, which becomes the
    // upper end of the level loop. TearDown restores it because the level is global.
    const int top_ = WarpSetSimdLevel(9);
};

TEST_F(WarpSamples, NoPixelOutsideTheBoundsChangesTheView) {
    const std::vector<uint16_t> picture = Picture();
    for (const View& view : kViews) {
        WarpSetupProjection(view.fov, 50.0f);
        WarpSetView(view.alpha, view.beta);
        for (int level = 0; level <= top_; ++level) {
            ASSERT_EQ(WarpSetSimdLevel(level), level);
            std::vector<uint16_t> drawn(640 * 480), again(640 * 480);
            WarpSampleBounds bounds;
            WarpRenderBounded(picture.data(), drawn.data(), &bounds);
            std::vector<uint16_t> other = picture;
            for (int32_t row = 0; row < kWarpHeight; ++row) {
                for (int32_t column = 0; column < kWarpWidth; ++column) {
                    uint16_t& p = other[static_cast<size_t>(row) * kWarpWidth + column];
                    // A pixel never equals its complement, so an unmarked pixel that reached the
                    // screen would make the second render differ. Marked pixels keep their values.
                    if (!Marked(bounds, row, column)) p = static_cast<uint16_t>(~p);
                }
            }
            WarpRender(other.data(), again.data());
            ASSERT_EQ(drawn, again)
                << view.alpha << " " << view.beta << " " << view.fov << " level " << level;
        }
    }
}

TEST_F(WarpSamples, TheGamesViewReadsAFractionOfThePicture) {
    const std::vector<uint16_t> picture = Picture();
    std::vector<uint16_t> screen(640 * 480);
    // Only views at or near the game's own field of view; the wide ones may need far more of the
    // picture.
    for (const View& view : {kViews[0], kViews[1], kViews[3]}) {
        WarpSetupProjection(view.fov, 50.0f);
        WarpSetView(view.alpha, view.beta);
        WarpSampleBounds bounds;
        WarpRenderBounded(picture.data(), screen.data(), &bounds);
        // The row range is inclusive, hence the + 1.
        const size_t area =
            MarkedColumns(bounds) * static_cast<size_t>(bounds.rowHigh - bounds.rowLow + 1);
        EXPECT_LT(area, picture.size() / 4) << view.alpha << " " << view.beta;
        // The upper limit is a quarter of the picture, 393216 pixels. This lower one, 76800, keeps
        // empty or far too small bounds from passing.
        EXPECT_GT(area, 640u * 480u / 4);
    }
}

}  // namespace
