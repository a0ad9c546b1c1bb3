// PNG pictures for the toolkit, tests and benchmarks: 8-bit RGBA, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// False (with the reason in *error when given) when the file cannot be read as a PNG.
bool PngRead(const std::string& path, RgbaImage& image, std::string* error = nullptr);
bool PngWrite(const std::string& path, const RgbaImage& image, std::string* error = nullptr);

// 16-bit pixels in 5-6-5 (pixelBits 16) or 5-5-5 (pixelBits 15) to RGBA, opaque, and back.
RgbaImage PixelsToImage(const uint16_t* pixels, int width, int height, int pitchPixels,
                        int pixelBits);
uint16_t RgbTo16(uint8_t r, uint8_t g, uint8_t b, int pixelBits);
// The 8-bit channels of a 16-bit pixel (each channel's bits repeated into the low ones).
void RgbFrom16(uint16_t pixel, int pixelBits, uint8_t* rgb);
// Every pixel of the picture through RgbTo16 (alpha ignored), rows top to bottom.
std::vector<uint16_t> ImageToPixels(const RgbaImage& image, int pixelBits);
