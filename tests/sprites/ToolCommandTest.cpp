// The spr, res, spw and tga toolkit commands, run as the dispatcher runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/GameState.h"
#include "tests/sprites/SpriteTestUtil.h"
#include "tools/Commands.h"
#include "tools/PngIo.h"
#include "tools/SpriteEncoder.h"

using namespace sprtest;

namespace {

// 4 x 3: opaque red, a transparent column, a half-transparent blue column.
RgbaImage Small() {
    // Clearing all bytes first is what makes column 2 transparent, as the loop below sets only
    // columns 0, 1 and 3.
    RgbaImage image;
    image.width = 4;
    image.height = 3;
    image.pixels.assign(4 * 3 * 4, 0);
    for (int y = 0; y < 3; ++y) {
        uint8_t* a = image.At(0, y);
        a[0] = 255, a[3] = 255;
        uint8_t* b = image.At(1, y);
        b[0] = 255, b[3] = 255;
        uint8_t* c = image.At(3, y);
        c[2] = 255, c[3] = 128;
    }
    return image;
}

// The index counts pixels, not bytes: row times picture width plus column. Each pixel is two
// bytes, low byte first.
uint16_t RawAt(const std::vector<uint8_t>& raw, size_t index) {
    return static_cast<uint16_t>(raw[2 * index] | (raw[2 * index + 1] << 8));
}

// Each test gets its own folder with a fresh small.png, so files written by one test cannot
// satisfy another.
class ToolCommands : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PngWrite(dir_ / "small.png", Small())); }
    // The pixel depth is global state, so it is put back to 16 here; a test that passes --pixels
    // 555 then cannot affect the next one.
    void TearDown() override { g_game.pixelBits = 16; }
    TempDir dir_;
};

}  // namespace

TEST_F(ToolCommands, SprEncodeDecodeDraw) {
    const std::string spr = dir_ / "s.spr";
    // The same picture is given twice to get a file with two frames, numbered 0 and 1.
    EXPECT_EQ(ToolSpr({"encode", dir_ / "small.png", dir_ / "small.png", spr, "--hot", "1,1"}), 0);
    EXPECT_EQ(ToolSpr({"decode", spr, dir_ / "frames", "--pixels", "555"}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "frames/frame_001.png"));
    // A white background, the frame's hot spot at (11, 21), a window cutting its first column.
    std::vector<uint8_t> bg(640 * 480 * 2, 0xFF);
    WriteBytes(dir_ / "bg.raw", bg);
    // Hot spot (1,1) placed at (11,21) puts the frame's top left corner at (10,20). The window is
    // given as left, right, top, bottom, and its left edge of 11 cuts column 10.
    EXPECT_EQ(ToolSpr({"draw", spr, dir_ / "out.raw", "--frame", "1", "--at", "11,21", "--clip",
                       "11,640,0,480", "--bg", dir_ / "bg.raw", "--raw"}),
              0);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadFileBytes(dir_ / "out.raw", out));
    ASSERT_EQ(out.size(), bg.size());
    EXPECT_EQ(RawAt(out, 20 * 640 + 10), 0xFFFF);  // left of the window
    EXPECT_EQ(RawAt(out, 20 * 640 + 11), 0xF800);  // red
    EXPECT_EQ(RawAt(out, 20 * 640 + 12), 0xFFFF);  // transparent
    // Only a change from white is checked, so the exact rounding of the blend is left open.
    EXPECT_NE(RawAt(out, 20 * 640 + 13), 0xFFFF);  // blue over half the white
    // Frame 2 is past the last frame, which gives 1. The two calls after it lack required
    // arguments and give 2.
    EXPECT_EQ(ToolSpr({"draw", spr, dir_ / "out.png", "--frame", "2", "--at", "0,0"}), 1);
    EXPECT_EQ(ToolSpr({"draw", spr, dir_ / "out.png", "--at", "0,0"}), 2);
    EXPECT_EQ(ToolSpr({"encode", spr}), 2);
}

TEST_F(ToolCommands, ResEncodeDecodeDraw) {
    const std::string res = dir_ / "r.spr";
    EXPECT_EQ(ToolRes({"encode", dir_ / "small.png", res, "--key", "#FF00FF", "--hot", "2,1"}), 0);
    EXPECT_EQ(ToolRes({"decode", res, dir_ / "r.png"}), 0);
    RgbaImage back;
    ASSERT_TRUE(PngRead(dir_ / "r.png", back));
    EXPECT_EQ(back.At(0, 0)[0], 255);
    EXPECT_EQ(back.At(2, 0)[3], 0);
    // Here the window is top, left, bottom, right with the last row and column included. The hot
    // spot does not shift the picture: its red columns 0 and 1 land on 638 and 639, and columns 2
    // and 3 fall off the right edge.
    EXPECT_EQ(ToolRes({"draw", res, dir_ / "out.raw", "--at", "638,10", "--clip", "0,0,479,639",
                       "--pixels", "555", "--raw"}),
              0);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadFileBytes(dir_ / "out.raw", out));
    // Red is 0x7C00 here and not 0xF800, because --pixels 555 leaves five bits per channel.
    EXPECT_EQ(RawAt(out, 10 * 640 + 638), 0x7C00);
    EXPECT_EQ(RawAt(out, 10 * 640 + 639), 0x7C00);
    EXPECT_EQ(ToolRes({"encode", dir_ / "small.png", res}), 2);  // --key is required
}

TEST_F(ToolCommands, SpwEncodeDecodeDraw) {
    const std::string spw = dir_ / "o.spw";
    EXPECT_EQ(ToolSpw({"encode", dir_ / "small.png", spw, "--at", "100,700", "--direct"}), 0);
    EXPECT_EQ(ToolSpw({"decode", spw, dir_ / "frames"}), 0);
    EXPECT_EQ(ToolSpw({"draw", spw, dir_ / "pano.raw", "--frame", "0", "--raw"}), 0);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadFileBytes(dir_ / "pano.raw", out));
    ASSERT_EQ(out.size(), 2048u * 768 * 2);
    // Picture row 700 is buffer row 67.
    EXPECT_EQ(RawAt(out, 67 * 2048 + 100), 0xF800);
    // Column 102 is the picture's transparent column, so the zero background shows.
    EXPECT_EQ(RawAt(out, 67 * 2048 + 102), 0);
    EXPECT_EQ(ToolSpw({"draw", spw, dir_ / "pano.png", "--frame", "0"}), 0);
    // 2046 plus a width of 4 passes the 2048 columns, and the command refuses it instead of
    // wrapping around.
    EXPECT_EQ(ToolSpw({"encode", dir_ / "small.png", spw, "--at", "2046,0"}), 1);
}

TEST_F(ToolCommands, TgaEncode) {
    EXPECT_EQ(ToolTga({"encode", dir_ / "small.png", dir_ / "s.tga", "--24"}), 0);
    std::vector<uint8_t> tga;
    ASSERT_TRUE(ReadFileBytes(dir_ / "s.tga", tga));
    // An 18-byte header and 4 x 3 pixels of 3 bytes make 54 bytes.
    ASSERT_EQ(tga.size(), 18u + 4 * 3 * 3);
    // Byte 16 of a TGA header holds the bits per pixel.
    EXPECT_EQ(tga[16], 24);
    // Bottom row first, blue, green, red.
    EXPECT_EQ(tga[18 + 2], 255);
    EXPECT_EQ(ToolTga({"encode", dir_ / "small.png"}), 2);
}
