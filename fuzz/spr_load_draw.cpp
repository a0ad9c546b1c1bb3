// Multi-frame sprites from arbitrary bytes: the loader's checks and conversion, then every
// frame drawn at positions around the clip window's edges.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sprites/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> frame(640 * 480);
    for (const int32_t format : {kSprFormat565, kSprFormat1555}) {
        std::vector<uint8_t> block(data, data + size);
        if (!SprConvertBlock(block.data(), block.size(), format)) continue;
        SprBuildShades(format);
        SprSetPitch(640);
        SprSetClip(0, 640, 0, 480);
        const int32_t count = SprGetFrameCount(block.data());
        for (int32_t f = 0; f < count && f < 8; ++f) {
            int32_t w = 0, h = 0, hx = 0, hy = 0;
            SprGetFrameSize(block.data(), f, &w, &h);
            SprGetHotSpot(block.data(), f, &hx, &hy);
            const int32_t xs[] = {hx - w / 2, hx + 100, hx + 640 - w / 2, -30000, 30000};
            const int32_t ys[] = {hy - h / 2, hy + 100, hy + 480 - h / 2};
            for (const int32_t x : xs) {
                for (const int32_t y : ys) {
                    SprDraw(block.data(), frame.data(), x, y, f, format);
                }
            }
        }
        // A window inside the frame with the sprite straddling it.
        SprSetClip(10, 20, 5, 15);
        for (int32_t f = 0; f < count && f < 8; ++f) {
            SprDraw(block.data(), frame.data(), 12, 8, f, format);
        }
    }
    SprReset();
    return 0;
}
