/*
 * Converts between RGBA pictures and SPZ data, with the key colour as the sole carrier of
 * transparency, so partial alpha does not survive a round trip. SpzEncode builds the whole file in
 * memory. In the other direction SpzDecodeFile lets SpzReadStream parse the file and copies its
 * result into an SpzDecoded, which SpzToImage then expands to RGBA. Both decoding steps must get
 * the same pixelBits, since the stored pixels carry no mark of their layout.
 */
#include "tools/SpzEncoder.h"

#include <cstdio>
#include <cstring>

#include "arcade/KongUti.h"
#include "base/ByteIo.h"
#include "platform/MyFile.h"

std::vector<uint8_t> SpzEncode(const RgbaImage& image, const SpzEncodeOptions& options) {
    // The vector starts zeroed, so header bytes not written below stay 0.
    std::vector<uint8_t> out(kSpzHeaderSize + static_cast<size_t>(image.width) * image.height * 2);
    uint8_t* h = out.data();
    byte_io::Wr32(h, static_cast<uint32_t>(options.kind));
    byte_io::Wr32(h + 8, static_cast<uint32_t>(image.width));
    byte_io::Wr32(h + 12, static_cast<uint32_t>(image.height));
    byte_io::Wr32(h + 36, static_cast<uint32_t>(options.defaultX));
    byte_io::Wr32(h + 40, static_cast<uint32_t>(options.defaultY));
    byte_io::Wr16(h + 44, options.key);
    uint8_t* p = out.data() + kSpzHeaderSize;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x, p += 2) {
            const uint8_t* c = image.At(x, y);
            uint16_t v = options.key;
            if (c[3] >= 128) {
                v = RgbTo16(c[0], c[1], c[2], 16);
                // Flipping the lowest bit changes blue by one step: with key 0xF81F, an opaque
                // 0xF81F is stored as 0xF81E and stays visible.
                if (v == options.key) v ^= 1;
            }
            byte_io::Wr16(p, v);
        }
    }
    return out;
}

bool SpzDecodeFile(const std::string& path, int32_t pixelBits, SpzDecoded& out,
                   std::string* error) {
    // Clearing first means a failed load leaves an empty record, not the previous picture.
    out = SpzDecoded{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (error) *error = "ptf=0";
        return false;
    }
    SpzSprite sprite;
    const char* failure = SpzReadStream(file, pixelBits, &sprite);
    // Closed before the result is examined, so success and failure both release the file.
    std::fclose(file);
    if (failure != nullptr) {
        if (error) *error = failure;
        return false;
    }
    // The kind is not kept by the loader's record beyond what it read.
    out.kind = sprite.kind;
    out.width = sprite.width;
    out.height = sprite.height;
    out.defaultX = sprite.defaultX;
    out.defaultY = sprite.defaultY;
    out.key = sprite.key;
    out.pixels.assign(sprite.pixels,
                      sprite.pixels + static_cast<size_t>(sprite.width) * sprite.height);
    // The loader's buffer is released here, after the vector has taken its own copy; the order
    // matters.
    MemFree(sprite.pixels);
    return true;
}

RgbaImage SpzToImage(const SpzDecoded& spz, int32_t pixelBits) {
    RgbaImage image = PixelsToImage(spz.pixels.data(), spz.width, spz.height, spz.width, pixelBits);
    for (int y = 0; y < spz.height; ++y) {
        for (int x = 0; x < spz.width; ++x) {
            if (spz.pixels[static_cast<size_t>(y) * spz.width + x] == spz.key)
                image.At(x, y)[3] = 0;
        }
    }
    return image;
}
