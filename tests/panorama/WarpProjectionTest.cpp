// The projection and the renderer on their own: angles, grid, mapping back, panning.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cmath>
#include <vector>

#include "base/GameState.h"
#include "panorama/MyWarp.h"

namespace {

class WarpProjection : public ::testing::Test {
  protected:
    void SetUp() override {
        g_game.panSpeed = 2;
        WarpResetView();
    }
};

TEST_F(WarpProjection, HeadingWrapsOnce) {
    const float twoPi = 2.0f * WarpGetPi();
    WarpSetView(twoPi + 0.1f, 0.0f);
    EXPECT_NEAR(WRP_Alpha, 0.1f, 1e-5);
    WarpSetView(-0.1f, 0.0f);
    EXPECT_NEAR(WRP_Alpha, twoPi - 0.1f, 1e-5);
    // Beyond one turn the value is wrapped only once.
    WarpSetView(2.0f * twoPi + 0.1f, 0.0f);
    EXPECT_NEAR(WRP_Alpha, twoPi + 0.1f, 1e-4);
}

TEST_F(WarpProjection, PitchLimitedToNineTenthsOfFifty) {
    WarpSetView(0.0f, 1.0f);
    EXPECT_NEAR(WRP_Beta, 0.7854f, 1e-4);
    WarpSetView(0.0f, -1.0f);
    EXPECT_NEAR(WRP_Beta, -0.7854f, 1e-4);
    WarpSetView(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(WRP_Beta, 0.5f);
}

TEST_F(WarpProjection, CentreAtZeroAnglesShowsColumnZeroRow383) {
    WarpSetView(0.0f, 0.0f);
    int32_t column = -1, row = -1;
    WarpScreenToPicture(320, 240, &column, &row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 383);
    const WarpPoint centre = WarpGetGrid()[15 * kWarpGridCols + 20];
    EXPECT_EQ(centre.r, 384 << 16);
    // The left edge shows columns just below 2048, the right edge just above 0.
    WarpScreenToPicture(0, 240, &column, &row);
    EXPECT_GT(column, 1800);
    EXPECT_LT(column, 2048);
    WarpScreenToPicture(639, 240, &column, &row);
    EXPECT_GT(column, 0);
    EXPECT_LT(column, 250);
}

TEST_F(WarpProjection, GridPointsMapBackExactly) {
    const float cases[][2] = {{0.0f, 0.0f}, {1.3f, 0.4f}, {5.9f, -0.7f}, {3.1f, 0.78f}};
    for (const auto& angles : cases) {
        WarpSetView(angles[0], angles[1]);
        const WarpPoint* grid = WarpGetGrid();
        for (int j = 0; j < 30; ++j) {
            for (int k = 0; k < 40; ++k) {
                int32_t column = 0, row = 0;
                WarpScreenToPicture(16 * k, 16 * j, &column, &row);
                const WarpPoint p = grid[j * kWarpGridCols + k];
                ASSERT_EQ(column, (p.c >> 16) & 2047) << j << "," << k;
                ASSERT_EQ(row, 767 - (p.r >> 16)) << j << "," << k;
            }
        }
    }
}

TEST_F(WarpProjection, HalvesAreMirrored) {
    WarpSetView(2.0f, 0.3f);
    const WarpPoint* grid = WarpGetGrid();
    for (int j = 0; j < kWarpGridRows; ++j) {
        const WarpPoint* row = &grid[j * kWarpGridCols];
        for (int k = 0; k < 20; ++k) {
            EXPECT_EQ(row[k].r, row[40 - k].r);
            // Equal distances either side of the centre column (within rounding).
            EXPECT_NEAR(row[20].c - row[k].c, row[40 - k].c - row[20].c, 64);
        }
    }
}

TEST_F(WarpProjection, IncreasingHeadingTurnsLeft) {
    int32_t c0 = 0, c1 = 0, r = 0;
    WarpSetView(1.0f, 0.0f);
    WarpScreenToPicture(320, 240, &c0, &r);
    WarpSetView(1.1f, 0.0f);
    WarpScreenToPicture(320, 240, &c1, &r);
    EXPECT_LT(c1, c0);
    // Positive pitch looks down: the centre shows a lower part of the scene (larger row).
    int32_t rowLevel = 0, rowDown = 0;
    WarpSetView(1.0f, 0.0f);
    WarpScreenToPicture(320, 240, &c0, &rowLevel);
    WarpSetView(1.0f, 0.5f);
    WarpScreenToPicture(320, 240, &c0, &rowDown);
    EXPECT_GT(rowDown, rowLevel);
}

TEST_F(WarpProjection, EdgePanningAtSpeedTwo) {
    const float step = 50.0f / 3750.0f;
    float heading = 0, pitch = 0;
    WarpSetView(1.0f, 0.0f);
    WarpPanAt(50, 240);
    EXPECT_NEAR(WRP_Alpha, 1.0f + step, 1e-6);
    WarpGetPanVelocity(&heading, &pitch);
    EXPECT_NEAR(heading, 0.8f * step, 1e-7);
    EXPECT_EQ(pitch, 0.0f);
    for (int i = 0; i < 200; ++i) WarpPanAt(50, 240);
    const float before = WRP_Alpha;
    WarpPanAt(50, 240);
    EXPECT_NEAR(WRP_Alpha - before, 5.0f * step, 1e-5);
}

TEST_F(WarpProjection, PanningEasesOutAndStops) {
    WarpSetView(1.0f, 0.0f);
    WarpPanAt(600, 50);  // right and top margins: turn right, look up
    EXPECT_LT(WRP_Alpha, 1.0f);
    EXPECT_LT(WRP_Beta, 0.0f);
    float heading = 0, pitch = 0;
    for (int i = 0; i < 2000; ++i) WarpPanAt(320, 240);
    WarpGetPanVelocity(&heading, &pitch);
    EXPECT_EQ(heading, 0.0f);
    EXPECT_EQ(pitch, 0.0f);
    // A still pointer in the middle with no motion left changes nothing.
    const float a = WRP_Alpha;
    WarpPanAt(320, 240);
    EXPECT_EQ(WRP_Alpha, a);
}

// Each picture pixel holds its own column in the low 11 bits, so the render can be checked
// against the mapping of screen points.
TEST_F(WarpProjection, RenderAgreesWithScreenToPicture) {
    std::vector<uint16_t> picture(kWarpWidth * kWarpHeight);
    for (int r = 0; r < kWarpHeight; ++r) {
        for (int c = 0; c < kWarpWidth; ++c) {
            picture[r * kWarpWidth + c] = static_cast<uint16_t>(c | ((r & 31) << 11));
        }
    }
    std::vector<uint16_t> screen(640 * 480, 0xFFFF);
    const float cases[][2] = {{0.0f, 0.0f}, {4.0f, 0.6f}, {6.2f, -0.75f}};
    for (const auto& angles : cases) {
        WarpSetView(angles[0], angles[1]);
        WarpRender(picture.data(), screen.data());
        for (int y = 0; y < 480; y += 7) {
            for (int x = 0; x < 640; x += 5) {
                int32_t column = 0, row = 0;
                WarpScreenToPicture(x, y, &column, &row);
                const int got = screen[y * 640 + x] & 2047;
                int diff = std::abs(got - column);
                diff = std::min(diff, 2048 - diff);
                ASSERT_LE(diff, 2) << x << "," << y;
                const int bufferRow = 767 - row;
                const int gotRowBits = screen[y * 640 + x] >> 11;
                int rowDiff = std::abs(gotRowBits - (bufferRow & 31));
                rowDiff = std::min(rowDiff, 32 - rowDiff);
                ASSERT_LE(rowDiff, 2) << x << "," << y;
            }
        }
    }
}

// The vector renders must give exactly the plain render's pixels, at views that sample rows
// near both clamps and across the column wrap, at views so wide that lines are pulled back
// inside the picture, and at a pitch wider than the view.
TEST_F(WarpProjection, EveryInstructionSetRendersTheSamePixels) {
    std::vector<uint16_t> picture(kWarpWidth * kWarpHeight);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    const int top = WarpSimdLevel();
    const float cases[][3] = {{0.0f, 0.0f, 75.137f}, {6.27f, 1.2f, 75.137f},
                              {3.1f, -1.2f, 120.0f}, {1.0f, 0.3f, 20.0f},
                              {0.5f, 0.9f, 179.0f},  {2.0f, -0.9f, -179.0f}};
    WarpSetPitch(656);
    for (const auto& view : cases) {
        WarpSetupProjection(view[2], 50.0f);
        WarpSetView(view[0], view[1]);
        std::vector<uint16_t> plain(656 * 480, 0xBEEF);
        WarpSetSimdLevel(0);
        WarpRender(picture.data(), plain.data());
        for (int level = 1; level <= top; ++level) {
            ASSERT_EQ(WarpSetSimdLevel(level), level);
            std::vector<uint16_t> vector(656 * 480, 0xBEEF);
            WarpRender(picture.data(), vector.data());
            ASSERT_EQ(vector, plain) << "level " << level << " at " << view[0] << "," << view[1];
        }
    }
    WarpSetSimdLevel(top);
}

// The picture lies between unreadable pages: at the widest views, where rows left the picture
// before, no level reads a byte outside it.
TEST_F(WarpProjection, WideViewsReadOnlyInsideThePicture) {
    const size_t guard = 2u << 20;
    const size_t bytes = static_cast<size_t>(kWarpBufferBytes);
    void* area = mmap(nullptr, guard + bytes + guard, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    auto* base = static_cast<uint8_t*>(area);
    ASSERT_EQ(mprotect(base, guard, PROT_NONE), 0);
    ASSERT_EQ(mprotect(base + guard + bytes, guard, PROT_NONE), 0);
    const auto* picture = reinterpret_cast<const uint16_t*>(base + guard);
    std::vector<uint16_t> screen(640 * 480);
    WarpSetPitch(640);
    const int top = WarpSimdLevel();
    for (const float fov : {177.0f, 179.9f, 180.0f, -177.0f, -179.9f}) {
        WarpSetupProjection(fov, 50.0f);
        for (const float pitch : {-0.9f, 0.0f, 0.9f}) {
            WarpSetView(1.0f, pitch);
            for (int level = 0; level <= top; ++level) {
                WarpSetSimdLevel(level);
                WarpRender(picture, screen.data());
            }
        }
    }
    WarpSetSimdLevel(top);
    munmap(area, guard + bytes + guard);
}

TEST_F(WarpProjection, RenderHonoursThePitch) {
    std::vector<uint16_t> picture(kWarpWidth * kWarpHeight, 0x1234);
    std::vector<uint16_t> screen(800 * 480, 0);
    WarpSetPitch(800);
    WarpRender(picture.data(), screen.data());
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(screen[y * 800 + 639], 0x1234);
        ASSERT_EQ(screen[y * 800 + 640], 0);
    }
}

TEST_F(WarpProjection, RowsStayInsideThePictureAtEveryFieldOfView) {
    for (float fov = 20.0f; fov <= 120.0f; fov += 25.0f) {
        WarpSetupProjection(fov, 50.0f);
        WarpSetView(0.5f, 1.0f);
        for (int i = 0; i < kWarpGridRows * kWarpGridCols; ++i) {
            ASSERT_GE(WarpGetGrid()[i].r, 0);
            ASSERT_LT(WarpGetGrid()[i].r, 767 << 16);
        }
    }
}

}  // namespace
