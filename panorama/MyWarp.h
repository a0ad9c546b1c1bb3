// The panorama viewer: the 2048 x 768 picture buffer, the cylinder-to-screen projection,
// edge panning, the turn and zoom transitions, and the loaders of panoramas and stills.
#pragma once

#include <cstddef>
#include <cstdint>

// View angles in radians. Alpha is the heading in [0, 2 pi); beta the pitch, positive down.
extern float WRP_Alpha;
extern float WRP_Beta;

constexpr int32_t kWarpWidth = 2048;
constexpr int32_t kWarpHeight = 768;
constexpr int32_t kWarpBufferBytes = kWarpWidth * kWarpHeight * 2;  // 3,145,728
constexpr int32_t kWarpGridRows = 31;
constexpr int32_t kWarpGridCols = 41;

// One projection grid point in 16.16 fixed point: picture column (modulo 2048) and buffer row.
struct WarpPoint {
    int32_t c;
    int32_t r;
};

int32_t WarpInit();
int32_t WarpShutdown();
// Loads "path.hnm" (or "path.tga" when no HNM exists) into the picture buffer; pictureMode 0
// is a panorama, 1 a still picture. Returns 0 or the failing file status.
int32_t WarpLoad(const char* path, int32_t pictureMode);
void WarpSetupProjection(float fovDegrees, float pitchLimitDegrees);
void WarpSetView(float alpha, float beta);
void WarpSetPitch(int32_t pitchPixels);
void WarpPan();
// One frame of edge panning with the given test point (the pointer plus half the cursor).
void WarpPanAt(int32_t px, int32_t py);
// One panorama frame into the locked back surface (pixel (0, 0)); always 0. A frame whose
// view and sampled picture pixels are those of the last one is copied from it, not projected.
int32_t WarpDraw(uint16_t* surface);
// Whether the last WarpDraw copied the view it kept rather than projecting it again.
bool WarpLastDrawCopied();
// Draws the 640 x 480 view of `picture` (a 2048 x 768 panorama) into `screen`, whose rows are
// the pitch set by WarpSetPitch apart.
void WarpRender(const uint16_t* picture, uint16_t* screen);
// The picture pixels a render read: rows rowLow .. rowHigh of every column whose bit is set
// (bit c % 64 of columns[c / 64]); no pixel outside them changes what it draws.
struct WarpSampleBounds {
    int32_t rowLow = 0, rowHigh = -1;
    uint64_t columns[kWarpWidth / 64] = {};
};
// WarpRender that also gives the pixels it read.
void WarpRenderBounded(const uint16_t* picture, uint16_t* screen, WarpSampleBounds* bounds);
// The render's instruction set: 0 plain C++, 1 AVX2 gathers, 2 AVX-512 (block permutes and
// gathers). All give the same pixels; the highest the processor offers is chosen on first use.
// Returns the level set.
int WarpSimdLevel();
int WarpSetSimdLevel(int level);
void WarpScreenToPicture(int32_t x, int32_t y, int32_t* column, int32_t* row);
// The transitions: 1 done, 0 after a display failure (already reported and shown).
int32_t WarpTurnTo(int32_t x, int32_t y);
int32_t WarpZoom(int32_t frames);

// The picture buffer (null when the module is not started).
uint16_t* WarpGetPicture();
// The current projection grid (31 rows of 41 points).
const WarpPoint* WarpGetGrid();
float WarpGetFieldOfView();
// Pan velocities carried from frame to frame (heading, pitch); settable for tests.
void WarpGetPanVelocity(float* heading, float* pitch);
void WarpSetPanVelocity(float heading, float pitch);
// The projection's own pi (as the tables compute it).
float WarpGetPi();
// Normal field of view, angles 0, no panning motion, pitch 640: the state after WarpInit.
void WarpResetView();

// How a TGA's header says to read it into the picture buffer: pixel data from dataOffset,
// `bytes` bytes (width x height x 2 or 3), `pixels` pixels to convert for a 15-bit display.
// False when the header claims more than the buffer holds.
struct WarpTgaPlan {
    uint32_t dataOffset = 0;
    uint32_t bytes = 0;
    uint32_t pixels = 0;
};
bool WarpPlanTga(const uint8_t header[18], WarpTgaPlan* plan);
// The TGA path of WarpLoad over a file image in memory (the fuzz target); 0 or 3.
int32_t WarpLoadTgaMemory(const uint8_t* data, size_t size);
