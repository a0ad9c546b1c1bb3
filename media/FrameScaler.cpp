/*
 * Draws a frame by table look-up, with the clipped columns worked out once per call and repeated
 * rows copied from the target itself. The table and column buffers are members, so later draws
 * reuse their memory, and the table is rebuilt only after a change of layout or pixel format.
 */
#include "media/FrameScaler.h"

#include <algorithm>
#include <cstring>

namespace vl::media {

void FrameScaler::SetTargetLayout(int redShift, int greenShift, int blueShift) {
    if (redShift == shifts_[0] && greenShift == shifts_[1] && blueShift == shifts_[2]) return;
    shifts_[0] = redShift;
    shifts_[1] = greenShift;
    shifts_[2] = blueShift;
    // No pixel format has 0 bits, so the next Draw finds a mismatch and rebuilds the table with
    // the new shifts.
    tableBits_ = 0;
}

void FrameScaler::BuildTable(int pixelBits) {
    table_.resize(65536);
    const bool five = pixelBits == 15;
    for (uint32_t p = 0; p < 65536; ++p) {
        uint32_t r = five ? (p >> 10) & 31 : (p >> 11) & 31;
        uint32_t g = five ? (p >> 5) & 31 : (p >> 5) & 63;
        uint32_t b = p & 31;
        // Widened as SDL's own conversion widens them, so both ways show the same picture.
        r = r * 255 / 31;
        // Green has 63 as its maximum in 5-6-5 and 31 in 5-5-5; the matching divisor brings both
        // to 255.
        g = five ? g * 255 / 31 : g * 255 / 63;
        b = b * 255 / 31;
        table_[p] = (r << shifts_[0]) | (g << shifts_[1]) | (b << shifts_[2]);
    }
    tableBits_ = pixelBits;
}

void FrameScaler::Draw(const uint16_t* frame, int width, int height, int pitchBytes, int pixelBits,
                       uint32_t* target, int targetWidth, int targetHeight, int targetPitch, int x,
                       int y, int w, int h) {
    if (!frame || !target || width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
    const int bits = pixelBits == 15 ? 15 : 16;
    if (tableBits_ != bits) BuildTable(bits);
    const int left = std::max(0, x), right = std::min(targetWidth, x + w);
    const int top = std::max(0, y), bottom = std::min(targetHeight, y + h);
    if (left >= right || top >= bottom) return;
    columns_.resize(static_cast<size_t>(right - left));
    // Offsets count from x, not from the clipped edge, so a cropped picture keeps its scale: with
    // x = -100, w = 1280 and width = 640, target column 0 shows source column 50.
    for (int tx = left; tx < right; ++tx) {
        columns_[static_cast<size_t>(tx - left)] =
            static_cast<int>(static_cast<int64_t>(tx - x) * width / w);
    }
    const uint32_t* table = table_.data();
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    int lastSource = -1;
    uint32_t* lastRow = nullptr;
    for (int ty = top; ty < bottom; ++ty) {
        const int sy = static_cast<int>(static_cast<int64_t>(ty - y) * height / h);
        uint32_t* out = target + static_cast<size_t>(ty) * static_cast<size_t>(targetPitch) + left;
        // Source rows never go backwards as ty grows, so remembering just the last converted row
        // catches every repeat.
        if (sy == lastSource && lastRow != nullptr) {
            std::memcpy(out, lastRow, rowBytes);
            continue;
        }
        const uint16_t* in = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(frame) + static_cast<size_t>(sy) * pitchBytes);
        const int* column = columns_.data();
        const int count = right - left;
        for (int i = 0; i < count; ++i) out[i] = table[in[column[i]]];
        lastSource = sy;
        lastRow = out;
    }
}

}  // namespace vl::media
