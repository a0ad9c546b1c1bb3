// The projection, the renderer and the screen-to-picture mapping. Floating point is used only
// when the view changes (WarpSetView); a frame costs the fixed-point render alone.
#include "panorama/MyWarp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "base/GameState.h"

float WRP_Alpha = 0.0f;
float WRP_Beta = 0.0f;

namespace {

constexpr float kNormalFov = 75.137f;
constexpr float kNormalPitchLimit = 50.0f;
constexpr int kRows = kWarpGridRows;
constexpr int kCols = kWarpGridCols;
constexpr int kHalf = 20;
// Buffer rows the grid points are kept inside whatever the angles. The game's views never come
// near them (their samples stay within rows 4 to 764); the line walk keeps the samples between
// the points of a wider view inside the picture.
constexpr int32_t kRowMin = 1 << 16;
constexpr int32_t kRowMax = 766 << 16;
constexpr float kStillVelocity = 1e-10f;

struct Projection {
    float pi = 0, twoPi = 0;
    float rp = 0;
    float step = 0;
    float s = 0;
    float fov = 0;         // radians
    float pitchLimit = 0;  // radians
    float fovDegrees = kNormalFov;
    float rowAngle[kRows] = {};
    float rowLen[kRows] = {};
    float colTan[kHalf + 1] = {};
    float radial[kRows][kHalf + 1] = {};
};

Projection g_proj;
bool g_projReady = false;
WarpPoint g_grid[kRows * kCols];
float g_velAlpha = 0.0f;
float g_velBeta = 0.0f;
int32_t g_pitch = 640;  // screen pitch in pixels

void EnsureProjection() {
    if (!g_projReady) WarpSetupProjection(kNormalFov, kNormalPitchLimit);
}

// Largest row value a line's sample may take (11 fraction bits): row 766, so that a 32-bit
// read at any sample stays inside the picture.
constexpr int32_t kLineRowMax = (767 << 11) - 1;
// Whether a line of the current grid may sample outside rows 0 .. 766. Never for the game's
// views, whose samples stay within rows 4 to 764.
bool g_linesMayLeave = false;

// The line walk's samples overshoot a cell's corners by at most 15/512 of their row spread (its
// cross term lags the rows by half a line), a spread one step across and one step down bound;
// its rounding moves them by less than a row. The halves of a grid row share their rows, so
// the left half and the centre show every row and every step.
bool LinesMayLeave() {
    int32_t low = g_grid[0].r, high = g_grid[0].r, across = 0, down = 0;
    for (int j = 0; j < kRows; ++j) {
        const WarpPoint* row = &g_grid[j * kCols];
        for (int k = 0; k <= kHalf; ++k) {
            const int32_t r = row[k].r;
            low = std::min(low, r);
            high = std::max(high, r);
            if (k > 0) across = std::max(across, std::abs(r - row[k - 1].r));
            if (j > 0) down = std::max(down, std::abs(r - row[k - kCols].r));
        }
    }
    const int32_t margin = (across + down) / 32 + (1 << 16);
    return low - margin < 0 || high + margin > (kLineRowMax + 1) << 5;
}

int32_t ClampRow(float value) {
    int32_t r = static_cast<int32_t>(value);
    if (r < kRowMin) return kRowMin;
    if (r > kRowMax) return kRowMax;
    return r;
}

}  // namespace

void WarpSetupProjection(float fovDegrees, float pitchLimitDegrees) {
    Projection& p = g_proj;
    p.pi = 4.0f * std::acos(std::sqrt(2.0f) / 2.0f);
    p.twoPi = 2.0f * p.pi;
    const float degree = p.pi / 180.0f;
    p.fovDegrees = fovDegrees;
    p.fov = fovDegrees * degree;
    p.pitchLimit = pitchLimitDegrees * degree;
    p.rp = 384.0f / std::sin(155.0f * degree / 2.0f);
    p.step = std::tan(p.fov / 2.0f) * 16.0f / 320.0f;
    p.s = 134217728.0f / p.twoPi;
    for (int j = 0; j < kRows; ++j) {
        const float v = static_cast<float>(j - 15) * p.step;
        p.rowAngle[j] = std::atan2(v, 1.0f);
        p.rowLen[j] = std::sqrt(v * v + 1.0f);
    }
    for (int k = 0; k <= kHalf; ++k) p.colTan[k] = static_cast<float>(k - kHalf) * p.step;
    for (int j = 0; j < kRows; ++j) {
        for (int k = 0; k <= kHalf; ++k) {
            p.radial[j][k] = p.rowLen[j] * p.rp * 65536.0f /
                             std::sqrt(p.colTan[k] * p.colTan[k] + p.rowLen[j] * p.rowLen[j]);
        }
    }
    g_projReady = true;
}

void WarpSetView(float a, float b) {
    EnsureProjection();
    const Projection& p = g_proj;
    const double limit = 0.9 * static_cast<double>(p.pitchLimit);
    if (limit < b) {
        b = static_cast<float>(limit);
    } else if (b < -limit) {
        b = static_cast<float>(-limit);
    }
    WRP_Beta = b;
    if (a >= p.twoPi) {
        a = a - p.twoPi;
    } else if (a < 0.0f) {
        a = a + p.twoPi;
    }
    WRP_Alpha = a;

    const float o = 134217728.0f - a * p.s;
    for (int j = 0; j < kRows; ++j) {
        const float t = b + p.rowAngle[j];
        const float s = std::sin(t);
        const float w = std::cos(t) * p.rowLen[j];
        WarpPoint* row = &g_grid[j * kCols];
        for (int k = 0; k < kHalf; ++k) {
            const float bx = std::atan2(p.colTan[k], w) * p.s;
            const int32_t r = ClampRow(25165824.0f - s * p.radial[j][k]);
            row[k] = {static_cast<int32_t>(o + bx), r};
            row[kCols - 1 - k] = {static_cast<int32_t>(o - bx), r};
        }
        row[kHalf] = {
            static_cast<int32_t>(134217728.0f - (a - std::atan2(p.colTan[kHalf], w)) * p.s),
            ClampRow(25165824.0f - s * p.radial[j][kHalf])};
    }
    g_linesMayLeave = LinesMayLeave();
}

void WarpSetPitch(int32_t pitchPixels) {
    g_pitch = pitchPixels;
}

namespace {

// One screen line of a 16 x 16 cell: the 16 samples are (c >> 21) + (r & 0x1FF800) for
// c += cStep and r += rStep, so a kernel needs nothing of the cell walk.
struct WarpLine {
    uint32_t c, cStep, r, rStep;
};

constexpr int kCells = kCols - 1;
constexpr uint32_t kRowBits = 0x1FF800u;
// A line of a view that may leave the rows (see LinesMayLeave) is pulled in to its clamped
// end points, all of its samples lying between them; a line inside is kept as it is.
void KeepLinesInside(WarpLine (&lines)[16][kCells]) {
    for (auto& row : lines) {
        for (WarpLine& l : row) {
            const int32_t r = static_cast<int32_t>(l.r), step = static_cast<int32_t>(l.rStep);
            const int32_t last = r + 15 * step;
            if (r >= 0 && r <= kLineRowMax && last >= 0 && last <= kLineRowMax) continue;
            const int32_t first = std::clamp(r, 0, kLineRowMax);
            l.r = static_cast<uint32_t>(first);
            l.rStep = static_cast<uint32_t>((std::clamp(last, 0, kLineRowMax) - first) / 15);
        }
    }
}

// Interpolates one row of cells between its grid points, line by line, into lines[line][cell].
void WalkCellRow(int cy, WarpLine (&lines)[16][kCells]) {
    const WarpPoint* top = &g_grid[cy * kCols];
    const WarpPoint* bottom = top + kCols;
    for (int cx = 0; cx < kCells; ++cx) {
        const WarpPoint p00 = top[cx], p01 = top[cx + 1];
        const WarpPoint p10 = bottom[cx], p11 = bottom[cx + 1];
        int32_t dCx = (p01.c - p00.c) >> 4;
        int32_t dRx = (p01.r - p00.r) >> 9;
        const int32_t ddC = (((p11.c - p10.c) >> 4) - ((p01.c - p00.c) >> 4)) >> 4;
        const int32_t ddR = (((p11.r - p10.r) >> 4) - ((p01.r - p00.r) >> 4)) >> 9;
        const int32_t dCy = (p10.c - p00.c) >> 4;
        const int32_t dRy = (p10.r - p00.r) >> 9;
        int32_t cl = (2 * p00.c + dCy) >> 1;
        int32_t rl = (2 * (p00.r >> 5) + dRy) >> 1;
        for (int line = 0; line < 16; ++line) {
            lines[line][cx] = {
                static_cast<uint32_t>(2 * cl + dCx) << 4, static_cast<uint32_t>(dCx) << 5,
                static_cast<uint32_t>((2 * rl + dRx) >> 1), static_cast<uint32_t>(dRx)};
            cl += dCy;
            rl += dRy;
            dCx += ddC;
            dRx += ddR;
        }
    }
}

void DrawLinesScalar(const WarpLine (&lines)[16][kCells], const uint16_t* picture, uint16_t* out,
                     int32_t pitch) {
    for (int line = 0; line < 16; ++line, out += pitch) {
        for (int cx = 0; cx < kCells; ++cx) {
            const WarpLine& l = lines[line][cx];
            uint16_t* dst = out + cx * 16;
            uint32_t c = l.c, r = l.r;
            const uint32_t rLast = r + 15 * l.rStep;
            if (((r ^ rLast) & kRowBits) == 0 &&
                (static_cast<int32_t>(l.rStep) >= 0 ? rLast >= r : rLast <= r)) {
                // The whole line samples one picture row: only the column moves.
                const uint16_t* source = picture + (r & kRowBits);
                for (int x = 0; x < 16; ++x) {
                    dst[x] = source[c >> 21];
                    c += l.cStep;
                }
            } else {
                for (int x = 0; x < 16; ++x) {
                    dst[x] = picture[(c >> 21) + (r & kRowBits)];
                    c += l.cStep;
                    r += l.rStep;
                }
            }
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define VL_WARP_SIMD 1

// The gathers read 32 bits at each sample, the sample and the pixel after it; rows are kept at
// 766 at most (kLineRowMax), so that pixel is always inside the 2048 x 768 buffer.
__attribute__((target("avx2"))) void DrawLinesAvx2(const WarpLine (&lines)[16][kCells],
                                                   const uint16_t* picture, uint16_t* out,
                                                   int32_t pitch) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i rowMask = _mm256_set1_epi32(static_cast<int>(kRowBits));
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    const int* base = reinterpret_cast<const int*>(picture);
    for (int line = 0; line < 16; ++line, out += pitch) {
        for (int cx = 0; cx < kCells; ++cx) {
            const WarpLine& l = lines[line][cx];
            const __m256i cStep = _mm256_set1_epi32(static_cast<int>(l.cStep));
            const __m256i rStep = _mm256_set1_epi32(static_cast<int>(l.rStep));
            const __m256i c0 = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(l.c)),
                                                _mm256_mullo_epi32(lane, cStep));
            const __m256i r0 = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(l.r)),
                                                _mm256_mullo_epi32(lane, rStep));
            const __m256i c1 = _mm256_add_epi32(c0, _mm256_slli_epi32(cStep, 3));
            const __m256i r1 = _mm256_add_epi32(r0, _mm256_slli_epi32(rStep, 3));
            const __m256i i0 =
                _mm256_add_epi32(_mm256_srli_epi32(c0, 21), _mm256_and_si256(r0, rowMask));
            const __m256i i1 =
                _mm256_add_epi32(_mm256_srli_epi32(c1, 21), _mm256_and_si256(r1, rowMask));
            const __m256i g0 = _mm256_and_si256(_mm256_i32gather_epi32(base, i0, 2), low);
            const __m256i g1 = _mm256_and_si256(_mm256_i32gather_epi32(base, i1, 2), low);
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(g0, g1), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + cx * 16), packed);
        }
    }
}

// Most lines sample a small block of the picture: up to 2 rows of 32 columns, or 4 or 8 rows
// of 16. Loading that block and picking the samples with word permutes costs far less than a
// gather. The walk being linear, the true (unwrapped) first and last samples bound the others.
struct LineBlock {
    int rows = 0;  // 2, 4 or 8; 0 when the line needs the gather
    uint32_t row = 0, column = 0;
};

LineBlock FindLineBlock(const WarpLine& l) {
    // Rows stay within 0 .. 766 (kLineRowMax), so only the columns can wrap.
    const int64_t r0 = static_cast<int32_t>(l.r);
    const int64_t r15 = r0 + 15 * static_cast<int64_t>(static_cast<int32_t>(l.rStep));
    const int64_t c0 = l.c;
    const int64_t c15 = c0 + 15 * static_cast<int64_t>(static_cast<int32_t>(l.cStep));
    LineBlock block;
    if (c15 < 0 || c15 > 0xFFFFFFFF) return block;
    const int64_t rowLow = (r0 < r15 ? r0 : r15) >> 11, rowHigh = (r0 < r15 ? r15 : r0) >> 11;
    const int64_t colLow = (c0 < c15 ? c0 : c15) >> 21, colHigh = (c0 < c15 ? c15 : c0) >> 21;
    const int64_t rowSpan = rowHigh - rowLow, colSpan = colHigh - colLow;
    int width;
    if (rowSpan < 2 && colSpan < 32) {
        block.rows = 2, width = 32;
    } else if (rowSpan < 8 && colSpan < 16) {
        block.rows = rowSpan < 4 ? 4 : 8, width = 16;
    } else {
        return block;
    }
    // Near the bottom or the right edge the block moves in so that it stays inside the picture.
    block.row = static_cast<uint32_t>(rowLow < kWarpHeight - block.rows ? rowLow
                                                                        : kWarpHeight - block.rows);
    block.column = static_cast<uint32_t>(colLow < kWarpWidth - width ? colLow : kWarpWidth - width);
    return block;
}

// GCC 12's AVX-512 headers start some results from an undefined value it then warns about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f,avx512bw"))) inline __m512i LoadRowPair(const uint16_t* first) {
    return _mm512_inserti64x4(
        _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first))),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + kWarpWidth)), 1);
}

__attribute__((target("avx512f,avx512bw"))) void DrawLinesAvx512(
    const WarpLine (&lines)[16][kCells], const uint16_t* picture, uint16_t* out, int32_t pitch) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i rowMask = _mm512_set1_epi32(static_cast<int>(kRowBits));
    for (int line = 0; line < 16; ++line, out += pitch) {
        for (int cx = 0; cx < kCells; ++cx) {
            const WarpLine& l = lines[line][cx];
            const __m512i c = _mm512_add_epi32(
                _mm512_set1_epi32(static_cast<int>(l.c)),
                _mm512_mullo_epi32(lane, _mm512_set1_epi32(static_cast<int>(l.cStep))));
            const __m512i r = _mm512_add_epi32(
                _mm512_set1_epi32(static_cast<int>(l.r)),
                _mm512_mullo_epi32(lane, _mm512_set1_epi32(static_cast<int>(l.rStep))));
            const __m512i columns = _mm512_srli_epi32(c, 21);
            const __m512i rows = _mm512_and_si512(r, rowMask);
            __m256i* dst = reinterpret_cast<__m256i*>(out + cx * 16);
            const LineBlock block = FindLineBlock(l);
            if (block.rows == 0) {
                const __m512i gathered =
                    _mm512_i32gather_epi32(_mm512_add_epi32(columns, rows), picture, 2);
                _mm256_storeu_si256(dst, _mm512_cvtepi32_epi16(gathered));
                continue;
            }
            // Index into the block, rows one after the other: a row is 2048 in `rows`, and
            // 32 or 16 words in the block.
            const uint16_t* first = picture + block.row * kWarpWidth + block.column;
            const __m512i fromRow =
                _mm512_sub_epi32(rows, _mm512_set1_epi32(static_cast<int>(block.row * kWarpWidth)));
            const __m512i fromColumn =
                _mm512_sub_epi32(columns, _mm512_set1_epi32(static_cast<int>(block.column)));
            if (block.rows == 2) {
                const __m512i index = _mm512_castsi256_si512(_mm512_cvtepi32_epi16(
                    _mm512_add_epi32(fromColumn, _mm512_srli_epi32(fromRow, 6))));
                const __m512i picked = _mm512_permutex2var_epi16(
                    _mm512_loadu_si512(first), index, _mm512_loadu_si512(first + kWarpWidth));
                _mm256_storeu_si256(dst, _mm512_castsi512_si256(picked));
                continue;
            }
            const __m512i index32 = _mm512_add_epi32(fromColumn, _mm512_srli_epi32(fromRow, 7));
            const __m512i index = _mm512_castsi256_si512(_mm512_cvtepi32_epi16(index32));
            __m512i picked = _mm512_permutex2var_epi16(LoadRowPair(first), index,
                                                       LoadRowPair(first + 2 * kWarpWidth));
            if (block.rows == 8) {
                const __m512i lowerHalf =
                    _mm512_permutex2var_epi16(LoadRowPair(first + 4 * kWarpWidth), index,
                                              LoadRowPair(first + 6 * kWarpWidth));
                const __mmask16 inLowerHalf =
                    _mm512_test_epi32_mask(index32, _mm512_set1_epi32(64));
                picked = _mm512_mask_blend_epi16(inLowerHalf, picked, lowerHalf);
            }
            _mm256_storeu_si256(dst, _mm512_castsi512_si256(picked));
        }
    }
}
#pragma GCC diagnostic pop
#endif

int g_simdMax = -1;  // what the processor offers, found on first use
int g_simd = 0;

void EnsureSimdLevel() {
    if (g_simdMax >= 0) return;
    g_simdMax = 0;
#ifdef VL_WARP_SIMD
    if (__builtin_cpu_supports("avx2")) g_simdMax = 1;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) g_simdMax = 2;
#endif
    g_simd = g_simdMax;
}

}  // namespace

int WarpSimdLevel() {
    EnsureSimdLevel();
    return g_simd;
}

int WarpSetSimdLevel(int level) {
    EnsureSimdLevel();
    g_simd = level < 0 ? 0 : (level > g_simdMax ? g_simdMax : level);
    return g_simd;
}

namespace {

void MarkColumns(int64_t first, int64_t last, WarpSampleBounds* bounds) {
    if (last - first >= kWarpWidth - 1) {
        std::fill(std::begin(bounds->columns), std::end(bounds->columns), ~uint64_t{0});
        return;
    }
    for (int64_t c = first; c <= last; ++c) {
        const uint32_t column = static_cast<uint32_t>(c) & (kWarpWidth - 1);
        bounds->columns[column >> 6] |= uint64_t{1} << (column & 63);
    }
}

// Adds the pixels one row of cells samples. A line's samples lie between its first and its
// last (the walk is linear), its columns modulo 2048; the lines of a cell lie within a few
// columns of each other, so each cell's are taken together, relative to its first line.
void AddCellRowBounds(const WarpLine (&lines)[16][kCells], WarpSampleBounds* bounds) {
    for (int cx = 0; cx < kCells; ++cx) {
        const uint32_t reference = lines[0][cx].c;
        int64_t cLow = 0, cHigh = 0;
        int64_t rLow = static_cast<int32_t>(lines[0][cx].r), rHigh = rLow;
        for (int line = 0; line < 16; ++line) {
            const WarpLine& l = lines[line][cx];
            const int64_t c0 = static_cast<int32_t>(l.c - reference);
            const int64_t c15 = c0 + 15 * static_cast<int64_t>(static_cast<int32_t>(l.cStep));
            const int64_t r0 = static_cast<int32_t>(l.r);
            const int64_t r15 = r0 + 15 * static_cast<int64_t>(static_cast<int32_t>(l.rStep));
            cLow = std::min({cLow, c0, c15});
            cHigh = std::max({cHigh, c0, c15});
            rLow = std::min({rLow, r0, r15});
            rHigh = std::max({rHigh, r0, r15});
        }
        MarkColumns((reference + cLow) >> 21, (reference + cHigh) >> 21, bounds);
        // Rows outside the picture never happen (the lines are kept inside); were they to,
        // the whole height is taken.
        if (rLow < 0 || rHigh > kLineRowMax) rLow = 0, rHigh = int64_t{kWarpHeight} << 11;
        bounds->rowLow = std::min<int32_t>(bounds->rowLow, static_cast<int32_t>(rLow >> 11));
        bounds->rowHigh = std::max<int32_t>(
            bounds->rowHigh, std::min<int32_t>(static_cast<int32_t>(rHigh >> 11), kWarpHeight - 1));
    }
}

}  // namespace

void WarpRender(const uint16_t* picture, uint16_t* screen) {
    WarpRenderBounded(picture, screen, nullptr);
}

void WarpRenderBounded(const uint16_t* picture, uint16_t* screen, WarpSampleBounds* bounds) {
    EnsureSimdLevel();
    const int32_t pitch = g_pitch;
    if (bounds != nullptr) *bounds = WarpSampleBounds{kWarpHeight, -1, {}};
    WarpLine lines[16][kCells];
    for (int cy = 0; cy < kRows - 1; ++cy) {
        WalkCellRow(cy, lines);
        if (g_linesMayLeave) KeepLinesInside(lines);
        if (bounds != nullptr) AddCellRowBounds(lines, bounds);
        uint16_t* cellRow = screen + static_cast<ptrdiff_t>(cy) * 16 * pitch;
#ifdef VL_WARP_SIMD
        if (g_simd == 2) {
            DrawLinesAvx512(lines, picture, cellRow, pitch);
            continue;
        }
        if (g_simd == 1) {
            DrawLinesAvx2(lines, picture, cellRow, pitch);
            continue;
        }
#endif
        DrawLinesScalar(lines, picture, cellRow, pitch);
    }
}

void WarpScreenToPicture(int32_t x, int32_t y, int32_t* column, int32_t* row) {
    if (x < 0) x = 0;
    if (x > 639) x = 639;
    if (y < 0) y = 0;
    if (y > 479) y = 479;
    const int cx = x >> 4, cy = y >> 4;
    const int32_t fx = x & 15, fy = y & 15;
    const WarpPoint p00 = g_grid[cy * kCols + cx], p01 = g_grid[cy * kCols + cx + 1];
    const WarpPoint p10 = g_grid[(cy + 1) * kCols + cx], p11 = g_grid[(cy + 1) * kCols + cx + 1];
    const int32_t wa = (16 - fy) * fx;
    const int32_t wb = fy * fx;
    const int32_t c = p00.c + wa * ((p01.c - p00.c) >> 8) + fy * ((p10.c - p00.c) >> 4) +
                      wb * ((p11.c - p10.c) >> 8);
    const int32_t r = p00.r + wa * ((p01.r - p00.r) >> 8) + fy * ((p10.r - p00.r) >> 4) +
                      wb * ((p11.r - p10.r) >> 8);
    *column = (c >> 16) & 2047;
    *row = 767 - (r >> 16);
}

void WarpPanAt(int32_t px, int32_t py) {
    int32_t h = 0, v = 0;
    if (px < 100) {
        h = 100 - px;
    } else if (px > 540) {
        h = 540 - px;
    }
    if (py < 100) {
        v = py - 100;
    } else if (py > 380) {
        v = py - 380;
    }
    int32_t speed = g_game.panSpeed;
    if (speed < 0) speed = 0;
    if (speed > 4) speed = 4;
    const int32_t d = 5 - speed;
    g_velAlpha += static_cast<float>(h) / static_cast<float>(d * 250 * 5);
    g_velBeta += static_cast<float>(v) / static_cast<float>(d * 300 * 5);
    if (g_velAlpha == 0.0f && g_velBeta == 0.0f) return;
    WRP_Alpha += g_velAlpha;
    WRP_Beta += g_velBeta;
    WarpSetView(WRP_Alpha, WRP_Beta);
    g_velAlpha *= 0.8f;
    g_velBeta *= 0.8f;
    // Easing by 0.8 would stall on the smallest subnormal and rebuild the grid forever; a
    // velocity far below what a heading can hold is taken as the stop it is.
    if (std::fabs(g_velAlpha) < kStillVelocity) g_velAlpha = 0.0f;
    if (std::fabs(g_velBeta) < kStillVelocity) g_velBeta = 0.0f;
}

const WarpPoint* WarpGetGrid() {
    return g_grid;
}
float WarpGetFieldOfView() {
    return g_proj.fovDegrees;
}
float WarpGetPi() {
    EnsureProjection();
    return g_proj.pi;
}
void WarpGetPanVelocity(float* heading, float* pitch) {
    *heading = g_velAlpha;
    *pitch = g_velBeta;
}
void WarpSetPanVelocity(float heading, float pitch) {
    g_velAlpha = heading;
    g_velBeta = pitch;
}
void WarpResetView() {
    WarpSetupProjection(kNormalFov, kNormalPitchLimit);
    g_velAlpha = g_velBeta = 0.0f;
    g_pitch = 640;
    WRP_Alpha = WRP_Beta = 0.0f;
    WarpSetView(0.0f, 0.0f);
}
