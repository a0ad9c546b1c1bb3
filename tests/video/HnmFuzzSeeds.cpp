// Writes the HNM fuzz targets' seed files (run on purpose:
// test_video --gtest_also_run_disabled_tests --gtest_filter=*FuzzSeeds*).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tools/HnmEncoder.h"

namespace {

// Encodes synthetic pictures and stores the results as seeds under fuzz/corpus, in one folder per
// fuzz target. The disabled test draws two gradients, a panorama and a two-frame video, and hands
// the encoded buffers to a helper that replaces the file and cuts the data at a byte limit. The
// intra payload has to be encoded first, because its reconstruction is the reference picture for
// the predicted one.
void Write(const std::string& name, const std::string& file, const std::vector<uint8_t>& data,
           size_t limit = 60000) {
    const std::string dir = std::string(VORLANQUE_SOURCE_DIR) + "/fuzz/corpus/" + name;
    std::filesystem::create_directories(dir);
    std::FILE* f = std::fopen((dir + "/" + file).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, std::min(limit, data.size()), f);
    std::fclose(f);
}

std::vector<uint16_t> Gradient(int w, int h, int shift) {
    std::vector<uint16_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x + shift;
            // Cells are 64 x 48 pixels. A shift of 5 moves the cell border at x = 64 to x = 59, so
            // the second picture is the first one panned to the left.
            const bool edge = ((sx / 64) + (y / 48)) % 5 == 0;
            px[size_t(y) * w + x] =
                RgbTo16(uint8_t(sx * 255 / (w + 64)), uint8_t(y * 255 / h), edge ? 255 : 40, 16);
        }
    return px;
}

TEST(HnmFuzzSeeds, DISABLED_Write) {
    std::vector<uint16_t> recon;
    const std::vector<uint16_t> a = Gradient(640, 480, 0), b = Gradient(640, 480, 5);
    Write("hnm_intra", "gradient-q20", HnmEncodeIntraPayload(a.data(), 20, 16, &recon));
    Write("hnm_predicted", "pan-q20",
          HnmEncodePredictedPayload(b.data(), recon.data(), 20, 16, nullptr));
    // Rows of one colour band: nearly every block is a copy, which keeps the seed whole.
    std::vector<uint16_t> p(2048 * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 2048; ++x)
            p[y * 2048 + x] = RgbTo16(uint8_t(y / 3), uint8_t(y & 0xF0), x < 64 ? 200 : 30, 16);
    const std::vector<uint8_t> pano = HnmEncodePanoramaPayload(p.data(), 10, 16, nullptr);
    EXPECT_LT(pano.size(), 65536u);
    Write("hnm_panorama", "bands-q10", pano, 65536);
    HnsVideo video;
    video.fps = 30;
    video.quality = 20;
    video.frames = {a, b};
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(HnsEncode(video, file, nullptr, &error)) << error;
    Write("hnm_container", "video-2-frames", file, 1 << 20);
    // At most the first 2000 bytes are kept, so this seed exercises a container that stops early.
    Write("hnm_container", "video-head", file, 2000);
}

}  // namespace
