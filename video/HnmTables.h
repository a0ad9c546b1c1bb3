// The decoder's fixed and per-frame tables, shared by the decoders, the encoder and tests.
#pragma once

#include <cstdint>

struct HnmVector {
    int8_t dy;
    int8_t dx;
};

// Displacement tables (built by HnmDecoderInit; valid after the first init).
const HnmVector* HnmSpiralTable();    // 4096 motion offsets for 640-wide frames
const HnmVector* HnmNearTable();      // 4096 short-vector offsets into the previous picture
const HnmVector* HnmLocalTable();     // 4096 short-vector offsets into the output picture
const HnmVector* HnmPanoramaTable();  // 512 offsets for 2 x 2 panorama pieces

extern const uint8_t kHnmZigZag[64];       // natural position of the k-th zig-zag coefficient
extern const uint8_t kHnmLumaQuant[64];    // natural order
extern const uint8_t kHnmChromaQuant[64];  // natural order
extern const int32_t kHnmAanScale[64];     // 14-bit fixed point, natural order

// Quantisation multipliers for a quality (its magnitude, limited to 0..100; 0 counts as 1),
// in zig-zag order: luminance and chrominance.
void HnmBuildQuant(int quality, int32_t luma[64], int32_t chroma[64]);

// Colour fields of the current layout for R, G, B values (any int; clamped as the decoder does).
uint16_t HnmColourPixel(int r, int g, int b);

// One 8 x 8 component: coefficients in natural order (already multiplied) and the occupancy
// word; writes the 64 transformed values into `out`. `coef` may be altered.
void HnmIdctComponent(int32_t coef[64], uint32_t occupancy, int32_t out[64]);
// The transform and colour conversion run on the widest SIMD the processor offers: 0 plain,
// 1 SSE2, 2 AVX2. Every level gives the same pixels; tests lower the level to check each one.
// Returns the level in force (never above what the processor offers).
int HnmSimdLevel();
int HnmSetSimdLevel(int level);

// The plain one-lane version of the same transform (the reference the SIMD path must match).
void HnmIdctComponentScalar(int32_t coef[64], uint32_t occupancy, int32_t out[64]);
// Turns transformed Y, U, V into 8 x 8 pixels at `dst` with a pitch of `pitch` pixels.
void HnmColourBlock(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* dst, int pitch);
