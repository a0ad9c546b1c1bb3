// SPZ pictures from arbitrary bytes: the loader's checks against the file, the 15-bit
// conversion, then whole-sprite drawing at places around the screen's edges.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "arcade/KongUti.h"
#include "platform/MyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs MemInit on the first call only; later calls find the static
    // already set.
    static bool ready = (MemInit(), true);
    static std::vector<uint16_t> frame(640 * 480);
    (void)ready;
    if (size == 0) return 0;
    for (const int32_t bits : {16, 15}) {
        std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!file) return 0;
        SpzSprite sprite;
        const char* failure = SpzReadStream(file, bits, &sprite);
        std::fclose(file);
        if (failure != nullptr) {
            // A failed load must leave no pixel block, because this path skips the MemFree below.
            if (sprite.pixels != nullptr) __builtin_trap();
            continue;
        }
        const size_t bytes = static_cast<size_t>(sprite.width) * sprite.height * 2;
        // Two bytes per pixel: a 10 x 4 picture needs 80 bytes after the header, so the file must
        // be at least that long.
        if (bytes + kSpzHeaderSize > size) __builtin_trap();
        // For width 100 these include 539, one column short of the right edge, and 540, flush with
        // it. 0x7FFF0000 lies 65535 below the int32 maximum, which strains sums such as x + width.
        const int32_t xs[] = {0, 640 - sprite.width - 1, 640 - sprite.width, -1, 100, 0x7FFF0000};
        const int32_t ys[] = {0, 480 - sprite.height, 480 - sprite.height + 1, -5, 0x7FFF0000};
        for (const int32_t x : xs) {
            for (const int32_t y : ys) SpzBlit(sprite, frame.data(), 640, 480, x, y);
        }
        MemFree(sprite.pixels);
    }
    return 0;
}
