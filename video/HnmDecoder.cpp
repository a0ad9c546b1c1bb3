// The three HNM picture decoders, their tables, the coefficient code and the integer IDCT.
//
// Streams are read through small readers that never leave the payload: past its end they
// deliver zeros and note the overrun, which is checked after every 8 x 8 block, so a corrupt
// payload stops within one block. Every copy's source rectangle is checked against its picture
// before it is taken (destinations are the fixed block grid and always inside).
#include "video/HnmDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "video/HnmTables.h"

// ---------------------------------------------------------------------------------------------
// Fixed tables

const uint8_t kHnmZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// This table and the chroma one are indexed by natural position (row times 8 plus column), not by
// zig-zag rank, so HnmBuildQuant goes through kHnmZigZag before reading them. They hold the step
// sizes for scale 100, which quality 50 gives; other qualities scale them.
const uint8_t kHnmLumaQuant[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                   58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                   22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                   77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                   103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};

const uint8_t kHnmChromaQuant[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Fixed-point factors with 16384 standing for 1.0, indexed by natural position. An entry is a row
// factor times a column factor: position 9 is about 22725 x 22725 / 16384, stored as 31521. They
// supply the scaling that the butterfly in Idct1D leaves out, so the two have to change together.
const int32_t kHnmAanScale[64] = {
    16384, 22725, 21407, 19266, 16384, 12873, 8867,  4520,  22725, 31521, 29692, 26722, 22725,
    17855, 12299, 6270,  21407, 29692, 27969, 25172, 21407, 16819, 11585, 5906,  19266, 26722,
    25172, 22654, 19266, 15137, 10426, 5315,  16384, 22725, 21407, 19266, 16384, 12873, 8867,
    4520,  12873, 17855, 16819, 15137, 12873, 10114, 6967,  3552,  8867,  12299, 11585, 10426,
    8867,  6967,  4799,  2446,  4520,  6270,  5906,  5315,  4520,  3552,  2446,  1247};

namespace {

// kPA and kPB turn one nibble into two coefficients of size 1 or 2: nibble 6 gives 2 and -2. None
// of the entries is 0, because zeros are coded as runs.
constexpr int kPA[16] = {1, 1, 1, 1, 2, 2, 2, 2, -2, -2, -2, -2, -1, -1, -1, -1};
constexpr int kPB[16] = {1, 2, -2, -1, 1, 2, -2, -1, 1, 2, -2, -1, 1, 2, -2, -1};
// One nibble to one coefficient, leaving out 0: nibbles 0..7 mean 1..8 and nibbles 8..15 mean
// -8..-1.
constexpr int kPC[16] = {1, 2, 3, 4, 5, 6, 7, 8, -8, -7, -6, -5, -4, -3, -2, -1};

// State shared by both decoders and the public helpers, filled in by HnmDecoderInit. The
// displacement tables are indexed directly by fields of the streams, so their order is part of the
// format and their sizes match the widths of those fields.
struct Tables {
    HnmVector spiral[4096];
    HnmVector nearT[4096];
    HnmVector local[4096];
    HnmVector pano[512];
    uint16_t occBits[64];  // occupancy bits of each natural position
    bool built = false;
    int pixelBits = 0;  // 15: 5-5-5, else 5-6-5
    int simd = 0;       // 0 plain, 1 SSE2, 2 AVX2
    int simdMax = 0;    // what the processor offers
};
Tables g_tables;
// Points at a string literal, so it needs no freeing. An empty text means that no failure was
// recorded since the last decode began.
const char* g_error = "";

void BuildDisplacements() {
    // The spiral is filled from its outer ring inwards, with n counting down. Ring lengths 63, 61,
    // ..., 1 on four sides give 4 x 1024 = 4096 entries, covering -31..32 on both axes. The last
    // ring leaves (0, 1), (0, 0), (1, 0), (1, 1) as dy, dx in entries 0 to 3, so code 1 means no
    // motion.
    int dy = 32, dx = 32, n = 4095;
    for (int len = 63; len > 0; len -= 2) {
        for (int i = 0; i < len; ++i) g_tables.spiral[n--] = {int8_t(dy), int8_t(dx--)};
        for (int i = 0; i < len; ++i) g_tables.spiral[n--] = {int8_t(dy--), int8_t(dx)};
        for (int i = 0; i < len; ++i) g_tables.spiral[n--] = {int8_t(dy), int8_t(dx++)};
        for (int i = 0; i < len; ++i) g_tables.spiral[n--] = {int8_t(dy++), int8_t(dx)};
        // Steps to the corner of the next ring, one pixel further in on both axes.
        --dy;
        --dx;
    }
    for (int v = 0; v < 4096; ++v) {
        // Six bits for each axis, both running from 31 down to -32. Code 31 x 64 + 31 = 2015 is
        // the zero displacement.
        g_tables.nearT[v] = {int8_t(31 - (v >> 6)), int8_t(31 - (v & 63))};
        // Five bits of row and seven of column: rows 6 down to -25, columns 63 down to -64. The
        // range leans upwards because these vectors point into the picture being decoded. Code 6 x
        // 128 + 63 = 831 is the zero displacement.
        g_tables.local[v] = {int8_t(6 - (v >> 7)), int8_t(63 - (v & 127))};
    }
    int i = 0;
    // The first 96 entries are 8 rows of 12 columns, all at least two pixels to the left of the
    // block's origin.
    for (int y = 6; y >= -1; --y)
        for (int x = -2; x >= -13; --x) g_tables.pano[i++] = {int8_t(y), int8_t(x)};
    for (int y = -2; y >= -15; --y) {
        // Leaving out row -8 keeps 13 rows of 32 columns, 416 entries, which with the first 96
        // fill the table exactly. With that row included the loop would write 32 entries past the
        // end.
        if (y == -8) continue;
        for (int x = 19; x >= -12; --x) g_tables.pano[i++] = {int8_t(y), int8_t(x)};
    }
    // The low byte marks the column and the high byte the row. Position 10 is row 1, column 2, so
    // its bits are 0x0204. Or-ing these over a component tells the transform which rows and
    // columns can be non-zero.
    for (int p = 0; p < 64; ++p)
        g_tables.occBits[p] = uint16_t((1u << (p & 7)) | (256u << (p >> 3)));
}

inline uint32_t Rd32(const uint8_t* p) {
    // memcpy because stream positions need not be aligned for a 32-bit load.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // little-endian hosts only
}
inline uint64_t Rd64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// ---------------------------------------------------------------------------------------------
// IDCT and colour

inline void Idct1D(int32_t& r0, int32_t& r1, int32_t& r2, int32_t& r3, int32_t& r4, int32_t& r5,
                   int32_t& r6, int32_t& r7) {
    // The inputs are copied first because the outputs go back into the same variables. If x0 alone
    // is non-zero, all eight outputs equal x0; the shortcuts in the transforms below rest on this.
    const int32_t x0 = r0, x1 = r1, x2 = r2, x3 = r3, x4 = r4, x5 = r5, x6 = r6, x7 = r7;
    int32_t z = x2 + x6;
    const int32_t t = ((3 * (x2 - x6)) >> 1) - z;
    const int32_t e0 = x0 + x4 + z, e3 = x0 + x4 - z, e1 = x0 - x4 + t, e2 = x0 - x4 - t;
    const int32_t z13 = x5 + x3, z10 = x5 - x3, z11 = x1 + x7, z12 = x1 - x7;
    const int32_t o7 = z11 + z13;
    const int32_t o11 = (3 * (z11 - z13)) >> 1;
    // The constants are small fractions near the usual AAN factors: 3/2 for 1.414, 30/16 for
    // 1.848, 17/16 for 1.082 and 40/16 for 2.613. The shifts round down, so finer constants or
    // another grouping would change the output pixels, and predicted frames would carry the
    // difference onwards.
    const int32_t z5 = 30 * (z12 + z10);
    const int32_t t10 = (17 * z12 - z5) >> 4;
    const int32_t t12 = (z5 - 40 * z10) >> 4;
    const int32_t o6 = t12 - o7, o5 = o11 - o6, o4 = t10 + o5;
    r0 = e0 + o7;
    r1 = e1 + o6;
    r2 = e2 + o5;
    r3 = e3 - o4;
    r4 = e3 + o4;
    r5 = e2 - o5;
    r6 = e1 - o6;
    r7 = e0 - o7;
}

// Column transforms on columns [0, n): vectorisable across columns.
inline void ColumnPass(int32_t* d, int n) {
    for (int c = 0; c < n; ++c)
        Idct1D(d[c], d[8 + c], d[16 + c], d[24 + c], d[32 + c], d[40 + c], d[48 + c], d[56 + c]);
}
inline void RowPass(int32_t* d, int n) {
    for (int r = 0; r < n; ++r) {
        int32_t* p = d + 8 * r;
        Idct1D(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    }
}
inline int HighBit(unsigned v) {
    // v must not be 0, for which __builtin_clz is undefined. Occupancy bytes from Component meet
    // this, since the first coefficient sets bit 0 of both.
    return 31 - __builtin_clz(v);
}

// In place: coefficients in, transformed values out.
inline void IdctScalar(int32_t* d, uint32_t occ) {
    // Only the first coefficient is present. Either pass would just spread it, so the whole block
    // takes its value.
    if (occ == 0x101) {
        const int32_t v = d[0];
        for (int i = 0; i < 64; ++i) d[i] = v;
        return;
    }
    // The bytes are compared as signed numbers, and the result decides which pass runs first. As
    // each pass rounds, the order shows in the output, so the signed view has to stay. With occ
    // 0x0180, cw is -128 and rw is 1, so columns go first although column 7 is in use.
    const int8_t rw = int8_t(occ >> 8), cw = int8_t(occ & 255);
    if (rw >= cw) {
        const int n = HighBit(occ & 255) + 1;
        // Unused columns hold zeros, so the transform may run over a rounded-up count.
        if (n <= 4)
            ColumnPass(d, 4);
        else
            ColumnPass(d, 8);
        if (cw == 1) {
            // With only column 0 in use, each row holds one value after the column pass, and its
            // row transform is that value eight times.
            for (int r = 0; r < 8; ++r) {
                const int32_t v = d[8 * r];
                for (int c = 1; c < 8; ++c) d[8 * r + c] = v;
            }
        } else {
            RowPass(d, 8);
        }
    } else {
        // Rows beyond the highest used one are zero and would transform to zero, so they are left
        // out.
        RowPass(d, HighBit((occ >> 8) & 255) + 1);
        // Only row 0 had input, so each column holds just its first value and its transform
        // repeats row 0 downwards.
        if (rw == 1) {
            for (int r = 1; r < 8; ++r) std::memcpy(d + 8 * r, d, 32);
        } else {
            ColumnPass(d, 8);
        }
    }
}

// 32-bit lanes as GCC vectors, so that one butterfly serves the four-lane SSE2 path and the
// eight-lane AVX2 path (inlined into the AVX2 functions, it is compiled with their
// instructions). The lanes are unsigned so that +, - and << wrap as the instructions do; the
// signed view (S) gives the arithmetic right shift.
typedef uint32_t Lanes4 __attribute__((vector_size(16)));
typedef int32_t SignedLanes4 __attribute__((vector_size(16)));
typedef uint32_t Lanes8 __attribute__((vector_size(32)));
typedef int32_t SignedLanes8 __attribute__((vector_size(32)));

// The transform of Idct1D on every lane. The multiplications by 3, 30, 17 and 40 are shifts
// and adds, exact in 32-bit arithmetic as the products are.
template <typename S, typename U>
__attribute__((always_inline)) inline void Idct1DLanes(U* x) {
    const U x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3], x4 = x[4], x5 = x[5], x6 = x[6], x7 = x[7];
    const U z = x2 + x6;
    const U d26 = x2 - x6;
    // The cast to S matters for negative lanes: with a difference of -1, 3 x -1 = -3 has to shift
    // to -2 as in Idct1D, while an unsigned shift would give a huge positive number.
    const U t = (U)((S)(d26 + (d26 << 1)) >> 1) - z;
    const U s04 = x0 + x4, d04 = x0 - x4;
    const U e0 = s04 + z, e3 = s04 - z;
    const U e1 = d04 + t, e2 = d04 - t;
    const U z13 = x5 + x3, z10 = x5 - x3;
    const U z11 = x1 + x7, z12 = x1 - x7;
    const U o7 = z11 + z13;
    const U d1113 = z11 - z13;
    const U o11 = (U)((S)(d1113 + (d1113 << 1)) >> 1);
    const U s = z12 + z10;
    const U z5 = (s << 5) - (s << 1);
    const U t10 = (U)((S)((z12 << 4) + z12 - z5) >> 4);
    const U t12 = (U)((S)(z5 - ((z10 << 5) + (z10 << 3))) >> 4);
    const U o6 = t12 - o7;
    const U o5 = o11 - o6;
    const U o4 = t10 + o5;
    x[0] = e0 + o7;
    x[1] = e1 + o6;
    x[2] = e2 + o5;
    x[3] = e3 - o4;
    x[4] = e3 + o4;
    x[5] = e2 - o5;
    x[6] = e1 - o6;
    x[7] = e0 - o7;
}

#if defined(__SSE2__)
inline void Idct1DSse(__m128i* x) {
    Lanes4 v[8];
    for (int r = 0; r < 8; ++r) v[r] = (Lanes4)x[r];
    Idct1DLanes<SignedLanes4>(v);
    for (int r = 0; r < 8; ++r) x[r] = (__m128i)v[r];
}

// Column transforms on columns 4h..4h+3 (in and out may be the same block).
inline void ColumnPassSse(const int32_t* in, int32_t* out, int h) {
    // h is 0 for the left four columns and 1 for the right four. All eight rows are loaded before
    // any is stored, which is what allows in and out to be the same block.
    __m128i x[8];
    for (int r = 0; r < 8; ++r) x[r] = _mm_loadu_si128((const __m128i*)(in + 8 * r + 4 * h));
    Idct1DSse(x);
    for (int r = 0; r < 8; ++r) _mm_storeu_si128((__m128i*)(out + 8 * r + 4 * h), x[r]);
}

inline void Transpose4(__m128i& a, __m128i& b, __m128i& c, __m128i& e) {
    // Pairs of rows are interleaved by 32-bit lanes and then joined by 64-bit halves, so a, b, c
    // and e come back as the four columns.
    const __m128i t0 = _mm_unpacklo_epi32(a, b), t1 = _mm_unpacklo_epi32(c, e);
    const __m128i t2 = _mm_unpackhi_epi32(a, b), t3 = _mm_unpackhi_epi32(c, e);
    a = _mm_unpacklo_epi64(t0, t1);
    b = _mm_unpackhi_epi64(t0, t1);
    c = _mm_unpacklo_epi64(t2, t3);
    e = _mm_unpackhi_epi64(t2, t3);
}

inline void Transpose8(const int32_t* in, int32_t* out) {
    __m128i q[8][2];
    for (int r = 0; r < 8; ++r)
        for (int h = 0; h < 2; ++h) q[r][h] = _mm_loadu_si128((const __m128i*)(in + 8 * r + 4 * h));
    // Each 4 x 4 quarter is transposed by itself; the stores below then swap the top right and
    // bottom left quarters. Everything is in registers by now, so the transpose may run in place.
    Transpose4(q[0][0], q[1][0], q[2][0], q[3][0]);
    Transpose4(q[0][1], q[1][1], q[2][1], q[3][1]);
    Transpose4(q[4][0], q[5][0], q[6][0], q[7][0]);
    Transpose4(q[4][1], q[5][1], q[6][1], q[7][1]);
    for (int r = 0; r < 4; ++r) {
        _mm_storeu_si128((__m128i*)(out + 8 * r), q[r][0]);
        _mm_storeu_si128((__m128i*)(out + 8 * r + 4), q[r + 4][0]);
        _mm_storeu_si128((__m128i*)(out + 8 * (r + 4)), q[r][1]);
        _mm_storeu_si128((__m128i*)(out + 8 * (r + 4) + 4), q[r + 4][1]);
    }
}

// Coefficients `in` (left untouched) to transformed values `out`. A row transform of every row
// is a column transform of the transposed block.
inline void IdctSse2(const int32_t* in, int32_t* out, uint32_t occ) {
    if (occ == 0x101) {
        const __m128i v = _mm_set1_epi32(in[0]);
        for (int i = 0; i < 64; i += 4) _mm_storeu_si128((__m128i*)(out + i), v);
        return;
    }
    // The same signed comparison as in IdctScalar. The SIMD paths have to pick the same pass
    // order, or their rounding would differ from the plain path.
    const int8_t rw = int8_t(occ >> 8), cw = int8_t(occ & 255);
    if (rw >= cw) {
        ColumnPassSse(in, out, 0);
        if (cw == 1) {
            for (int r = 0; r < 8; ++r) {
                const __m128i v = _mm_set1_epi32(out[8 * r]);
                _mm_storeu_si128((__m128i*)(out + 8 * r), v);
                _mm_storeu_si128((__m128i*)(out + 8 * r + 4), v);
            }
            return;
        }
        // When no column from 4 to 7 is used, their transform is zero. The zeros still have to be
        // stored, because the caller's output block is not cleared beforehand and the row pass
        // reads it.
        if ((occ & 0xF0) != 0) {
            ColumnPassSse(in, out, 1);
        } else {
            for (int r = 0; r < 8; ++r)
                _mm_storeu_si128((__m128i*)(out + 8 * r + 4), _mm_setzero_si128());
        }
        Transpose8(out, out);
        ColumnPassSse(out, out, 0);
        ColumnPassSse(out, out, 1);
        Transpose8(out, out);
    } else if (rw == 1) {
        // Only the 32 bytes of row 0 are needed: it is transformed once and then copied to the
        // other seven rows.
        std::memcpy(out, in, 32);
        RowPass(out, 1);
        const __m128i a = _mm_loadu_si128((const __m128i*)out);
        const __m128i b = _mm_loadu_si128((const __m128i*)(out + 4));
        for (int r = 1; r < 8; ++r) {
            _mm_storeu_si128((__m128i*)(out + 8 * r), a);
            _mm_storeu_si128((__m128i*)(out + 8 * r + 4), b);
        }
    } else {
        Transpose8(in, out);
        ColumnPassSse(out, out, 0);
        // After the transpose, columns 4 to 7 are the block's rows 4 to 7. If none of them is used
        // they are already zero in out and the pass can be skipped.
        if ((occ & 0xF000) != 0) ColumnPassSse(out, out, 1);
        Transpose8(out, out);
        ColumnPassSse(out, out, 0);
        ColumnPassSse(out, out, 1);
    }
}

// Clears the rows a component used, so the block is all zeros again for the next one.
inline void ClearRows(int32_t* coef, uint32_t occ) {
    // Visits the set row bits from the lowest up, clearing one each turn. This works because each
    // coefficient written by Component also sets its row bit.
    for (uint32_t rows = (occ >> 8) & 255; rows; rows &= rows - 1) {
        int32_t* p = coef + 8 * __builtin_ctz(rows);
        _mm_storeu_si128((__m128i*)p, _mm_setzero_si128());
        _mm_storeu_si128((__m128i*)(p + 4), _mm_setzero_si128());
    }
}
#else
inline void IdctSse2(const int32_t* in, int32_t* out, uint32_t occ) {
    std::memcpy(out, in, 64 * sizeof(int32_t));
    IdctScalar(out, occ);
}
inline void ClearRows(int32_t* coef, uint32_t occ) {
    for (uint32_t rows = (occ >> 8) & 255; rows; rows &= rows - 1)
        std::memset(coef + 8 * __builtin_ctz(rows), 0, 32);
}
#endif

// The colour fields of a layout (5-5-5: <10, 1, 30>, 5-6-5: <11, 0, 62>) for R, G, B values.
template <int RedShift, int GreenPre, int GreenMax>
inline uint16_t PackPixel(int32_t R, int32_t G, int32_t B) {
    // The inputs are on a scale of roughly 0 to 63. Clamping comes before the shift, so an
    // out-of-range value cannot spill into the neighbouring field. The green limit is one below
    // the field's top value: (63, 63, 63) packs to 0xFFDF in 5-6-5 and 0x7FDF in 5-5-5.
    const uint32_t rf = uint32_t(std::clamp(R >> 1, 0, 31)) << RedShift;
    const uint32_t gf = uint32_t(std::clamp(G >> GreenPre, 0, GreenMax)) << 5;
    const uint32_t bf = uint32_t(std::clamp(B >> 1, 0, 31));
    return uint16_t(rf | gf | bf);
}

template <int RedShift, int GreenPre, int GreenMax>
inline void ColourT(const int32_t* Y, const int32_t* U, const int32_t* V, uint16_t* dst,
                    int pitch) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int i = 8 * r + c;
            // The shift by 4 takes out the factor of 8 from the unnormalised transform and the
            // factor of 2 that HnmBuildQuant leaves in its multipliers.
            const int32_t y = (Y[i] >> 4) + 128;
            // Roughly 1.6 times V, with the division rounding toward zero. V at 10 gives 168 / 10
            // = 16, and V at -10 gives -152 / 10 = -15, not -16. The SIMD versions reproduce this
            // rounding.
            const int32_t rv = (16 * (V[i] >> 4) + 8) / 10;
            const int32_t gu = (U[i] >> 4) / 3;
            const int32_t R = (y + rv) >> 2;
            const int32_t G = (y - (rv >> 1) - gu) >> 2;
            // The smaller shift gives twice U and keeps one more fraction bit than doubling U >> 4
            // would.
            const int32_t B = (y + (U[i] >> 3)) >> 2;
            dst[r * pitch + c] = PackPixel<RedShift, GreenPre, GreenMax>(R, G, B);
        }
    }
}

#if defined(__SSE2__)
// The same conversion on 16-bit lanes, eight pixels at a time. Exact while every transformed
// value lies within +-16384 (natural pictures stay within about +-3000): the shifted values,
// the sums and the divisions by 10 and 3 then fit 16 bits, and the divisions use the usual
// multiply-high with the round-toward-zero fix.
inline bool FitsSixteen(const int32_t* Y, const int32_t* U, const int32_t* V) {
    // v lies in -16384..16383 when v + 16384 has no bit set above bit 14.
    const __m128i bias = _mm_set1_epi32(16384);
    // Bits of all 192 biased values are gathered first and tested once at the end, so there is no
    // branch per value. A negative sum shows up through its sign bit.
    __m128i over = _mm_setzero_si128();
    for (int i = 0; i < 64; i += 4) {
        const __m128i y = _mm_add_epi32(_mm_loadu_si128((const __m128i*)(Y + i)), bias);
        const __m128i u = _mm_add_epi32(_mm_loadu_si128((const __m128i*)(U + i)), bias);
        const __m128i v = _mm_add_epi32(_mm_loadu_si128((const __m128i*)(V + i)), bias);
        over = _mm_or_si128(over, _mm_or_si128(y, _mm_or_si128(u, v)));
    }
    over = _mm_and_si128(over, _mm_set1_epi32(~0x7FFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(over, _mm_setzero_si128())) == 0xFFFF;
}

inline __m128i Load8Shift(const int32_t* p, int shift) {
    const __m128i a = _mm_srai_epi32(_mm_loadu_si128((const __m128i*)p), shift);
    const __m128i b = _mm_srai_epi32(_mm_loadu_si128((const __m128i*)(p + 4)), shift);
    return _mm_packs_epi32(a, b);
}

template <int RedShift, int GreenPre, int GreenMax>
inline void ColourSse2(const int32_t* Y, const int32_t* U, const int32_t* V, uint16_t* dst,
                       int pitch) {
    const __m128i c128 = _mm_set1_epi16(128), c8 = _mm_set1_epi16(8);
    // Multiply-high by 0x6667 followed by a shift of 2 divides by 10, and by 0x5556 alone divides
    // by 3. Both round down, which the next steps correct for negative values.
    const __m128i magic10 = _mm_set1_epi16(0x6667), magic3 = _mm_set1_epi16(0x5556);
    const __m128i zero = _mm_setzero_si128();
    const __m128i max31 = _mm_set1_epi16(31), maxG = _mm_set1_epi16(GreenMax);
    for (int r = 0; r < 8; ++r) {
        const int i = 8 * r;
        const __m128i y = _mm_add_epi16(Load8Shift(Y + i, 4), c128);
        const __m128i u4 = Load8Shift(U + i, 4);
        const __m128i u3 = Load8Shift(U + i, 3);
        const __m128i a = _mm_add_epi16(_mm_slli_epi16(Load8Shift(V + i, 4), 4), c8);
        // a / 10 and u4 / 3, rounded toward zero.
        __m128i rv = _mm_srai_epi16(_mm_mulhi_epi16(a, magic10), 2);
        // a >> 15 is -1 for a negative lane, so subtracting it adds 1. For a = -152 the product
        // gives -16 and this makes it -15, as the plain division does.
        rv = _mm_sub_epi16(rv, _mm_srai_epi16(a, 15));
        __m128i gu = _mm_mulhi_epi16(u4, magic3);
        gu = _mm_sub_epi16(gu, _mm_srai_epi16(u4, 15));
        const __m128i R = _mm_srai_epi16(_mm_add_epi16(y, rv), 2);
        const __m128i G =
            _mm_srai_epi16(_mm_sub_epi16(_mm_sub_epi16(y, _mm_srai_epi16(rv, 1)), gu), 2);
        const __m128i B = _mm_srai_epi16(_mm_add_epi16(y, u3), 2);
        const __m128i rf = _mm_min_epi16(_mm_max_epi16(_mm_srai_epi16(R, 1), zero), max31);
        const __m128i gf = _mm_min_epi16(_mm_max_epi16(_mm_srai_epi16(G, GreenPre), zero), maxG);
        const __m128i bf = _mm_min_epi16(_mm_max_epi16(_mm_srai_epi16(B, 1), zero), max31);
        const __m128i px =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi16(rf, RedShift), _mm_slli_epi16(gf, 5)), bf);
        _mm_storeu_si128((__m128i*)(dst + r * pitch), px);
    }
}
#endif

#if defined(__x86_64__) || defined(__i386__)
#define VL_HNM_AVX2 1
// Eight columns at a time on machines with AVX2: the same butterfly as the SSE2 path.
__attribute__((target("avx2"))) inline void Idct1DAvx2(__m256i* x) {
    Lanes8 v[8];
    for (int r = 0; r < 8; ++r) v[r] = (Lanes8)x[r];
    Idct1DLanes<SignedLanes8>(v);
    for (int r = 0; r < 8; ++r) x[r] = (__m256i)v[r];
}

__attribute__((target("avx2"))) inline void Transpose8Avx2(__m256i* r) {
    // The unpack instructions work inside each 128-bit half, so these two stages yield
    // half-columns. The permutes below join them: 0x20 takes the low halves for columns 0 to 3,
    // and 0x31 the high halves for columns 4 to 7.
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(r[4], r[5]), t5 = _mm256_unpackhi_epi32(r[4], r[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(r[6], r[7]), t7 = _mm256_unpackhi_epi32(r[6], r[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    r[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    r[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    r[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    r[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    r[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    r[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    r[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    r[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

__attribute__((target("avx2"))) void IdctAvx2(const int32_t* in, int32_t* out, uint32_t occ) {
    if (occ == 0x101) {
        const __m256i v = _mm256_set1_epi32(in[0]);
        for (int i = 0; i < 64; i += 8) _mm256_storeu_si256((__m256i*)(out + i), v);
        return;
    }
    __m256i x[8];
    const int8_t rw = int8_t(occ >> 8), cw = int8_t(occ & 255);
    // This case is handled before the full load because only row 0 is needed.
    if (rw < cw && rw == 1) {
        std::memcpy(out, in, 32);
        RowPass(out, 1);
        const __m256i v = _mm256_loadu_si256((const __m256i*)out);
        for (int r = 1; r < 8; ++r) _mm256_storeu_si256((__m256i*)(out + 8 * r), v);
        return;
    }
    // All eight columns are loaded whatever the occupancy says: unused ones are zero and transform
    // to zero in the same instructions, so the half-block tests of the SSE2 path are not needed
    // here.
    for (int r = 0; r < 8; ++r) x[r] = _mm256_loadu_si256((const __m256i*)(in + 8 * r));
    if (rw >= cw) {
        Idct1DAvx2(x);
        if (cw == 1) {
            for (int r = 0; r < 8; ++r)
                _mm256_storeu_si256((__m256i*)(out + 8 * r),
                                    _mm256_broadcastd_epi32(_mm256_castsi256_si128(x[r])));
            return;
        }
        // Transposing before and after turns the column butterfly into a row pass. When rows go
        // first, the transposes surround the first pass instead.
        Transpose8Avx2(x);
        Idct1DAvx2(x);
        Transpose8Avx2(x);
    } else {
        Transpose8Avx2(x);
        Idct1DAvx2(x);
        Transpose8Avx2(x);
        Idct1DAvx2(x);
    }
    for (int r = 0; r < 8; ++r) _mm256_storeu_si256((__m256i*)(out + 8 * r), x[r]);
}

// Two rows of eight values as sixteen 16-bit lanes, in pixel order.
__attribute__((target("avx2"))) inline __m256i Load16Shift(const int32_t* p, int shift) {
    const __m256i a = _mm256_srai_epi32(_mm256_loadu_si256((const __m256i*)p), shift);
    const __m256i b = _mm256_srai_epi32(_mm256_loadu_si256((const __m256i*)(p + 8)), shift);
    // The pack also works per 128-bit half and leaves the quarters in the order a-low, b-low,
    // a-high, b-high. 0xD8 swaps the middle two, so that the low half is the first row and the
    // high half the second.
    return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
}

template <int RedShift, int GreenPre, int GreenMax>
__attribute__((target("avx2"))) void ColourAvx2(const int32_t* Y, const int32_t* U,
                                                const int32_t* V, uint16_t* dst, int pitch) {
    const __m256i c128 = _mm256_set1_epi16(128), c8 = _mm256_set1_epi16(8);
    const __m256i magic10 = _mm256_set1_epi16(0x6667), magic3 = _mm256_set1_epi16(0x5556);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i max31 = _mm256_set1_epi16(31), maxG = _mm256_set1_epi16(GreenMax);
    for (int r = 0; r < 8; r += 2) {
        const int i = 8 * r;
        const __m256i y = _mm256_add_epi16(Load16Shift(Y + i, 4), c128);
        const __m256i u4 = Load16Shift(U + i, 4);
        const __m256i u3 = Load16Shift(U + i, 3);
        const __m256i a = _mm256_add_epi16(_mm256_slli_epi16(Load16Shift(V + i, 4), 4), c8);
        __m256i rv = _mm256_srai_epi16(_mm256_mulhi_epi16(a, magic10), 2);
        rv = _mm256_sub_epi16(rv, _mm256_srai_epi16(a, 15));
        __m256i gu = _mm256_mulhi_epi16(u4, magic3);
        gu = _mm256_sub_epi16(gu, _mm256_srai_epi16(u4, 15));
        const __m256i R = _mm256_srai_epi16(_mm256_add_epi16(y, rv), 2);
        const __m256i G = _mm256_srai_epi16(
            _mm256_sub_epi16(_mm256_sub_epi16(y, _mm256_srai_epi16(rv, 1)), gu), 2);
        const __m256i B = _mm256_srai_epi16(_mm256_add_epi16(y, u3), 2);
        const __m256i rf = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(R, 1), zero), max31);
        const __m256i gf =
            _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(G, GreenPre), zero), maxG);
        const __m256i bf = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(B, 1), zero), max31);
        const __m256i px = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi16(rf, RedShift), _mm256_slli_epi16(gf, 5)), bf);
        _mm_storeu_si128((__m128i*)(dst + r * pitch), _mm256_castsi256_si128(px));
        _mm_storeu_si128((__m128i*)(dst + (r + 1) * pitch), _mm256_extracti128_si256(px, 1));
    }
}
#endif

// The transform and the colour conversion at the SIMD level chosen at init (tests may lower it).
inline void Idct(const int32_t* in, int32_t* out, uint32_t occ) {
#ifdef VL_HNM_AVX2
    // Level 2 is reached only when HnmDecoderInit found AVX2 on the processor, so these
    // instructions are not executed elsewhere.
    if (g_tables.simd >= 2) return IdctAvx2(in, out, occ);
#endif
    if (g_tables.simd >= 1) return IdctSse2(in, out, occ);
    std::memcpy(out, in, 64 * sizeof(int32_t));
    IdctScalar(out, occ);
}

template <int RedShift, int GreenPre, int GreenMax>
inline void ColourIn(const int32_t* Y, const int32_t* U, const int32_t* V, uint16_t* dst,
                     int pitch) {
#if defined(__SSE2__)
    // A block with values outside the 16-bit range falls through to the plain conversion, which
    // gives the result the lanes could not hold. The check is made per block.
    if (g_tables.simd >= 1 && FitsSixteen(Y, U, V)) {
#ifdef VL_HNM_AVX2
        if (g_tables.simd >= 2)
            return ColourAvx2<RedShift, GreenPre, GreenMax>(Y, U, V, dst, pitch);
#endif
        return ColourSse2<RedShift, GreenPre, GreenMax>(Y, U, V, dst, pitch);
    }
#endif
    ColourT<RedShift, GreenPre, GreenMax>(Y, U, V, dst, pitch);
}

inline void Colour(const int32_t* Y, const int32_t* U, const int32_t* V, uint16_t* dst, int pitch) {
    // The pixel layout is tested once per block; inside the loops it is a template constant.
    if (g_tables.pixelBits == 15)
        ColourIn<10, 1, 30>(Y, U, V, dst, pitch);
    else
        ColourIn<11, 0, 62>(Y, U, V, dst, pitch);
}

// ---------------------------------------------------------------------------------------------
// Copies: one routine per shape, transform and pitch.

enum Shape { k8x8, k8x4, k4x8, k4x4, k4x2, k2x4, k2x2 };
// Indexed by Shape, as is kCopies, so the enum, these two arrays and that table have to keep the
// same order. In the names the width comes first: k8x4 is 8 wide and 4 high.
constexpr int kShapeW[7] = {8, 8, 4, 4, 4, 2, 2};
constexpr int kShapeH[7] = {8, 4, 8, 4, 2, 4, 2};

template <int P, int W, int H, int T>
void CopyT(uint16_t* d, const uint16_t* s) {
    // Pixels are copied one by one in row order, and source and destination may overlap when both
    // lie in the picture being decoded. Later pixels then read ones just written, so replacing
    // this by block moves would change such copies.
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) {
            int i;
            // Transforms 0 to 3 are the plain copy, the two mirrors and the half turn. From 4 on,
            // rows and columns change places, so the source is H wide and W high: for an 8 x 4
            // piece with transform 7, the pixel at row 3, column 7 comes from source row 7, column
            // 3.
            if constexpr (T == 0) i = r * P + c;
            if constexpr (T == 1) i = r * P + (W - 1 - c);
            if constexpr (T == 2) i = (H - 1 - r) * P + c;
            if constexpr (T == 3) i = (H - 1 - r) * P + (W - 1 - c);
            if constexpr (T == 4) i = (W - 1 - c) * P + (H - 1 - r);
            if constexpr (T == 5) i = (W - 1 - c) * P + r;
            if constexpr (T == 6) i = c * P + (H - 1 - r);
            if constexpr (T == 7) i = c * P + r;
            d[r * P + c] = s[i];
        }
    }
}

using CopyFn = void (*)(uint16_t*, const uint16_t*);

template <int P, int W, int H>
constexpr std::array<CopyFn, 8> CopyRow() {
    return {CopyT<P, W, H, 0>, CopyT<P, W, H, 1>, CopyT<P, W, H, 2>, CopyT<P, W, H, 3>,
            CopyT<P, W, H, 4>, CopyT<P, W, H, 5>, CopyT<P, W, H, 6>, CopyT<P, W, H, 7>};
}

template <int P>
constexpr std::array<std::array<CopyFn, 8>, 7> kCopies = {
    CopyRow<P, 8, 8>(), CopyRow<P, 8, 4>(), CopyRow<P, 4, 8>(), CopyRow<P, 4, 4>(),
    CopyRow<P, 4, 2>(), CopyRow<P, 2, 4>(), CopyRow<P, 2, 2>()};

// ---------------------------------------------------------------------------------------------
// The decoder

// Where the k-th zig-zag value goes: its multiplier, occupancy bits and natural position.
struct Slot {
    // Slots are stored in zig-zag order, so Component needs only a running index to get the step
    // size, position and occupancy of a coefficient.
    int32_t mult;
    uint16_t occ;
    uint8_t pos;
};

template <int Width, int Height>
class Decoder {
  public:
    static constexpr int kPixels = Width * Height;

    bool Start(const uint8_t* payload, size_t size) {
        // Start resets every reader, so one decoder object serves any number of payloads. It has
        // to succeed before any reader is used.
        fail_ = nullptr;
        HnmPayloadHeader h;
        if (!HnmParsePayloadHeader(payload, size, h))
            return Fail("payload shorter than its header");
        quality_ = h.quality;
        if (quality_ == 0) return Fail("payload quality is 0");
        int32_t luma[64], chroma[64];
        HnmBuildQuant(quality_, luma, chroma);
        for (int k = 0; k < 64; ++k) {
            const int n = kHnmZigZag[k];
            lumaSlots_[k] = {luma[k], g_tables.occBits[n], uint8_t(n)};
            chromaSlots_[k] = {chroma[k], g_tables.occBits[n], uint8_t(n)};
        }
        // An offset equal to size is accepted and means an empty stream; its reader reports the
        // overrun when something is read from it.
        if (h.bitStreamOffset > size || h.vectorStreamOffset > size || h.codeStreamOffset > size ||
            h.coefStreamOffset > size)
            return Fail("payload stream offset past the payload");
        end_ = payload + size;
        bitPtr_ = payload + h.bitStreamOffset;
        bitBuf_ = 0;
        bitCount_ = 0;
        fakeWords_ = 0;
        vecPtr_ = payload + h.vectorStreamOffset;
        codePtr_ = payload + h.codeStreamOffset;
        codePending_ = false;
        // The coefficient stream has an end of its own. It is held between the stream's start and
        // the payload's end, so an end before the start gives an empty stream rather than a
        // negative length.
        const size_t coefEnd =
            std::min<size_t>(std::max(h.coefStreamEnd, h.coefStreamOffset), size);
        coefStart_ = coefPtr_ = payload + h.coefStreamOffset;
        coefEnd_ = payload + coefEnd;
        nibBuf_ = 0;
        nibCount_ = 0;
        fakeBytes_ = 0;
        // Also clears what a failed payload may have left behind, since DctBlock returns early on
        // a bad component without clearing its rows.
        std::memset(coef_, 0, sizeof coef_);
        return true;
    }

    bool Fail(const char* why) {
        // The first reason is kept, so trouble that follows from it within the same block does not
        // replace it.
        if (!fail_) fail_ = why;
        g_error = fail_;
        return false;
    }
    int32_t Quality() const { return quality_; }

    // Checked after every block.
    bool Healthy() {
        if (fail_) return Fail(fail_);
        // bitCount_ counts the unread bits and the made-up words sit behind the real bits. If
        // fewer bits remain than were made up, some of those zeros have been consumed.
        if (fakeWords_ && uint64_t(fakeWords_) * 32 > uint64_t(bitCount_))
            return Fail("bit stream runs past the payload");
        if (fakeBytes_) {
            // Reading ahead past the end is no error in itself, so the nibbles still buffered are
            // taken off. With a 4-byte stream, a refill takes 4 real and 4 made-up bytes, 16
            // nibbles. After 8 are used the count is 16 - 8 = 8, which equals the limit; a ninth
            // fails.
            const uint64_t used = uint64_t(coefPtr_ - coefStart_ + fakeBytes_) * 2 - nibCount_;
            if (used > uint64_t(coefEnd_ - coefStart_) * 2)
                return Fail("coefficient stream runs short");
        }
        return true;
    }

    // --- bit stream: 32-bit LE words, most significant bit first
    inline uint32_t Bits(int n) {
        // n must be from 1 to 32: the shift by 64 - n is undefined for 0, and one refill adds 32
        // bits. Unread bits are kept at the top of bitBuf_.
        if (bitCount_ < n) RefillBits();
        const uint32_t v = uint32_t(bitBuf_ >> (64 - n));
        bitBuf_ <<= n;
        bitCount_ -= n;
        return v;
    }
    inline uint32_t Bit() { return Bits(1); }
    void RefillBits() {
        uint32_t w = 0;
        if (end_ - bitPtr_ >= 4) {
            w = Rd32(bitPtr_);
            bitPtr_ += 4;
        } else if (bitPtr_ < end_) {
            // The last one to three bytes go through a zeroed buffer, so nothing is read beyond
            // end_ and the missing bytes count as 0.
            uint8_t tmp[4] = {};
            std::memcpy(tmp, bitPtr_, size_t(end_ - bitPtr_));
            w = Rd32(tmp);
            bitPtr_ = end_;
        } else {
            ++fakeWords_;
        }
        bitBuf_ |= uint64_t(w) << (32 - bitCount_);
        bitCount_ += 32;
    }

    // --- vector stream: 16-bit LE words
    inline uint32_t Vector() {
        // After a failure the caller still gets a 0 and finishes its block; Copy checks the
        // resulting source as usual, and Healthy then stops the decode.
        if (end_ - vecPtr_ < 2) {
            Fail("vector stream runs past the payload");
            return 0;
        }
        const uint32_t v = uint32_t(vecPtr_[0] | (vecPtr_[1] << 8));
        vecPtr_ += 2;
        return v;
    }

    // --- code stream: two 12-bit codes per three bytes
    inline uint32_t Code() {
        // The second code of a triple waits here for the next call, even if that call belongs to a
        // later block.
        if (codePending_) {
            codePending_ = false;
            return codeSecond_;
        }
        if (end_ - codePtr_ < 3) {
            Fail("code stream runs past the payload");
            return 0;
        }
        const uint8_t* p = codePtr_;
        codePtr_ += 3;
        // Bytes 34 12 AB (hex) give 0x234 first and 0xAB1 second.
        codeSecond_ = uint32_t((p[1] >> 4) | (p[2] << 4));
        codePending_ = true;
        return uint32_t(p[0] | ((p[1] & 15) << 8));
    }

    // --- coefficient stream: nibbles, low nibble of each byte first
    inline void RefillNibbles() {
        // Fast path, taken while eight bytes can be loaded at once. Bits above the counted nibbles
        // may remain in nibBuf_, but they are the next stream bytes in their right places, so
        // or-ing the same bytes in again changes nothing.
        if (coefEnd_ - coefPtr_ >= 8) {
            const int bits = nibCount_ * 4;
            nibBuf_ |= Rd64(coefPtr_) << bits;
            // Advances only by the whole bytes that fit. With 5 nibbles left, bits is 20: (63 -
            // 20) >> 3 = 5 bytes are taken and the count becomes (20 | 56) >> 2 = 15, which is 5 +
            // 10.
            coefPtr_ += (63 - bits) >> 3;
            nibCount_ = (bits | 56) >> 2;
        } else {
            // Near the end bytes are added singly, up to 15 or 16 nibbles. The limit of 14 keeps
            // the shift at 56 or below, so a whole byte still fits.
            while (nibCount_ <= 14) {
                uint64_t b = 0;
                if (coefPtr_ < coefEnd_)
                    b = *coefPtr_++;
                else
                    ++fakeBytes_;
                nibBuf_ |= b << (nibCount_ * 4);
                nibCount_ += 2;
            }
        }
    }

    // One component. Returns false on a run past 64 coefficients. The reader's state lives in
    // locals while the component is decoded.
    inline bool Component(int32_t* coef, const Slot* slot, uint32_t& occOut) {
        uint64_t buf = nibBuf_;
        int count = nibCount_;
        auto refill = [&]() {
            nibBuf_ = buf;
            nibCount_ = count;
            RefillNibbles();
            buf = nibBuf_;
            count = nibCount_;
        };
        auto nib = [&]() {
            const int v = int(buf & 15);
            buf >>= 4;
            --count;
            return v;
        };
        uint32_t occ = 0;
        int k = 0;
        auto place = [&](int v) {
            // There is no bounds check here: each case below makes sure that k stays under 64 for
            // all the values it is about to place.
            const Slot& e = slot[k];
            coef[e.pos] = v * e.mult;
            occ |= e.occ;
            ++k;
        };
        auto done = [&](bool ok) {
            nibBuf_ = buf;
            nibCount_ = count;
            occOut = occ;
            return ok;
        };
        // One round of the loop takes at most 6 nibbles (code 9 with three extra values), so
        // having 8 at the start of a round means nib needs no check of its own.
        if (count < 8) refill();
        {
            // The first value is a signed byte, high nibble first. (a ^ 8) - 8 extends the sign:
            // 15 and 0 give -16, 7 and 15 give 127. It is placed even when it is 0, so bit 0 of
            // both occupancy bytes gets set.
            const int a = nib(), b = nib();
            place(((a ^ 8) - 8) * 16 + b);
        }
        for (;;) {
            if (count < 8) refill();
            const int code = nib();
            switch (code) {
                case 0:
                    return done(true);
                case 1:
                    // A run of five zeros; code 14 is a run of one. The coefficients are already
                    // zero, so only k moves. Reaching 64 exactly is allowed, but continue skips
                    // the test at the loop's end, so an end code has to follow.
                    k += 5;
                    if (k > 64) return done(false);
                    continue;
                case 14:
                    k += 1;
                    if (k > 64) return done(false);
                    continue;
                case 2:
                case 3:
                case 4:
                case 5:
                case 6:
                case 7:
                    // One to three zeros, then 1 or -1 by the low bit: code 5 means two zeros and
                    // -1.
                    k += code >> 1;
                    if (k >= 64) return done(false);
                    place(code & 1 ? -1 : 1);
                    break;
                case 8: {
                    const int a = nib(), b = nib();
                    // The low two bits of a count the values beyond the first pair, and the high
                    // two bits give a run of 1 to 4 zeros. With a = 6 the run is 2 and extra is 2,
                    // so two zeros are followed by four values.
                    const int extra = a & 3;
                    k += (a >> 2) + 1;
                    if (k + 2 + extra > 64) return done(false);
                    place(kPA[b]);
                    place(kPB[b]);
                    if (extra) {
                        // With one extra value the nibble is still read whole, but only its kPA
                        // half is used. A third extra value takes another nibble.
                        const int n = nib();
                        place(kPA[n]);
                        if (extra >= 2) place(kPB[n]);
                        if (extra == 3) place(kPA[nib()]);
                    }
                    break;
                }
                case 9: {
                    const int a = nib(), b = nib();
                    const int extra = a & 3;
                    // The same split as in code 8, but each value takes a nibble of its own from
                    // kPC and there are 1 to 4 of them.
                    k += (a >> 2) + 1;
                    if (k + 1 + extra > 64) return done(false);
                    place(kPC[b]);
                    for (int i = 0; i < extra; ++i) place(kPC[nib()]);
                    break;
                }
                case 10: {
                    if (k + 2 > 64) return done(false);
                    const int n = nib();
                    place(kPA[n]);
                    place(kPB[n]);
                    break;
                }
                case 11:
                    if (k + 1 > 64) return done(false);
                    place(kPC[nib()]);
                    break;
                case 12:
                    if (k + 2 > 64) return done(false);
                    place(kPC[nib()]);
                    place(kPC[nib()]);
                    break;
                case 13:
                    if (k + 3 > 64) return done(false);
                    place(kPC[nib()]);
                    place(kPC[nib()]);
                    place(kPC[nib()]);
                    break;
                default: {  // 15
                    if (k + 1 > 64) return done(false);
                    // The escape for values the short codes cannot express: a signed byte, read
                    // like the first coefficient.
                    const int a = nib(), b = nib();
                    place(((a ^ 8) - 8) * 16 + b);
                    break;
                }
            }
            // A component filled by a placed value ends here without an end code. Reading on would
            // take the first nibble of the next component.
            if (k == 64) return done(true);
        }
    }

    // Transform-coded block into `dst` (top-left pixel) with pitch Width.
    void DctBlock(uint16_t* dst) {
        uint32_t occ[3];
        // The three components follow each other in one nibble stream, so they are read in this
        // order. Chroma uses its own step sizes. A failed component stops the chain, and the
        // occupancies not yet set are then not used.
        if (!Component(coef_[0], lumaSlots_, occ[0]) ||
            !Component(coef_[1], chromaSlots_, occ[1]) ||
            !Component(coef_[2], chromaSlots_, occ[2])) {
            Fail("coefficients run past 64 in a component");
            return;
        }
        alignas(16) int32_t out[3][64];
        for (int c = 0; c < 3; ++c) {
            Idct(coef_[c], out[c], occ[c]);
            // Has to come after the transform, which reads the same coefficients. The next block
            // relies on finding zeros wherever it places nothing.
            ClearRows(coef_[c], occ[c]);
        }
        Colour(out[0], out[1], out[2], dst, Width);
    }

    // A copy of shape `s` through transform `t` from pixel index `src` of `from` to (py, px)
    // of `out`, after checking the source rectangle.
    inline void Copy(Shape s, int t, uint16_t* out, int py, int px, const uint16_t* from,
                     int64_t src) {
        // Transforms from 4 on swap rows and columns, so the source rectangle is turned as well:
        // an 8 x 4 piece then reads 8 rows of 4 pixels.
        const int rows = t < 4 ? kShapeH[s] : kShapeW[s];
        const int cols = t < 4 ? kShapeW[s] : kShapeH[s];
        // The check is on the linear pixel index of the first and last source pixel. A rectangle
        // that crosses the right edge therefore goes on in the next row: four pixels from column
        // 638 of a 640-wide picture end with columns 0 and 1 below.
        if (src < 0 || src + int64_t(rows - 1) * Width + cols > kPixels) {
            Fail("block copy reads outside the picture");
            return;
        }
        kCopies<Width>[s][t](out + py * Width + px, from + src);
    }

    int32_t quality_ = 0;
    Slot lumaSlots_[64], chromaSlots_[64];
    alignas(16) int32_t coef_[3][64];  // all zero between blocks
    const uint8_t* end_;  // the payload's end: the bit, vector and code streams run to it
    const uint8_t* bitPtr_;
    uint64_t bitBuf_;
    int bitCount_;
    uint32_t fakeWords_;
    const uint8_t* vecPtr_;
    const uint8_t* codePtr_;
    bool codePending_;
    uint32_t codeSecond_ = 0;
    const uint8_t *coefStart_, *coefPtr_, *coefEnd_;
    uint64_t nibBuf_;
    int nibCount_;
    uint32_t fakeBytes_;
    const char* fail_ = nullptr;
};

inline int Mod(int v, int m) {
    // % keeps the sign of v, so a negative remainder is moved up to give a result in 0..m-1.
    v %= m;
    return v < 0 ? v + m : v;
}

// ---------------------------------------------------------------------------------------------
// Intra frames and panoramas share the long-vector copy with a 2-bit transform and flag.

template <int Width, int Height>
struct IntraLike {
    Decoder<Width, Height>& d;
    uint16_t* out;
    int y, x;

    // whole: the 8 x 8 block (source row y - dy), else halves and quadrants (y + 4 - dy).
    void LongVector(Shape s, int py, int px, bool whole) {
        // The transform is split over two streams: two bits here and the top bit of the vector
        // word as its lowest bit.
        const int b = int(d.Bits(2));
        const uint32_t w = d.Vector();
        const int t = 2 * b + int(w >> 15);
        const int dy = int(w & 127), dx = int((w >> 7) & 255);
        // y and x are the origin of the 8 x 8 block, not of the piece, so every piece of a block
        // measures its vector from the same point. The row is not wrapped; one above the picture
        // is refused by Copy.
        const int row = whole ? y - dy : y + 4 - dy;
        // The column offset runs from -127 to 128 and wraps around the picture: x = 0 with dx =
        // 255 gives -127, which is column 513 at width 640.
        const int col = Mod(x - dx + 128, Width);
        d.Copy(s, t, out, py, px, out, int64_t(row) * Width + col);
    }
};

bool DecodeIntra(Decoder<640, 480>& d, uint16_t* out) {
    IntraLike<640, 480> L{d, out, 0, 0};
    auto shortVec = [&](Shape s, int py, int px) {
        const uint32_t w = d.Vector();
        // One word holds everything: 12 bits of table index and, above them, 3 bits of transform.
        // The offset is added to the block's origin, not to the piece's own position.
        const HnmVector v = g_tables.local[w & 0xFFF];
        d.Copy(s, int((w >> 12) & 7), out, py, px, out, int64_t(L.y + v.dy) * 640 + (L.x + v.dx));
    };
    auto quadrant = [&](int qy, int qx) {
        switch (d.Bits(2)) {
            case 0:
                L.LongVector(k4x4, qy, qx, false);
                break;
            case 1:  // two wide pieces
                for (int h = 0; h < 4; h += 2) {
                    if (d.Bit() == 0) {
                        shortVec(k4x2, qy + h, qx);
                    } else {
                        shortVec(k2x2, qy + h, qx);
                        shortVec(k2x2, qy + h, qx + 2);
                    }
                }
                break;
            case 2:  // two tall pieces
                for (int w = 0; w < 4; w += 2) {
                    if (d.Bit() == 0) {
                        shortVec(k2x4, qy, qx + w);
                    } else {
                        shortVec(k2x2, qy, qx + w);
                        shortVec(k2x2, qy + 2, qx + w);
                    }
                }
                break;
            default:
                shortVec(k2x2, qy, qx);
                shortVec(k2x2, qy, qx + 2);
                shortVec(k2x2, qy + 2, qx);
                shortVec(k2x2, qy + 2, qx + 2);
                break;
        }
    };
    for (int y = 0; y < 480; y += 8) {
        for (int x = 0; x < 640; x += 8) {
            L.y = y;
            L.x = x;
            if (d.Bit() == 0) {
                if (d.Bit() == 0) {  // 00 horizontal halves
                    for (int h = 0; h < 8; h += 4) {
                        if (d.Bit() == 0) {
                            quadrant(y + h, x);
                            quadrant(y + h, x + 4);
                        } else {
                            L.LongVector(k8x4, y + h, x, false);
                        }
                    }
                } else {  // 01 vertical halves
                    for (int w = 0; w < 8; w += 4) {
                        if (d.Bit() == 0) {
                            quadrant(y, x + w);
                            quadrant(y + 4, x + w);
                        } else {
                            L.LongVector(k4x8, y, x + w, false);
                        }
                    }
                }
            } else if (d.Bit() == 0) {  // 10 quadrants
                quadrant(y, x);
                quadrant(y, x + 4);
                quadrant(y + 4, x);
                quadrant(y + 4, x + 4);
            } else if (d.Bit() == 0) {  // 110
                d.DctBlock(out + y * 640 + x);
            } else {  // 111
                L.LongVector(k8x8, y, x, true);
            }
            // Checked before the next block, so a stream that has run out ends the frame here. The
            // blocks decoded so far stay in the output.
            if (!d.Healthy()) return false;
        }
    }
    return true;
}

bool DecodePredicted(Decoder<640, 480>& d, const uint16_t* prev, uint16_t* out) {
    // The lambdas below capture these two by reference. The loops therefore assign to them instead
    // of declaring their own; with new loop variables the vectors would be measured from 0, 0.
    int y = 0, x = 0;
    auto motion = [&](Shape s, int py, int px) {
        // A motion code is 12 bits, so it cannot leave the table. Unlike the long and short
        // vectors, the displacement counts from the piece's own position.
        const HnmVector v = g_tables.spiral[d.Code()];
        d.Copy(s, 0, out, py, px, prev, int64_t(py + v.dy) * 640 + (px + v.dx));
    };
    auto skip = [&](Shape s, int py, int px) {
        d.Copy(s, 0, out, py, px, prev, int64_t(py) * 640 + px);
    };
    auto longVec = [&](Shape s, int py, int px, bool whole) {
        const int t = int(d.Bits(3));
        const uint32_t w = d.Vector();
        const int dy = int(w & 127), dx = int((w >> 7) & 255);
        const int col = Mod(x - dx + 128, 640);
        // The top bit chooses the source: 0 for the previous picture, with rows from y - 63 to y +
        // 64, and 1 for the picture being decoded, with the rows an intra frame would use.
        if ((w >> 15) == 0) {
            d.Copy(s, t, out, py, px, prev, int64_t(y + 64 - dy) * 640 + col);
        } else {
            const int row = whole ? y - dy : y + 4 - dy;
            d.Copy(s, t, out, py, px, out, int64_t(row) * 640 + col);
        }
    };
    auto shortVec = [&](Shape s, int py, int px) {
        const uint32_t w = d.Vector();
        const int t = int((w >> 12) & 7);
        // As with the long vector, the top bit picks the picture, and with it the table: nearT
        // spreads evenly around the block, local reaches mostly upwards.
        if ((w >> 15) == 0) {
            const HnmVector v = g_tables.nearT[w & 0xFFF];
            d.Copy(s, t, out, py, px, prev, int64_t(y + v.dy) * 640 + (x + v.dx));
        } else {
            const HnmVector v = g_tables.local[w & 0xFFF];
            d.Copy(s, t, out, py, px, out, int64_t(y + v.dy) * 640 + (x + v.dx));
        }
    };
    // Small piece: 0 motion, 10 short vector, 11 skip.
    auto small = [&](int py, int px) {
        if (d.Bit() == 0)
            motion(k2x2, py, px);
        else if (d.Bit() == 0)
            shortVec(k2x2, py, px);
        else
            skip(k2x2, py, px);
    };
    // Wide or tall piece: 0 motion, 10 short vector, 110 skip, 111 two small pieces.
    auto piece = [&](Shape s, int py, int px) {
        if (d.Bit() == 0) {
            motion(s, py, px);
        } else if (d.Bit() == 0) {
            shortVec(s, py, px);
        } else if (d.Bit() == 0) {
            skip(s, py, px);
        } else if (s == k4x2) {
            small(py, px);
            small(py, px + 2);
        } else {
            // A tall piece splits into an upper and a lower half, a wide one into left and right.
            // The small pieces are read in that order from the shared streams.
            small(py, px);
            small(py + 2, px);
        }
    };
    auto quadrant = [&](int qy, int qx) {
        switch (d.Bits(2)) {
            case 0:
                motion(k4x4, qy, qx);
                return;
            case 1:
                longVec(k4x4, qy, qx, false);
                return;
            case 2:
                if (d.Bit() == 0) {
                    skip(k4x4, qy, qx);
                } else {
                    piece(k4x2, qy, qx);
                    piece(k4x2, qy + 2, qx);
                }
                return;
            default:
                if (d.Bit() == 0) {
                    piece(k2x4, qy, qx);
                    piece(k2x4, qy, qx + 2);
                } else {
                    small(qy, qx);
                    small(qy, qx + 2);
                    small(qy + 2, qx);
                    small(qy + 2, qx + 2);
                }
                return;
        }
    };
    // Half: 00 motion, 01 long vector, 10 two quadrants, 11 skip.
    auto half = [&](Shape s, int py, int px) {
        switch (d.Bits(2)) {
            case 0:
                motion(s, py, px);
                return;
            case 1:
                longVec(s, py, px, false);
                return;
            case 2:
                if (s == k8x4) {
                    quadrant(py, px);
                    quadrant(py, px + 4);
                } else {
                    quadrant(py, px);
                    quadrant(py + 4, px);
                }
                return;
            default:
                skip(s, py, px);
                return;
        }
    };
    // Block codes: 00 motion, 010 long vector, 011 transform block, 100 two wide halves, 101 two
    // tall halves, 110 skip, 1110 four quadrants. 1111 is refused.
    for (y = 0; y < 480; y += 8) {
        for (x = 0; x < 640; x += 8) {
            switch (d.Bits(2)) {
                case 0:
                    motion(k8x8, y, x);
                    break;
                case 1:
                    if (d.Bit() == 0)
                        longVec(k8x8, y, x, true);
                    else
                        d.DctBlock(out + y * 640 + x);
                    break;
                case 2:
                    if (d.Bit() == 0) {
                        half(k8x4, y, x);
                        half(k8x4, y + 4, x);
                    } else {
                        half(k4x8, y, x);
                        half(k4x8, y, x + 4);
                    }
                    break;
                default:
                    if (d.Bit() == 0) {
                        skip(k8x8, y, x);
                    } else if (d.Bit() == 0) {
                        quadrant(y, x);
                        quadrant(y, x + 4);
                        quadrant(y + 4, x);
                        quadrant(y + 4, x + 4);
                    } else {
                        return d.Fail("reserved block code in a predicted frame");
                    }
                    break;
            }
            if (!d.Healthy()) return false;
        }
    }
    return true;
}

bool DecodePano(Decoder<2048, 768>& d, uint16_t* pic) {
    IntraLike<2048, 768> L{d, pic, 0, 0};
    auto codeCopy = [&](uint32_t v, int py, int px) {
        // The index is put together from scattered bits: bits 8 to 11 are its low part, bits 4 to
        // 7 count 16 each and bit 0 counts 256. Code 0x5A3 gives transform 1 and index 5 + 160 +
        // 256 = 421, the displacement of row -13 and column 14.
        const int t = int((v >> 1) & 7);
        const int i = int(((v >> 8) & 15) + 16 * ((v >> 4) & 15) + 256 * (v & 1));
        const HnmVector o = g_tables.pano[i];
        d.Copy(k2x2, t, pic, py, px, pic, int64_t(L.y + o.dy) * 2048 + (L.x + o.dx));
    };
    auto quadrant = [&](int qy, int qx) {
        if (d.Bit() == 0) {
            L.LongVector(k4x4, qy, qx, false);
            return;
        }
        const uint32_t c0 = d.Code();
        const uint32_t c1 = d.Code();
        const uint32_t c2 = d.Code();
        const uint32_t c3 = d.Code();
        codeCopy(c0, qy, qx);
        codeCopy(c1, qy, qx + 2);
        codeCopy(c2, qy + 2, qx);
        codeCopy(c3, qy + 2, qx + 2);
    };
    for (int y = 0; y < 768; y += 8) {
        for (int x = 0; x < 2048; x += 8) {
            L.y = y;
            L.x = x;
            // Block codes: 0 four quadrants, 10 long vector for the whole block, 11 transform
            // block. All copies take their source from the panorama itself.
            if (d.Bit() == 0) {
                quadrant(y, x);
                quadrant(y, x + 4);
                quadrant(y + 4, x);
                quadrant(y + 4, x + 4);
            } else if (d.Bit() == 0) {
                L.LongVector(k8x8, y, x, true);
            } else {
                d.DctBlock(pic + y * 2048 + x);
            }
            if (!d.Healthy()) return false;
        }
    }
    return true;
}

// Each decoder keeps its stream positions and coefficient blocks here, and both report through
// g_error, so two decode calls must not run at the same time.
Decoder<640, 480> g_frameDecoder;
Decoder<2048, 768> g_panoDecoder;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Public interface

bool HnmParsePayloadHeader(const uint8_t* payload, size_t size, HnmPayloadHeader& header) {
    // On failure the header is left as it was. The words are little-endian, and Start takes the
    // offsets as counted from the beginning of the payload.
    if (payload == nullptr || size < kHnmPayloadHeaderSize) return false;
    header.quality = int32_t(Rd32(payload));
    header.bitStreamOffset = Rd32(payload + 4);
    header.vectorStreamOffset = Rd32(payload + 8);
    header.codeStreamOffset = Rd32(payload + 12);
    header.coefStreamOffset = Rd32(payload + 16);
    header.coefStreamEnd = Rd32(payload + 20);
    return true;
}

void HnmDecoderInit(int pixelBits) {
    // Tables and SIMD level are set up once. A later call changes only the pixel layout and leaves
    // a level chosen with HnmSetSimdLevel in place.
    if (!g_tables.built) {
        BuildDisplacements();
#if defined(__SSE2__)
        g_tables.simdMax = 1;
#endif
#ifdef VL_HNM_AVX2
        if (__builtin_cpu_supports("avx2")) g_tables.simdMax = 2;
#endif
        g_tables.simd = g_tables.simdMax;
        g_tables.built = true;
    }
    // Anything but 15 selects 5-6-5.
    g_tables.pixelBits = pixelBits == 15 ? 15 : 16;
}

int HnmDecoderPixelBits() {
    // This one does not trigger the set-up, so it gives 0 until HnmDecoderInit has run.
    return g_tables.pixelBits;
}

bool HnmDecodePanorama(const uint8_t* payload, size_t size, uint16_t* picture) {
    g_error = "";
    if (!g_tables.built) HnmDecoderInit(16);
    if (picture == nullptr) return g_panoDecoder.Fail("no picture");
    if (!g_panoDecoder.Start(payload, size)) return false;
    return DecodePano(g_panoDecoder, picture);
}

bool HnmDecodeFrame(const uint8_t* payload, size_t size, const uint16_t* previous,
                    uint16_t* output) {
    g_error = "";
    if (!g_tables.built) HnmDecoderInit(16);
    if (output == nullptr) return g_frameDecoder.Fail("no picture");
    if (!g_frameDecoder.Start(payload, size)) return false;
    // The sign of the quality is the frame type: negative means intra, which needs no previous
    // picture. The step sizes depend on the magnitude alone, and Start has already refused 0.
    if (g_frameDecoder.Quality() < 0) return DecodeIntra(g_frameDecoder, output);
    if (previous == nullptr) return g_frameDecoder.Fail("no previous picture");
    // The two pictures have to be separate buffers. Motion may read to any side of a block, and in
    // a shared buffer the blocks above and to the left would already hold new pixels.
    return DecodePredicted(g_frameDecoder, previous, output);
}

const char* HnmDecodeErrorText() {
    return g_error;
}

// ---------------------------------------------------------------------------------------------
// Tables for the encoder and tests

const HnmVector* HnmSpiralTable() {
    // The table is not rebuilt once it exists, so the pointer stays good for the life of the
    // program. The other table getters work the same way.
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.spiral;
}
const HnmVector* HnmNearTable() {
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.nearT;
}
const HnmVector* HnmLocalTable() {
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.local;
}
const HnmVector* HnmPanoramaTable() {
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.pano;
}

void HnmBuildQuant(int quality, int32_t luma[64], int32_t chroma[64]) {
    // Widened before the sign is changed, because the most negative int has no positive
    // counterpart.
    const int64_t magnitude = quality < 0 ? -int64_t(quality) : quality;
    const int q = int(std::clamp<int64_t>(magnitude, 1, 100));
    // Quality 50 gives 100 percent, 75 gives 50, 10 gives 500, and 100 gives 0, where the lower
    // limit of 8 below decides every step.
    const int s = q < 50 ? 5000 / q : 200 - 2 * q;
    for (int k = 0; k < 64; ++k) {
        const int n = kHnmZigZag[k];
        // Rounded to the nearest percent step and held to 8..255. At quality 75 the base step 16
        // becomes (16 x 50 + 50) / 100 = 8.
        int64_t l = std::clamp((kHnmLumaQuant[n] * s + 50) / 100, 8, 255);
        int64_t c = std::clamp((kHnmChromaQuant[n] * s + 50) / 100, 8, 255);
        // The scale has 14 fraction bits and only 13 are shifted out, so the multiplier is twice
        // the real step: 8 x 16384 >> 13 = 16. The extra bit gives the integer transform some
        // precision, and the colour conversion removes it again.
        luma[k] = int32_t((l * kHnmAanScale[n]) >> 13);
        chroma[k] = int32_t((c * kHnmAanScale[n]) >> 13);
    }
}

uint16_t HnmColourPixel(int r, int g, int b) {
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.pixelBits == 15 ? PackPixel<10, 1, 30>(r, g, b) : PackPixel<11, 0, 62>(r, g, b);
}

void HnmIdctComponent(int32_t coef[64], uint32_t occupancy, int32_t out[64]) {
    // occupancy has to mark the row and column of every non-zero coefficient and have bit 0 of
    // both bytes set, as Component delivers it; coefficients it misses may be ignored. The input
    // block is left unchanged.
    Idct(coef, out, occupancy);
}

int HnmSimdLevel() {
    if (!g_tables.built) HnmDecoderInit(16);
    return g_tables.simd;
}

int HnmSetSimdLevel(int level) {
    if (!g_tables.built) HnmDecoderInit(16);
    // The level can only be lowered from what the processor offers: asking for 2 where only SSE2
    // is present gives 1. The returned value is the level in effect.
    g_tables.simd = std::clamp(level, 0, g_tables.simdMax);
    return g_tables.simd;
}

void HnmIdctComponentScalar(int32_t coef[64], uint32_t occupancy, int32_t out[64]) {
    // Unlike HnmIdctComponent this transforms coef itself, so a caller who wants to compare both
    // has to keep a copy of the coefficients.
    IdctScalar(coef, occupancy);
    std::memcpy(out, coef, 64 * sizeof(int32_t));
}

void HnmColourBlock(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* dst,
                    int pitch) {
    if (!g_tables.built) HnmDecoderInit(16);
    Colour(y, u, v, dst, pitch);
}
