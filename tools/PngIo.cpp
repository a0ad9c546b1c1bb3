/*
 * Reads and writes PNG files through libpng's simplified interface and converts between RGBA
 * images and 16-bit pixels. In memory an image is always four bytes per pixel, rows from the top
 * without padding. Widening a 16-bit pixel with RgbFrom16 and narrowing it with RgbTo16 in the
 * same layout restores its colour bits.
 */
#include "tools/PngIo.h"

#include <png.h>

#include <cstdint>
#include <cstring>

bool PngRead(const std::string& path, RgbaImage& image, std::string* error) {
    png_image png;
    // libpng requires the structure to be zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        if (error) *error = path + ": " + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // libpng takes at most 4 GiB of pixels (PNG_IMAGE_SIZE is 32-bit) but says so only once it
    // has the buffer: a header asking for more is refused before anything is allocated, with
    // libpng's own message.
    if (uint64_t{PNG_IMAGE_ROW_STRIDE(png)} * png.height > UINT32_MAX) {
        if (error) *error = path + ": png_image_finish_read: image too large";
        // The read has begun but will not be finished, so libpng's state must be released here.
        png_image_free(&png);
        return false;
    }
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        if (error) *error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    // The size is set only on success, but pixels may already be overwritten when reading fails,
    // so the caller must not use the image after false.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return true;
}

bool PngWrite(const std::string& path, const RgbaImage& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The row stride of 0 means tightly packed rows, so pixels must hold width * height * 4 bytes.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        if (error) *error = path + ": " + png.message;
        return false;
    }
    return true;
}

// pitchPixels counts pixels, not bytes, and may exceed width; the surplus at the end of each row
// is skipped.
RgbaImage PixelsToImage(const uint16_t* pixels, int width, int height, int pitchPixels,
                        int pixelBits) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* out = image.At(x, y);
            RgbFrom16(pixels[static_cast<size_t>(y) * pitchPixels + x], pixelBits, out);
            out[3] = 255;
        }
    }
    return image;
}

void RgbFrom16(uint16_t p, int pixelBits, uint8_t* rgb) {
    int r, g, b;
    // Any value other than 15 is treated as 5-6-5. In the 15-bit layout the top bit is ignored.
    if (pixelBits == 15) {
        r = (p >> 10) & 31;
        g = (p >> 5) & 31;
        b = p & 31;
        rgb[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
    } else {
        r = p >> 11;
        g = (p >> 5) & 63;
        b = p & 31;
        rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    }
    // Repeating the high bits in the low ones stretches the range fully: 31 becomes 255, 16
    // becomes 132 and 0 stays 0.
    rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

// Low bits are cut off, not rounded: in 5-6-5, red 15 becomes 1, just as 8 does.
uint16_t RgbTo16(uint8_t r, uint8_t g, uint8_t b, int pixelBits) {
    if (pixelBits == 15)
        return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

std::vector<uint16_t> ImageToPixels(const RgbaImage& image, int pixelBits) {
    std::vector<uint16_t> pixels(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            pixels[static_cast<size_t>(y) * image.width + x] = RgbTo16(p[0], p[1], p[2], pixelBits);
        }
    }
    return pixels;
}
