// Encoder output decodes to the encoder's own reconstruction, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tools/HnmEncoder.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"
#include "video/HnmTables.h"

namespace {

// Encodes generated pictures, decodes the result and requires the decoder's pixels to equal the
// reconstruction the encoder returned. Stills run through a quality and pixel-depth table,
// panoramas through both depths, and a video through a walk over its container. Decoder colour
// tables and the SIMD level are global state, so the tests call HnmDecoderInit before decoding and
// put the SIMD level back after changing it. Encoder statistics show that the block kinds a test
// is about really occurred.
std::vector<uint16_t> ToPixels(const RgbaImage& img, int bits, bool flip = false) {
    std::vector<uint16_t> px(size_t(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            px[size_t(flip ? img.height - 1 - y : y) * img.width + x] =
                RgbTo16(p[0], p[1], p[2], bits);
        }
    return px;
}

double Psnr(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int bits) {
    const RgbaImage ia = PixelsToImage(a.data(), 640, int(a.size() / 640), 640, bits);
    const RgbaImage ib = PixelsToImage(b.data(), 640, int(b.size() / 640), 640, bits);
    double sse = 0;
    for (size_t i = 0; i < ia.pixels.size(); ++i) {
        // Every fourth byte is alpha. It carries no picture error, and counting it would raise the
        // PSNR; the divisor below leaves it out in the same way.
        if (i % 4 == 3) continue;
        const double d = double(ia.pixels[i]) - ib.pixels[i];
        sse += d * d;
    }
    const double mse = sse / (ia.pixels.size() / 4 * 3);
    // Equal pictures have no error, and the formula would divide by zero, so 99 stands for a
    // perfect match.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

class HnmRoundTrip : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(HnmRoundTrip, StillDecodesToReconstruction) {
    const auto [quality, bits] = GetParam();
    const std::vector<uint16_t> src = ToPixels(HnmNaturalPicture(640, 480, 7), bits);
    std::vector<uint16_t> recon;
    HnmEncodeStats stats;
    const std::vector<uint8_t> payload =
        HnmEncodeIntraPayload(src.data(), quality, bits, &recon, &stats);
    EXPECT_GT(stats.dctBlocks, 0);
    HnmDecoderInit(bits);
    // The filler makes a pixel that the decoder never writes show up as a mismatch, unless the
    // reconstruction happens to hold 0x1234 there.
    std::vector<uint16_t> out(640 * 480, 0x1234);
    ASSERT_TRUE(HnmDecodeFrame(payload.data(), payload.size(), nullptr, out.data()))
        << HnmDecodeErrorText();
    EXPECT_EQ(out, recon);
    // Every SIMD level decodes the same pixels.
    const int top = HnmSimdLevel();
    // The first decode above already ran at the top level, so only the lower ones are left to
    // compare.
    for (int level = 0; level < top; ++level) {
        HnmSetSimdLevel(level);
        std::vector<uint16_t> other(640 * 480, 0);
        ASSERT_TRUE(HnmDecodeFrame(payload.data(), payload.size(), nullptr, other.data()));
        EXPECT_EQ(other, out) << "level " << level;
    }
    // The level outlives this test; without this line later tests would run at the last lower
    // level.
    HnmSetSimdLevel(top);
    const double psnr = Psnr(src, out, bits);
    // Equality with the reconstruction alone would also hold for an encoder that ruins the
    // picture, so a minimum likeness to the source is required as well.
    EXPECT_GT(psnr, quality >= 50 ? 28.0 : 20.0);
    std::printf("quality %3d, %d-bit: %zu bytes, PSNR %.2f dB, copies %d\n", quality, bits,
                payload.size(), psnr, stats.copyBlocks);
}

INSTANTIATE_TEST_SUITE_P(Qualities, HnmRoundTrip,
                         ::testing::Values(std::make_tuple(1, 16), std::make_tuple(10, 16),
                                           std::make_tuple(25, 16), std::make_tuple(50, 16),
                                           std::make_tuple(75, 16), std::make_tuple(90, 16),
                                           std::make_tuple(100, 16), std::make_tuple(75, 15)));

}  // namespace

namespace {

TEST(HnmRoundTripPanorama, SeamCopiesAndNaturalContent) {
    for (int bits : {16, 15}) {
        // Diagonal pattern: each block equals the block above-left of it, so the blocks at
        // x = 0 copy from the right end of the row above, across the seam.
        RgbaImage img = HnmNaturalPicture(2048, 768, 3, true);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 2048; ++x) {
                // For example, block column 0 in block row 1 gives (0 - 1) & 255 = 255, the same k
                // as block column 255 in block row 0. The other terms use only the low three bits
                // of x and y, so equal k means equal blocks.
                const int k = ((x / 8) - (y / 8)) & 255;
                uint8_t* p = img.At(x, 767 - y);  // buffer row y is picture row 767 - y
                p[0] = uint8_t(k * 37 + (x & 7) * 20);
                p[1] = uint8_t(k * 11 + (y & 7) * 25);
                p[2] = uint8_t(k * 5 + ((x ^ y) & 7) * 30);
            }
        std::vector<uint8_t> file;
        std::vector<uint16_t> recon;
        std::string error;
        ASSERT_TRUE(HnmEncodePanoramaFile(img, 80, bits, file, &recon, &error)) << error;
        const uint8_t* payload;
        uint32_t size;
        ASSERT_TRUE(HnmFindPicturePayload(file.data(), file.size(), &payload, &size));
        HnmDecoderInit(bits);
        std::vector<uint16_t> out(2048 * 768, 0);
        ASSERT_TRUE(HnmDecodePanorama(payload, size, out.data())) << HnmDecodeErrorText();
        EXPECT_EQ(out, recon);
        // The payload's own stats: re-encode to read them.
        HnmEncodeStats stats;
        std::vector<uint16_t> buffer(2048 * 768);
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 2048; ++x) {
                const uint8_t* p = img.At(x, 767 - y);
                buffer[y * 2048 + x] = RgbTo16(p[0], p[1], p[2], bits);
            }
        const std::vector<uint8_t> again =
            HnmEncodePanoramaPayload(buffer.data(), 80, bits, nullptr, &stats);
        // Identical bytes prove that the statistics belong to the payload decoded above, and that
        // the file encoder stores the picture bottom row first, as the buffer was filled.
        EXPECT_EQ(again, std::vector<uint8_t>(payload, payload + size));
        EXPECT_GT(stats.seamCopies, 20);
        EXPECT_GT(stats.dctBlocks, 1000);
    }
}

TEST(HnmRoundTripVideo, PredictedFramesThroughTheContainer) {
    const RgbaImage scene = HnmNaturalPicture(720, 540, 11);
    HnsVideo video;
    video.fps = 15;
    video.quality = 70;
    for (int i = 0; i < 5; ++i) {
        std::vector<uint16_t> frame(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The top half pans 3 pixels a frame; the bottom half stands still.
                const int sx = y < 240 ? x + 3 * i : x;
                const uint8_t* p = scene.At(sx, y);
                frame[y * 640 + x] = RgbTo16(p[0], p[1], p[2], 16);
            }
        video.frames.push_back(frame);
    }
    const int spf = HnsSamplesPerFrame(22050, 1, 15);
    for (int i = 0; i < spf * 5; ++i) video.pcm.push_back(int16_t(8000 * std::sin(i * 0.05)));
    std::vector<uint8_t> file;
    std::vector<std::vector<uint16_t>> recon;
    std::string error;
    HnmEncodeStats stats;
    ASSERT_TRUE(HnsEncode(video, file, &recon, &error, &stats)) << error;
    EXPECT_GT(stats.motionBlocks, 100);
    EXPECT_GT(stats.skipBlocks, 100);

    HnmHeader header;
    ASSERT_TRUE(HnmParseHeader(file.data(), file.size(), header));
    EXPECT_TRUE(HnmHeaderMagicOk(header));
    EXPECT_EQ(header.frameCount, 5u);
    EXPECT_EQ(header.fileSize, file.size());
    EXPECT_EQ(HnmHeaderSampleRate(header), 22050);
    EXPECT_EQ(HnmHeaderChannels(header), 1);

    HnmDecoderInit(16);
    // Two buffers take turns as reference and output. The first frame is given a black reference.
    std::vector<uint16_t> pictures[2] = {std::vector<uint16_t>(640 * 480, 0),
                                         std::vector<uint16_t>(640 * 480, 0)};
    // Frames follow the header back to back, so pos must advance by the whole frame size, sound
    // included.
    size_t pos = kHnmHeaderSize;
    uint32_t largest = 0;
    for (int i = 0; i < 5; ++i) {
        HnmFrameBlocks blocks;
        ASSERT_EQ(HnmFindBlocks(file.data() + pos, file.size() - pos, blocks), HnmWalk::kOk);
        ASSERT_NE(blocks.video, nullptr);
        ASSERT_NE(blocks.sound, nullptr);
        EXPECT_EQ(blocks.soundKind, i == 0 ? kHnmSoundFirst : kHnmSoundNext);
        // The player's segment: ((first sound payload - 32) / 32) x 4 bytes of PCM a frame.
        if (i == 0) {
            // Next to the rule for later frames this means the first payload holds 32 bytes plus
            // the data of 32 frames. With spf = 1470, a frame is 2940 bytes of PCM or 735 bytes of
            // payload, and the first payload is 32 + 32 x 735 = 23552 bytes.
            EXPECT_EQ((blocks.soundSize - 32) / 32 * 4, uint32_t(spf * 2));
        } else {
            EXPECT_EQ(blocks.soundSize * 4, uint32_t(spf * 2));
        }
        // Frame 0 decodes into picture 1, frame 1 into picture 0, and so on, so the reference is
        // the picture decoded just before.
        const int out = (i & 1) ? 0 : 1;
        ASSERT_TRUE(HnmDecodeFrame(blocks.video, blocks.videoSize, pictures[1 - out].data(),
                                   pictures[out].data()))
            << HnmDecodeErrorText();
        EXPECT_EQ(pictures[out], recon[i]) << "frame " << i;
        largest = std::max(largest, blocks.frameSize);
        pos += blocks.frameSize;
    }
    // The header's maximum has to match the largest frame met on the walk exactly; a mere upper
    // bound fails.
    EXPECT_EQ(header.maxFrameSize, largest);
    HnmFrameBlocks end;
    EXPECT_EQ(HnmFindBlocks(file.data() + pos, file.size() - pos, end), HnmWalk::kEnd);
}

}  // namespace
