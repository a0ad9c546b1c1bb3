/*
 * Converts a 16-bit frame to RGB rows and hands them to libpng one at a time, so one output row is
 * all the converted picture held here. WriteFramePng checks its arguments, opens the file, maps
 * output rows and columns back to frame pixels, and calls FramePixelToRgb for each sample.
 */
#include "media/FramePng.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vl::media {

void FramePixelToRgb(uint16_t p, int pixelBits, uint8_t rgb[3]) {
    unsigned r, g, b;
    if (pixelBits == 15) {
        r = (p >> 10) & 31;
        g = (p >> 5) & 31;
        b = p & 31;
        // Repeating the top bits makes full intensity reach 255: 31 gives 248 | 7 = 255, and 16
        // gives 128 | 4 = 132.
        g = (g << 3) | (g >> 2);
    } else {
        r = (p >> 11) & 31;
        g = (p >> 5) & 63;
        b = p & 31;
        g = (g << 2) | (g >> 4);
    }
    rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgb[1] = static_cast<uint8_t>(g);
    rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

bool WriteFramePng(const std::string& path, const uint16_t* pixels, int width, int height,
                   int pitchBytes, int pixelBits, const FramePngOptions& options,
                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Checked before fopen, because "wb" would already have emptied an existing file.
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2)
        return fail("no frame to write");
    const int outW = options.outWidth > 0 ? options.outWidth : width;
    const int outH = options.outHeight > 0 ? options.outHeight : height;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<size_t>(outW) * 3);
    // The source column of every output column, computed once.
    std::vector<int> sourceX(static_cast<size_t>(outW));
    for (int x = 0; x < outW; ++x)
        sourceX[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * width / outW);
    // libpng reports errors by longjmp back to here, skipping the code in between, so both vectors
    // are built before this point and are still destroyed normally on return.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("the PNG encoder failed");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(outW), static_cast<png_uint_32>(outH), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, options.compression);
    png_write_info(png, info);
    for (int y = 0; y < outH; ++y) {
        // Rounding down keeps sy below height: with 480 rows drawn as 960, y = 959 gives 479.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * height / outH);
        const uint16_t* src = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(sy) * pitchBytes);
        for (int x = 0; x < outW; ++x)
            FramePixelToRgb(src[sourceX[static_cast<size_t>(x)]], pixelBits,
                            &row[static_cast<size_t>(x) * 3]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may be written only now, so a full disk can first show up in this result.
    if (std::fclose(file) != 0) return fail(std::strerror(errno));
    return true;
}

}  // namespace vl::media
