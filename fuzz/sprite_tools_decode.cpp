// The toolkit's sprite, resource sprite and overlay decoders on arbitrary bytes: each walks a
// file the game's loader accepted with its own reads, for both display layouts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "panorama/Overlay.h"
#include "sprites/Sprite.h"
#include "tools/SpriteEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    std::string error;
    for (const int32_t format : {kSprFormat565, kSprFormat1555}) {
        std::vector<RgbaImage> frames;
        std::vector<SprFrameInfo> infos;
        if (SprDecode(file, format, frames, &infos, &error) && frames.size() != infos.size()) {
            __builtin_trap();
        }
    }
    for (const int pixelBits : {16, 15}) {
        RgbaImage image;
        int32_t hotX = 0, hotY = 0;
        uint16_t key = 0;
        if (ResDecode(file, pixelBits, image, &hotX, &hotY, &key, &error) &&
            image.pixels.size() != size_t(image.width) * image.height * 4) {
            __builtin_trap();
        }
        std::vector<RgbaImage> frames;
        int column = 0, row = 0;
        (void)SpwDecode(file, pixelBits, frames, &column, &row, &error);
    }
    return 0;
}
