// The toolkit's warp commands render and pick through the viewer's own code.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/GameState.h"
#include "panorama/MyWarp.h"
#include "tests/core/TestFiles.h"
#include "tools/Commands.h"

namespace fs = std::filesystem;

namespace {

class WarpTool : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        picture_.resize(2048 * 768);
        for (size_t i = 0; i < picture_.size(); ++i) {
            // Steps by 31 every 8 columns and by 7 every row; column 16, row 2 gives 62 + 14 = 76.
            // The largest value, 13274, fits in 16 bits.
            picture_[i] = static_cast<uint16_t>((i % 2048) / 8 * 31 + (i / 2048) * 7);
        }
        std::vector<uint8_t> tga = testfiles::TgaHeader(2048, 768, 16);
        // Pixels are stored low byte first and in buffer order, so picture_ can later be rendered
        // directly as the reference for the file.
        for (uint16_t p : picture_) {
            tga.push_back(static_cast<uint8_t>(p));
            tga.push_back(static_cast<uint8_t>(p >> 8));
        }
        testfiles::WriteFile(dir_ + "/Pano.TGA", tga);
    }
    testfiles::TempDir temp_;
    // Refers into temp_, so temp_ has to stay declared before it: members are initialised in
    // declaration order.
    const std::string& dir_ = temp_.path();
    std::vector<uint16_t> picture_;
};

TEST_F(WarpTool, RawRenderIsTheViewersFrame) {
    const std::string out = dir_ + "/view.raw";
    ASSERT_EQ(ToolWarp({"render", dir_ + "/Pano.TGA", out, "--raw", "--alpha", "1.5", "--beta",
                        "-0.3", "--fov", "60"}),
              0);
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 614400u);
    // The tool ran in this same process and shares the viewer's globals, so they are reset before
    // the reference view is set up.
    g_game = GameState{};
    WarpResetView();
    WarpSetupProjection(60.0f, 50.0f);
    WarpSetView(1.5f, -0.3f);
    std::vector<uint16_t> frame(640 * 480);
    WarpRender(picture_.data(), frame.data());
    for (size_t i = 0; i < frame.size(); ++i) {
        ASSERT_EQ(bytes[2 * i] | (bytes[2 * i + 1] << 8), frame[i]) << i;
    }
    EXPECT_EQ(ToolWarp({"render", dir_ + "/Pano.TGA", dir_ + "/view.png"}), 0);
    EXPECT_TRUE(fs::file_size(dir_ + "/view.png") > 1000);
}

TEST_F(WarpTool, PickPrintsColumnAndRow) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(ToolWarp({"pick", dir_ + "/Pano.TGA", "--alpha", "0", "--beta", "0", "320", "240"}),
              0);
    // Row 383 is buffer row 384 counted from the other end, 767 - 384.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 383\n");
}

// Status 2 means the request itself is wrong: no output name, or x = 700 on a screen 640 wide.
// Status 1 means a well-formed request whose picture cannot be loaded.
TEST_F(WarpTool, BadRequests) {
    EXPECT_EQ(ToolWarp({"render", dir_ + "/Pano.TGA"}), 2);
    EXPECT_EQ(ToolWarp({"pick", dir_ + "/Pano.TGA", "700", "10"}), 2);
    EXPECT_EQ(ToolWarp({"render", dir_ + "/none.tga", dir_ + "/o.png"}), 1);
    std::vector<uint8_t> big = testfiles::TgaHeader(4096, 768, 16);  // more than the buffer
    big.resize(18 + 100, 0);
    testfiles::WriteFile(dir_ + "/big.tga", big);
    EXPECT_EQ(ToolWarp({"render", dir_ + "/big.tga", dir_ + "/o.png"}), 1);
}

}  // namespace
