// The toolkit's encoders: what they write decodes back to the picture, as the game loads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/MyFile.h"
#include "platform/MyTga.h"
#include "sprites/ResourceSprite.h"
#include "sprites/Sprite.h"
#include "tools/SpriteEncoder.h"
#include "tools/TgaWriter.h"

namespace {

// Repeating the top bits in the low ones maps 0 to 0 and 31 to 255, and 16 becomes 132. Shifting
// right by 3 gives the 5-bit value back, which the exact comparisons below depend on.
uint8_t Expand5(int v) {
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}

// A picture whose colours are exact in 5-5-5, with transparent, opaque and translucent areas.
// With fewColours, colours change every 4 x 3 pixels and translucent pixels take three alpha
// values, so that a palette holds them all.
RgbaImage TestImage(int width, int height, bool evenGreen = false, bool fewColours = false) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.At(x, y);
            const int cx = fewColours ? x / 4 : x, cy = fewColours ? y / 3 : y;
            const int g = (cx * 3 + cy) % 32;
            p[0] = Expand5((cx * 5 + cy * 3) % 32);
            // Clearing the lowest of the five green bits gives colours that survive the coarser
            // green of 8-bit palettes.
            p[1] = Expand5(evenGreen ? g & ~1 : g);
            p[2] = Expand5((cx + cy * 7) % 32);
            // Zones are 5 pixels wide and shift by one zone per row. Zone 0 is transparent, 1
            // opaque, 2 and 3 translucent, so in row 2 pixels 10 to 14 are transparent and 15 to
            // 19 opaque.
            const int zone = (x / 5 + y) % 4;
            // The alphas are 64, 128 and 192, or 60 to 249. Neither set contains 0 or 255, so
            // translucent pixels never fall into the other two cases of ExpectClose.
            const uint8_t alpha = fewColours ? static_cast<uint8_t>(64 * (1 + x % 3))
                                             : static_cast<uint8_t>(60 + (x * 37 + y) % 190);
            p[3] = zone == 0 ? 0 : zone == 1 ? 255 : alpha;
        }
    }
    return image;
}

// Translucent pixels: alpha within half a level, colour within what a level of L / 32 keeps.
// Palettes of 8-bit sprites keep one bit less of green.
void ExpectClose(const RgbaImage& in, const RgbaImage& out, bool exactOpaque, int pixelBits,
                 bool coarseGreen = false) {
    ASSERT_EQ(in.width, out.width);
    ASSERT_EQ(in.height, out.height);
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const uint8_t* a = in.At(x, y);
            const uint8_t* b = out.At(x, y);
            // A transparent pixel is judged by its alpha alone; whatever colour the decoder leaves
            // there does not matter.
            if (a[3] == 0) {
                EXPECT_EQ(b[3], 0) << x << "," << y;
            } else if (a[3] == 255) {
                ASSERT_EQ(b[3], 255) << x << "," << y;
                if (exactOpaque) {
                    // Both colours are reduced to the display depth first, so differences in bits
                    // that the depth cannot hold do not count.
                    EXPECT_EQ(RgbTo16(a[0], a[1], a[2], pixelBits),
                              RgbTo16(b[0], b[1], b[2], pixelBits))
                        << x << "," << y;
                }
            } else {
                const int level = AlphaToLevel(a[3]);
                // One level of 32 spans about 8 alpha steps. Half of that is 255 / 64, and 1 more
                // is allowed for rounding.
                EXPECT_NEAR(b[3], a[3], 255.0 / 64 + 1) << x << "," << y;
                for (int ch = 0; ch < 3; ++ch) {
                    const double step = (ch == 1 && coarseGreen) ? 16 : 8;
                    // The colour error grows as the level falls: with a step of 8 the tolerance is
                    // 24 at level 16 and 40 at level 8.
                    const double tolerance = step + step * 32 / level;
                    EXPECT_NEAR(b[ch], a[ch], tolerance) << x << "," << y << " ch " << ch;
                }
            }
        }
    }
}

}  // namespace

TEST(SprEncoder, SixteenBitFramesDecodeBack) {
    const std::vector<RgbaImage> frames = {TestImage(70, 9), TestImage(5, 3), TestImage(130, 2)};
    std::vector<uint8_t> file;
    ASSERT_TRUE(SprEncode(frames, false, 3, -4, file));
    EXPECT_EQ(file[0] & 0xF0, 0xB0);  // 16-bit, run-coded, level bytes
    for (const int32_t format : {kSprFormat1555, kSprFormat565}) {
        std::vector<RgbaImage> out;
        std::vector<SprFrameInfo> infos;
        ASSERT_TRUE(SprDecode(file, format, out, &infos));
        ASSERT_EQ(out.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(infos[i].hotX, 3);
            EXPECT_EQ(infos[i].hotY, -4);
            // Both formats are compared at 15 bits. The source colours are exact there, and the
            // extra green bit of 5-6-5 is left out of the comparison.
            ExpectClose(frames[i], out[i], true, 15);
        }
    }
    // In 5-5-5 the opaque pixels come back bit for bit.
    std::vector<RgbaImage> out;
    ASSERT_TRUE(SprDecode(file, kSprFormat1555, out));
    for (int x = 0; x < frames[0].width; ++x) {
        const uint8_t* a = frames[0].At(x, 0);
        if (a[3] == 255) {
            EXPECT_EQ(0, std::memcmp(a, out[0].At(x, 0), 4));
        }
    }
}

TEST(SprEncoder, EightBitFramesDecodeBack) {
    // 32 x 8 pixels: fewer than 256 colours, green even (the palette clears its lowest bit).
    const std::vector<RgbaImage> frames = {TestImage(32, 8, true, true)};
    std::vector<uint8_t> file;
    // Cells of 4 x 3 pixels make 8 x 3 = 24 colours at most. Each is opaque or has one of three
    // alphas, so there are at most 96 combinations and the palette needs no reduction.
    ASSERT_TRUE(SprEncode(frames, true, 0, 0, file));
    EXPECT_EQ(file[0] & 0x68, 0x68);
    for (const int32_t format : {kSprFormat1555, kSprFormat565}) {
        std::vector<RgbaImage> out;
        ASSERT_TRUE(SprDecode(file, format, out));
        ExpectClose(frames[0], out[0], true, 15, true);
    }
    // More colours than a palette holds: reduced, still a loadable sprite.
    std::vector<uint8_t> many;
    // The colours are changed by the reduction, so this part checks just that the file encodes and
    // decodes to one frame.
    ASSERT_TRUE(SprEncode({TestImage(200, 40)}, true, 0, 0, many));
    std::vector<RgbaImage> out;
    ASSERT_TRUE(SprDecode(many, kSprFormat565, out));
    ASSERT_EQ(out.size(), 1u);
}

TEST(SprEncoder, EncodedSpriteDrawsAsDecoded) {
    const RgbaImage image = TestImage(50, 6);
    std::vector<uint8_t> file;
    ASSERT_TRUE(SprEncode({image}, false, 0, 0, file));
    // The block is converted in place and must be in 5-6-5 before SprDraw is given that format.
    ASSERT_TRUE(SprConvertBlock(file.data(), file.size(), kSprFormat565));
    // Shades and pitch are state shared by the sprite functions. The test starts from a reset,
    // sets both before drawing, and resets again at the end so that later tests do not inherit
    // them.
    SprReset();
    SprBuildShades(kSprFormat565);
    SprSetPitch(50);
    std::vector<uint16_t> black(50 * 6, 0);
    SprDraw(file.data(), black.data(), 0, 0, 0, kSprFormat565);
    for (int x = 0; x < 50; ++x) {
        const uint8_t* p = image.At(x, 2);
        if (p[3] == 255) {
            // Index 100 is row 2 at a pitch of 50. The sprite stores 5-5-5 colours, so the
            // expected value goes through the same conversion to 5-6-5. Translucent pixels are not
            // checked here.
            EXPECT_EQ(black[100 + x], Convert555To565Pixel(Rgb555(p[0], p[1], p[2]))) << x;
        } else if (p[3] == 0) {
            EXPECT_EQ(black[100 + x], 0) << x;
        }
    }
    SprReset();
}

TEST(ResEncoder, DecodesBackAndLoads) {
    RgbaImage image = TestImage(20, 10);
    // One opaque pixel in the key colour is moved off it.
    const uint16_t key = 0x7C1F;
    uint8_t* p = image.At(1, 0);
    // Full red and blue without green is 0x7C1F in 5-5-5, exactly the key. Stored unchanged, this
    // opaque pixel would decode as transparent.
    p[0] = 0xFF, p[1] = 0, p[2] = 0xFF, p[3] = 255;
    const auto file = ResEncode(image, key, 4, 5);
    RgbaImage out;
    int32_t hx = 0, hy = 0;
    uint16_t k = 0;
    ASSERT_TRUE(ResDecode(file, 15, out, &hx, &hy, &k));
    EXPECT_EQ(hx, 4);
    EXPECT_EQ(hy, 5);
    EXPECT_EQ(k, key);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const uint8_t* a = image.At(x, y);
            const uint8_t* b = out.At(x, y);
            // This format has no partial transparency: alpha below 128 becomes transparent, and
            // 128 or more becomes opaque with its colour kept.
            if (a[3] < 128) {
                EXPECT_EQ(b[3], 0);
            } else if (x != 1 || y != 0) {
                EXPECT_EQ(0, std::memcmp(a, b, 3)) << x << "," << y;
                EXPECT_EQ(b[3], 255);
            }
        }
    }
    EXPECT_EQ(out.At(1, 0)[3], 255);
    ResourceSprite* s = ResourceSpriteFromBytes(file.data(), static_cast<uint32_t>(file.size()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->hotY, 5);
    // The sprite comes from the game's own allocator and is released with MemFree, not delete.
    MemFree(s);
}

TEST(SpwEncoder, PaletteAndDirectFramesDecodeBack) {
    const std::vector<RgbaImage> frames = {TestImage(40, 12, true, true), TestImage(40, 12)};
    for (const bool palette : {true, false}) {
        std::vector<uint8_t> file;
        // The picture is 2048 columns wide, and 2000 + 40 still fits.
        ASSERT_TRUE(SpwEncode(frames, 2000, 750, palette, file));
        std::vector<RgbaImage> out;
        int column = -1, row = -1;
        ASSERT_TRUE(SpwDecode(file, 16, out, &column, &row));
        ASSERT_EQ(out.size(), 2u);
        // The box starts at the first visible pixel (column 0 of each row is visible).
        EXPECT_EQ(column, 2000);
        // Row 0 is transparent up to column 4 but visible from column 5, and row 1 is opaque at
        // column 0. Together they keep the box at the given position.
        EXPECT_EQ(row, 750);
        // Frame 1 has more than 256 colours: in palette form they are reduced.
        ExpectClose(frames[0], out[0], true, 16);
        if (!palette) ExpectClose(frames[1], out[1], true, 16);
        std::vector<RgbaImage> out15;
        // The same file is decoded again for a 15-bit display; the encoder is not told the depth.
        ASSERT_TRUE(SpwDecode(file, 15, out15));
        ExpectClose(frames[0], out15[0], true, 15);
    }
    std::vector<uint8_t> file;
    // 2010 + 40 = 2050 passes the right edge at 2048.
    EXPECT_FALSE(SpwEncode(frames, 2010, 750, true, file));  // leaves the picture
}

TEST(TgaWriter, StillsReadBackThroughTheGamesLoader) {
    RgbaImage image = TestImage(640, 480);
    for (const int depth : {16, 24}) {
        const auto file = TgaEncodeImage(image, depth);
        // An 18-byte header and then the bare pixels: nothing is compressed and nothing follows
        // them.
        EXPECT_EQ(file.size(), 18 + 640 * 480 * (depth / 8));
        std::vector<uint16_t> picture(640 * 480, 0);
        ASSERT_EQ(TgaDecode(file.data(), static_cast<uint32_t>(file.size()), picture.data(), 16),
                  0);
        // A grid of every 7th row and 3rd column is checked. The ASSERT ends the test at the first
        // mismatch, so a wrong picture does not print thousands of lines.
        for (int y = 0; y < 480; y += 7) {
            for (int x = 0; x < 640; x += 3) {
                const uint8_t* p = image.At(x, y);
                ASSERT_EQ(picture[y * 640 + x], RgbTo16(p[0], p[1], p[2], 16))
                    << depth << " " << x << "," << y;
            }
        }
    }
    std::vector<uint16_t> buffer(2048 * 768);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint16_t>(i);
    const auto pano = TgaEncodePanoramaBuffer(buffer.data());
    ASSERT_EQ(pano.size(), 18u + 2048 * 768 * 2);
    EXPECT_EQ(pano[12] | (pano[13] << 8), 2048);
    EXPECT_EQ(pano[14] | (pano[15] << 8), 768);
    EXPECT_EQ(pano[16], 16);
    // Pixel 5000 is column 904 of row 2. Finding its own index there shows that the buffer is
    // written in its stored order, low byte first.
    EXPECT_EQ(pano[18 + 2 * 5000] | (pano[19 + 2 * 5000] << 8), 5000);
}

TEST(SprEncoder, HotSpotPerFrameAndResourceFromPixels) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(
        SprEncodeWithHotSpots({TestImage(4, 4), TestImage(6, 2)}, false, {{1, 2}, {-3, 4}}, file));
    std::vector<RgbaImage> out;
    std::vector<SprFrameInfo> infos;
    ASSERT_TRUE(SprDecode(file, kSprFormat565, out, &infos));
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].hotX, 1);
    // A negative hot spot must come back with its sign.
    EXPECT_EQ(infos[1].hotX, -3);
    EXPECT_EQ(infos[1].hotY, 4);

    const uint16_t pixels[] = {0x7C1F, 0x0001, 0x7FFF, 0x03E0};
    const auto res = ResEncodePixels(pixels, 2, 2, 0x7C1F, 7, 8);
    // A header of 30 bytes and four 16-bit pixels.
    ASSERT_EQ(res.size(), 30u + 8);
    RgbaImage image;
    ASSERT_TRUE(ResDecode(res, 15, image));
    // The first pixel equals the key 0x7C1F and becomes transparent. The last, 0x03E0, is full
    // 5-bit green, which expands to 255.
    EXPECT_EQ(image.At(0, 0)[3], 0);
    EXPECT_EQ(image.At(1, 1)[1], 255);
}

// Frames may all share one picture's bytes: a small file that would decode into gigabytes is
// refused with a message instead of exhausting memory.
TEST(SprEncoder, FramesSharingOnePictureBeyondTheDecodeLimitAreRefused) {
    const uint32_t frames = 9000;
    const uint16_t side = 256;  // 9000 pictures of 256 KB decoded: over 2 GB
    std::vector<uint8_t> file = {0x80, 0x00, frames & 0xFF, frames >> 8};
    for (uint32_t f = 0; f < frames; ++f) {
        // All 9000 table entries hold 36000, the length of the table itself. Offsets count from
        // the end of the 4-byte file header, so each entry leads to the single picture appended
        // below.
        const uint32_t offset = 4 * frames;
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(offset >> (8 * i)));
    }
    const uint8_t header[8] = {side & 0xFF, side >> 8, side & 0xFF, side >> 8, 0, 0, 0, 0};
    file.insert(file.end(), header, header + 8);
    // One picture takes 2 * 256 * 256 = 131072 bytes of pixels, so the whole file stays below 170
    // KB.
    file.resize(file.size() + 2u * side * side, 0x11);
    std::vector<RgbaImage> out;
    std::string error;
    EXPECT_FALSE(SprDecode(file, kSprFormat565, out, nullptr, &error));
    EXPECT_NE(error.find("512 MB"), std::string::npos) << error;
    // One such frame alone decodes.
    file[2] = 1;
    // The frame count is now 1. The first entry still holds 36000, so the picture is found
    // although the unused entries remain in between.
    file[3] = 0;
    EXPECT_TRUE(SprDecode(file, kSprFormat565, out, nullptr, &error)) << error;
}
