// Resource sprites from arbitrary bytes, drawn at the frame's edges with both clip windows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/GameState.h"
#include "platform/MyFile.h"
#include "sprites/ResourceSprite.h"

// Loads the input once per pixel depth and draws the sprite at 36 positions, first with the
// default clip window and then with a narrower one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> frame(640 * 480);
    for (const int32_t bits : {16, 15}) {
        g_game.pixelBits = bits;
        g_game.screenPitch = 1280;
        ResourceSprite* sprite = ResourceSpriteFromBytes(data, static_cast<uint32_t>(size));
        if (!sprite) continue;
        const int32_t w = sprite->width, h = sprite->height;
        // With a width of 10, -5 and 635 straddle the left and right edges, while -11 lies wholly
        // outside.
        const int32_t xs[] = {0, 639, -w / 2, 640 - w / 2, -w - 1, 320};
        const int32_t ys[] = {0, 479, -h / 2, 480 - h / 2, -h - 1, 240};
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) ResourceSpriteSetClip(36, 0, 443, 639);
            for (const int32_t x : xs) {
                for (const int32_t y : ys) ResourceSpriteDraw(sprite, frame.data(), x, y);
            }
        }
        // The clip window outlives the sprite, so it is reset before the next depth's first pass.
        ResourceSpriteResetClip();
        MemFree(sprite);
    }
    g_game.pixelBits = 16;
    return 0;
}
