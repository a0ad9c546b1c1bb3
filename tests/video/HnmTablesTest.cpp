// The decoder's fixed tables, quantisation, colour limits and transform.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "video/HnmDecoder.h"
#include "video/HnmTables.h"

namespace {

// Checks the decoder's constant data and arithmetic against independent statements of the same
// rules: motion vector tables, quantiser steps, pixel packing, the inverse transform and the block
// colour conversion. Tables are compared at row starts and ends, while the transform and colour
// code are fed pseudo-random blocks at the available SIMD levels and compared with plain code.
// HnmDecoderInit selects the pixel depth for the whole process, so tests that switch to 15 bits
// return to 16 at the end.
struct Expect {
    int index, dy, dx;
};

void CheckEntries(const HnmVector* table, std::initializer_list<Expect> list) {
    for (const Expect& e : list) {
        EXPECT_EQ(table[e.index].dy, e.dy) << "entry " << e.index;
        EXPECT_EQ(table[e.index].dx, e.dx) << "entry " << e.index;
    }
}

TEST(HnmTables, Spiral) {
    HnmDecoderInit(16);
    const HnmVector* s = HnmSpiralTable();
    CheckEntries(s, {{0, 0, 1}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4095, 32, 32}, {4094, 32, 31}});
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 4096; ++i) {
        EXPECT_GE(s[i].dy, -31);
        EXPECT_LE(s[i].dy, 32);
        EXPECT_GE(s[i].dx, -31);
        EXPECT_LE(s[i].dx, 32);
        seen.insert({s[i].dy, s[i].dx});
    }
    // Both components lie in -31..32, which is 64 values each. 4096 different pairs therefore mean
    // that each possible vector occurs exactly once.
    EXPECT_EQ(seen.size(), 4096u);
}

TEST(HnmTables, NearLocalPanorama) {
    HnmDecoderInit(16);
    // Rows of 64 run downwards in both components: entry i is (31 - i / 64, 31 - i % 64), so entry
    // 64 starts the row dy = 30.
    CheckEntries(HnmNearTable(), {{0, 31, 31}, {63, 31, -32}, {64, 30, 31}, {4095, -32, -32}});
    // Here a row has 128 entries: entry i is (6 - i / 128, 63 - i % 128). Entry 4095 gives 6 - 31
    // = -25 and 63 - 127 = -64.
    CheckEntries(HnmLocalTable(), {{0, 6, 63}, {127, 6, -64}, {128, 5, 63}, {4095, -25, -64}});
    // The first 96 entries are eight rows of 12, dy 6 to -1. The other 416 are thirteen rows of
    // 32, dy -2 to -15 without -8, with dx running from 19 to -12.
    CheckEntries(HnmPanoramaTable(), {{0, 6, -2},
                                      {11, 6, -13},
                                      {12, 5, -2},
                                      {95, -1, -13},
                                      {96, -2, 19},
                                      {127, -2, -12},
                                      {96 + 32 * 5, -7, 19},
                                      {96 + 32 * 6, -9, 19},  // no row -8
                                      {511, -15, -12}});
}

TEST(HnmTables, AanScaleIsRoundedProduct) {
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            auto s = [](int k) { return k == 0 ? 1.0 : std::sqrt(2.0) * std::cos(k * M_PI / 16); };
            // For u = 0, v = 1 the product is 16384 x 1.38704, which rounds to 22725.
            EXPECT_EQ(kHnmAanScale[8 * u + v], std::lround(16384 * s(u) * s(v)));
        }
    EXPECT_EQ(kHnmAanScale[0], 16384);
    EXPECT_EQ(kHnmAanScale[1], 22725);
}

TEST(HnmTables, QuantisationAtFiftyAndHundred) {
    int32_t luma[64], chroma[64];
    HnmBuildQuant(50, luma, chroma);  // the Annex K tables themselves, floor 8, times A
    for (int k = 0; k < 64; ++k) {
        // The built steps are in zigzag order, the source tables in natural order, so k has to be
        // translated before they can be compared.
        const int n = kHnmZigZag[k];
        EXPECT_EQ(luma[k], (std::max<int>(kHnmLumaQuant[n], 8) * kHnmAanScale[n]) >> 13);
        EXPECT_EQ(chroma[k], (std::max<int>(kHnmChromaQuant[n], 8) * kHnmAanScale[n]) >> 13);
    }
    EXPECT_EQ(luma[0], 32);
    EXPECT_EQ(luma[1], 30);             // 11 x 22725 >> 13
    EXPECT_EQ(chroma[0], 34);           // 17 x 16384 >> 13
    HnmBuildQuant(-100, luma, chroma);  // scale 0: every step at the floor of 8
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(luma[k], (8 * kHnmAanScale[kHnmZigZag[k]]) >> 13);
        EXPECT_EQ(chroma[k], luma[k]);
    }
    EXPECT_EQ(luma[0], 16);
    HnmBuildQuant(1, luma, chroma);  // scale 5000: every step at the ceiling of 255
    // This is 510, so a step does not fit in a byte even though the table value was capped at 255.
    EXPECT_EQ(luma[0], (255 * 16384) >> 13);
}

TEST(HnmTables, ColourLimits) {
    HnmDecoderInit(16);
    EXPECT_EQ(HnmColourPixel(63, 63, 63), 0xF800 | (62 << 5) | 31);  // green stops at 62
    EXPECT_EQ(HnmColourPixel(1000, 62, 1000), 0xF800 | (62 << 5) | 31);
    EXPECT_EQ(HnmColourPixel(-1, -5, -100), 0);
    // Components come in on a 0..63 scale. Red and blue lose their lowest bit, 2 to 1 and 4 to 2,
    // while green keeps six bits; at 15 bits green is halved too, 3 to 1.
    EXPECT_EQ(HnmColourPixel(2, 3, 4), (1 << 11) | (3 << 5) | 2);
    HnmDecoderInit(15);
    EXPECT_EQ(HnmColourPixel(63, 63, 63), (31 << 10) | (30 << 5) | 31);  // green stops at 30
    EXPECT_EQ(HnmColourPixel(-1, -1, -1), 0);
    EXPECT_EQ(HnmColourPixel(2, 3, 4), (1 << 10) | (1 << 5) | 2);
    HnmDecoderInit(16);
}

TEST(HnmTables, TransformShortcutsAndFlowGraph) {
    struct Case {
        int position;  // natural
        // The low byte has a bit per column and the next byte a bit per row that holds a
        // coefficient. Natural position 8 is row 1, column 0, hence 0x200 | 0x001.
        uint32_t occupancy;
        int32_t line[8];  // the expected values along the varying direction
        bool alongRows;   // values vary along each row (same in every row)
    };
    // The expected lines belong to the decoder's coarse integer arithmetic. Exact cosines with a
    // peak of 160 would give about 136, 91 and 32 in the odd case, not 140, 100 and 30.
    const Case cases[] = {
        {0, 0x101, {160, 160, 160, 160, 160, 160, 160, 160}, true},
        {1, 0x102, {160, 140, 100, 30, -30, -100, -140, -160}, true},   // odd part
        {2, 0x104, {160, 80, -80, -160, -160, -80, 80, 160}, true},     // even part
        {8, 0x201, {160, 140, 100, 30, -30, -100, -140, -160}, false},  // same, down columns
    };
    for (const Case& c : cases) {
        int32_t coef[64] = {}, out[64];
        coef[c.position] = 160;
        HnmIdctComponent(coef, c.occupancy, out);
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col)
                EXPECT_EQ(out[8 * r + col], c.line[c.alongRows ? col : r])
                    << "position " << c.position << " at " << r << "," << col;
    }
}

}  // namespace

namespace {

// The block colour conversion against the per-pixel rule, inside and far outside the range of
// natural pictures.
TEST(HnmTables, ColourConversionFollowsTheRule) {
    uint32_t seed = 1;
    auto rnd = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(2 * range + 1)) - range;
    };
    for (int level = HnmSimdLevel(); level >= 0; --level)
        for (int bits : {16, 15}) {
            HnmDecoderInit(bits);
            // The returned level is checked so that a level the decoder did not accept cannot pass
            // as tested.
            ASSERT_EQ(HnmSetSimdLevel(level), level);
            for (int range : {40, 3000, 16384, 20000, 1 << 24}) {
                for (int round = 0; round < 50; ++round) {
                    int32_t Y[64], U[64], V[64];
                    for (int i = 0; i < 64; ++i) {
                        Y[i] = rnd(range);
                        U[i] = rnd(range);
                        V[i] = rnd(range);
                    }
                    uint16_t out[64];
                    HnmColourBlock(Y, U, V, out, 8);
                    for (int i = 0; i < 64; ++i) {
                        const int y = (Y[i] >> 4) + 128;
                        // The division rounds towards zero while the shifts round down, and fast
                        // code must reproduce both. V = 160 gives 168 / 10 = 16, but V = -160
                        // gives -152 / 10 = -15.
                        const int rv = (16 * (V[i] >> 4) + 8) / 10;
                        const int gu = (U[i] >> 4) / 3;
                        const int R = (y + rv) >> 2, G = (y - (rv >> 1) - gu) >> 2,
                                  B = (y + (U[i] >> 3)) >> 2;
                        ASSERT_EQ(out[i], HnmColourPixel(R, G, B))
                            << "level " << level << " range " << range << " Y " << Y[i] << " U "
                            << U[i] << " V " << V[i];
                    }
                }
            }
        }
    HnmSetSimdLevel(2);
    HnmDecoderInit(16);
}

}  // namespace

namespace {

// Random sparse blocks through every occupancy shape: the fast transform equals the plain one.
TEST(HnmTables, FastTransformMatchesPlain) {
    uint32_t seed = 7;
    auto rnd = [&]() {
        // A xorshift step maps zero to zero, so the seed has to start with another value. Being
        // fixed, it repeats the same blocks in each run.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    const int top = HnmSimdLevel();
    for (int round = 0; round < 30000; ++round) {
        HnmSetSimdLevel(round % (top + 1));
        int32_t a[64] = {}, b[64], outA[64], outB[64];
        // Row 0 and column 0 are marked from the start because the coefficient at position 0 is
        // set on every round.
        uint32_t occ = 0x101;
        a[0] = int32_t(rnd() % 4001) - 2000;
        const int count = int(rnd() % 12);
        // Masking out whole rows and columns produces the sparse shapes that shortcuts depend on.
        // Bit 0 stays set, so row 0 and column 0 remain available.
        const int rowMask = int(rnd() & 255) | 1, colMask = int(rnd() & 255) | 1;
        for (int i = 0; i < count; ++i) {
            const int r = int(rnd() % 8), c = int(rnd() % 8);
            if (!((rowMask >> r) & 1) || !((colMask >> c) & 1)) continue;
            a[8 * r + c] = int32_t(rnd() % 125001) - 62500;
            // The mask may mark a row or column whose coefficient turned out to be zero, but a
            // nonzero coefficient is never left unmarked.
            occ |= (1u << c) | (256u << r);
        }
        std::copy(a, a + 64, b);
        HnmIdctComponent(a, occ, outA);
        HnmIdctComponentScalar(b, occ, outB);
        ASSERT_TRUE(std::equal(outA, outA + 64, outB))
            << "level " << HnmSimdLevel() << " occupancy " << std::hex << occ;
    }
    HnmSetSimdLevel(top);
}

}  // namespace
