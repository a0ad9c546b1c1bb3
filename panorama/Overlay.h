// Panorama overlays: up to ten looping animations painted straight into the panorama picture
// (2048 x 768 pixels, buffer row 0 at the bottom of the scene) before each render. Each
// overlay restores what it covered last time, paints its current frame while saving what it
// covers, and steps on every 80 ms.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/ByteIo.h"

constexpr int32_t kOverlayMax = 10;
constexpr size_t kOverlayPicturePixels = 2048 * 768;

// Builds the shade tables for a layout: 16 (or 565) for 5-6-5, 15 (or 555, 1555) for 5-5-5.
void OverlayBuildShades(int32_t layout);
// Replaces the overlay table with the scene's overlay files (data root + "level<n>\sprites\"
// + scene name without its first character + "s<k>.spw", k = 1, 2, ...). 0, 3, or the file
// status of a failed load.
int32_t OverlayLoadAll(const char* sceneName);
// Checks an overlay file held in memory (its header and frame table) and converts it for a
// display of pixelBits (15: 5-5-5 palettes and colours), as OverlayLoadAll does with each file.
bool OverlayPrepare(uint8_t* file, uint32_t size, int32_t pixelBits);
// One frame of every loaded overlay over the picture buffer (kOverlayPicturePixels pixels).
int32_t OverlayAnimate(uint16_t* picture);
// Paints one frame (frameBytes readable bytes from its start) into the picture, saving what
// it covers into save (saveBytes long). Returns the size of the save data in bytes. Nothing
// is read or written outside the three buffers: a frame that would leave one stops there.
int32_t OverlayDraw(const uint8_t* frame, size_t frameBytes, uint16_t* picture, uint8_t* save,
                    size_t saveBytes);
// Puts the saved pixels back.
void OverlayRestore(const uint8_t* save, size_t saveBytes, uint16_t* picture);
// Clears the ten frame-change times (every WarpLoad does).
void OverlayClearTimes();
// Frees every overlay (shut-down, and tests); the table becomes empty.
void OverlayFreeAll();
// Number of loaded overlays.
int32_t OverlayLoadedCount();

// Frame kinds by the type word at offset 16; runs start at the offset stored at 20.
enum class OverlayFrameKind { kNone, kPalette, kDirect };

// kNone for a frame too short for its header, of another type, or whose runs start outside it.
inline OverlayFrameKind OverlayKindOf(const uint8_t* frame, size_t frameBytes) {
    if (!frame || frameBytes < 24) return OverlayFrameKind::kNone;
    const uint32_t type = byte_io::Rd32(frame + 16);
    const uint32_t runOffset = byte_io::Rd32(frame + 20);
    if (runOffset < 24 || runOffset > frameBytes) return OverlayFrameKind::kNone;
    if (type == 8 || type == 9) return OverlayFrameKind::kPalette;
    if (type == 15 || type == 16) return OverlayFrameKind::kDirect;
    return OverlayFrameKind::kNone;
}

// Walks a frame's runs in buffer order, the one reading the game and the tools share:
// skip(pixels) for each gap, pixel(colour, level) for each painted pixel, level 32 for opaque
// pixels and 0 to 31 for translucent ones. Either returning false ends the walk, as does a run
// that leaves the frame or a palette index past the palette.
template <typename Skip, typename Pixel>
inline void OverlayWalkRuns(const uint8_t* frame, size_t frameBytes, Skip skip, Pixel pixel) {
    using byte_io::Rd16;
    using byte_io::Rd32;
    const OverlayFrameKind kind = OverlayKindOf(frame, frameBytes);
    if (kind == OverlayFrameKind::kNone) return;
    const uint32_t runOffset = Rd32(frame + 20);
    size_t p = runOffset;
    if (kind == OverlayFrameKind::kPalette) {
        const uint8_t* palette = frame + 24;
        const uint32_t entries = (runOffset - 24) / 2;
        for (;;) {
            if (frameBytes - p < 2) return;
            const uint32_t w = Rd16(frame + p);
            p += 2;
            if (w == 0x8000) return;
            if (w & 0x8000) {
                size_t gap = w & 0x3FFF;
                if (w & 0x4000) {
                    if (frameBytes - p < 2) return;
                    gap = gap * 65536 + Rd16(frame + p);
                    p += 2;
                }
                if (!skip(gap)) return;
                continue;
            }
            const bool translucent = (w & 0x4000) != 0;
            const size_t n = w & 0x3FFF;
            const size_t bpp = translucent ? 2 : 1;
            if ((frameBytes - p) / bpp < n) return;
            for (size_t k = 0; k < n; ++k, p += bpp) {
                const uint32_t index = frame[p];
                if (index >= entries) return;
                const uint32_t level = translucent ? std::min<uint32_t>(frame[p + 1], 31) : 32;
                if (!pixel(Rd16(palette + 2 * index), level)) return;
            }
        }
    }
    for (;;) {
        if (frameBytes - p < 8) return;
        const int32_t gap = static_cast<int32_t>(Rd32(frame + p));
        const int32_t count = static_cast<int32_t>(Rd32(frame + p + 4));
        p += 8;
        if (gap < 0) return;
        if (gap > 0) {
            // Destinations move in whole pixels; an odd byte count is not a valid frame.
            if (gap & 1) return;
            if (!skip(static_cast<size_t>(gap) / 2)) return;
        }
        const bool translucent = count > 0;
        const size_t n = translucent ? static_cast<size_t>(count)
                                     : static_cast<size_t>(-static_cast<int64_t>(count));
        const size_t bpp = translucent ? 4 : 2;
        if ((frameBytes - p) / bpp < n) return;
        for (size_t k = 0; k < n; ++k, p += bpp) {
            const uint32_t level = translucent ? std::min<uint32_t>(frame[p + 3], 31) : 32;
            if (!pixel(Rd16(frame + p), level)) return;
        }
    }
}
