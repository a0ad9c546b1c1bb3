/*
 * Builds complete TGA files in memory by appending pixel bytes to an 18-byte header. TgaEncode16
 * and TgaEncodeImage take pictures whose first row is the top and write them in reverse row order,
 * while TgaEncodePanoramaBuffer copies rows that already lie bottom first. Size and depth go into
 * the header as given, so the pixels appended must match them.
 */
#include "tools/TgaWriter.h"

#include "tools/FileBytes.h"

std::vector<uint8_t> TgaEncodeHeader(int width, int height, int depth, bool topRowFirst) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first in 16 bits: 2048 becomes 0, 8. Anything above 65535 would
    // lose its upper bits.
    out[12] = static_cast<uint8_t>(width);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = static_cast<uint8_t>(depth);
    out[17] = topRowFirst ? 0x20 : 0;
    return out;
}

std::vector<uint8_t> TgaEncode16(const uint16_t* pixels565, int width, int height) {
    std::vector<uint8_t> out = TgaEncodeHeader(width, height, 16);
    out.reserve(out.size() + static_cast<size_t>(width) * height * 2);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint16_t p = pixels565[static_cast<size_t>(y) * width + x];
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return out;
}

std::vector<uint8_t> TgaEncodeImage(const RgbaImage& image, int depth) {
    if (depth == 16) {
        // The temporary pixel vector lives until the call returns, so its data pointer stays valid
        // throughout the encoding.
        return TgaEncode16(ImageToPixels(image, 16).data(), image.width, image.height);
    }
    // Every depth other than 16 ends up here as 24-bit, and alpha is dropped.
    std::vector<uint8_t> out = TgaEncodeHeader(image.width, image.height, 24);
    out.reserve(out.size() + static_cast<size_t>(image.width) * image.height * 3);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
    }
    return out;
}

std::vector<uint8_t> TgaEncodePanoramaBuffer(const uint16_t* buffer565) {
    std::vector<uint8_t> out = TgaEncodeHeader(2048, 768, 16);
    // The buffer must hold all 2048 x 768 = 1572864 pixels, as no size is passed to check against.
    const std::vector<uint8_t> pixels = Le16Bytes(buffer565, 2048u * 768u);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
