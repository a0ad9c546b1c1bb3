// The hnm and hns commands on real files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sound/WavFile.h"
#include "tools/Commands.h"
#include "tools/HnmEncoder.h"

namespace fs = std::filesystem;

namespace {

// Runs the hnm and hns command functions on files in a temporary folder and checks their exit
// status and output. Encoded files must match what the encoder library writes for the same picture
// and settings, and raw decodes must match the reconstruction it returns. The fixture gives a test
// an empty folder and removes it afterwards, so the files one test makes are not there for the
// next.
class HnmTools : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("hnm-tools-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name, and its files would upset
        // tests that rely on missing ones.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        // A file that cannot be opened gives an empty vector, so a comparison with real data then
        // fails.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    static std::vector<uint16_t> Raw(const std::string& path) {
        const std::vector<uint8_t> b = Bytes(path);
        std::vector<uint16_t> px(b.size() / 2);
        // Bytes are joined low byte first, whatever the host's order: 0x34, 0x12 becomes 0x1234.
        // An odd last byte is dropped.
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint16_t(b[2 * i] | (b[2 * i + 1] << 8));
        return px;
    }
    fs::path dir_;
};

TEST_F(HnmTools, StillEncodeInfoDecode) {
    const RgbaImage img = HnmNaturalPicture(640, 480, 4);
    ASSERT_TRUE(PngWrite(P("in.png"), img));
    ASSERT_EQ(ToolHnm({"encode", "--still", P("in.png"), P("s.hnm"), "--quality", "55"}), 0);
    EXPECT_EQ(ToolHnm({"info", P("s.hnm")}), 0);
    std::vector<uint8_t> file;
    std::vector<uint16_t> recon;
    ASSERT_TRUE(HnmEncodeStillFile(img, 55, 16, file, &recon, nullptr));
    // The command got no pixel option, so this also pins its default to 16-bit pixels.
    EXPECT_EQ(file, Bytes(P("s.hnm")));
    ASSERT_EQ(ToolHnm({"decode", P("s.hnm"), P("s.raw"), "--raw"}), 0);
    EXPECT_EQ(Raw(P("s.raw")), recon);
    // The same payload through the 5-5-5 colour tables: bit 15 always clear.
    ASSERT_EQ(ToolHnm({"decode", P("s.hnm"), P("s555.raw"), "--raw", "--pixels", "555"}), 0);
    const std::vector<uint16_t> raw555 = Raw(P("s555.raw"));
    ASSERT_EQ(raw555.size(), 640u * 480u);
    for (uint16_t p : raw555) ASSERT_EQ(p & 0x8000, 0);
    ASSERT_EQ(ToolHnm({"decode", P("s.hnm"), P("s.png")}), 0);
    RgbaImage back;
    ASSERT_TRUE(PngRead(P("s.png"), back));
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
}

TEST_F(HnmTools, PanoramaPngIsUpright) {
    RgbaImage img = HnmNaturalPicture(2048, 768, 5, true);
    for (int x = 0; x < 2048; ++x) {  // a white top row and a black bottom row
        uint8_t* top = img.At(x, 0);
        uint8_t* bottom = img.At(x, 767);
        top[0] = top[1] = top[2] = 255;
        bottom[0] = bottom[1] = bottom[2] = 0;
    }
    ASSERT_TRUE(PngWrite(P("p.png"), img));
    ASSERT_EQ(ToolHnm({"encode", "--panorama", P("p.png"), P("p.hnm")}), 0);
    ASSERT_EQ(ToolHnm({"decode", P("p.hnm"), P("p.raw"), "--raw"}), 0);
    ASSERT_EQ(ToolHnm({"decode", P("p.hnm"), P("out.png")}), 0);
    const std::vector<uint16_t> raw = Raw(P("p.raw"));
    ASSERT_EQ(raw.size(), 2048u * 768u);
    RgbaImage back;
    ASSERT_TRUE(PngRead(P("out.png"), back));
    // The limits leave room for coding loss; an upside-down picture would still miss them by far.
    EXPECT_GT(back.At(1000, 0)[0], 200);  // upright: white at the top
    EXPECT_LT(back.At(1000, 767)[0], 60);
    // The shift leaves the five red bits, 0..31. Index 1000 is in the first buffer row, which has
    // to be dark although the picture's top row is white.
    EXPECT_LT(raw[1000] >> 11, 8);  // buffer row 0 is the bottom of the scene
}

TEST_F(HnmTools, VideoEncodeAndFrames) {
    fs::create_directories(P("frames"));
    const RgbaImage scene = HnmNaturalPicture(700, 480, 8);
    HnsVideo video;
    for (int i = 0; i < 3; ++i) {
        RgbaImage f;
        f.width = 640;
        f.height = 480;
        f.pixels.resize(640 * 480 * 4);
        std::vector<uint16_t> px(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The scene moves 5 pixels per frame. The last column read is 639 + 10 = 649,
                // inside the 700-pixel scene.
                const uint8_t* p = scene.At(x + 5 * i, y);
                std::copy(p, p + 4, f.At(x, y));
                px[y * 640 + x] = RgbTo16(p[0], p[1], p[2], 16);
            }
        ASSERT_TRUE(PngWrite(P("frames/f" + std::to_string(i) + ".png"), f));
        video.frames.push_back(px);
    }
    // Two seconds of sound go with three frames at 12 fps, a quarter of a second, so the sound is
    // much longer than the picture.
    std::vector<int16_t> pcm(44100);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t((i % 100) * 300 - 15000);
    ASSERT_TRUE(WavWriteFile(P("a.wav"), pcm.data(), pcm.size() * 2, 22050, 16, 1));
    ASSERT_EQ(ToolHns({"encode", "--frames", P("frames"), "--audio", P("a.wav"), P("v.hns"),
                       "--quality", "60", "--fps", "12"}),
              0);
    // Sound, quality and rate have to repeat the command line above, or the byte comparison below
    // fails.
    video.pcm = pcm;
    video.quality = 60;
    video.fps = 12;
    std::vector<uint8_t> file;
    std::vector<std::vector<uint16_t>> recon;
    ASSERT_TRUE(HnsEncode(video, file, &recon, nullptr));
    EXPECT_EQ(file, Bytes(P("v.hns")));
    EXPECT_EQ(ToolHnm({"info", P("v.hns")}), 0);
    ASSERT_EQ(ToolHnm({"decode", P("v.hns"), P("all"), "--all", "--raw"}), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Raw(P("all/frame000" + std::to_string(i) + ".raw")), recon[i]) << i;
    ASSERT_EQ(ToolHnm({"decode", P("v.hns"), P("f2.raw"), "--raw", "--frame", "2"}), 0);
    // Picking out one frame must give the same pixels as decoding the whole video.
    EXPECT_EQ(Raw(P("f2.raw")), recon[2]);
    // Frames count from 0 and the video has three, so 9 is out of range and gives status 1.
    EXPECT_EQ(ToolHnm({"decode", P("v.hns"), P("f9.raw"), "--frame", "9"}), 1);
}

TEST_F(HnmTools, ErrorsExitNonZero) {
    std::ofstream(P("junk.hnm")) << "not an hnm file at all, but long enough to hold a header....."
                                    "...............";
    EXPECT_EQ(ToolHnm({"info", P("missing.hnm")}), 1);
    EXPECT_EQ(ToolHnm({"info", P("junk.hnm")}), 1);
    EXPECT_EQ(ToolHnm({"decode", P("junk.hnm"), P("x.png")}), 1);
    EXPECT_EQ(ToolHnm({"encode", "--still", P("missing.png"), P("x.hnm")}), 1);
    // Status 2 means wrong usage, 1 a failed operation. a.png does not exist in this folder, so
    // getting 2 shows that the quality error takes precedence over the missing file.
    EXPECT_EQ(ToolHnm({"encode", "--still", P("a.png"), P("x.hnm"), "--quality", "0"}), 2);
    EXPECT_EQ(ToolHnm({"bogus"}), 2);
    EXPECT_EQ(ToolHns({"encode", "--frames", P("nofolder"), P("x.hns")}), 1);
    // A damaged payload: a valid still with its streams cut short.
    const RgbaImage img = HnmNaturalPicture(640, 480, 1);
    std::vector<uint8_t> file;
    ASSERT_TRUE(HnmEncodeStillFile(img, 50, 16, file, nullptr, nullptr));
    file.resize(file.size() / 2);
    // The length at byte 68 is rewritten to reach exactly from there to the new end of the file.
    // Otherwise the block would run past the end and might be refused before its payload is
    // decoded.
    const uint32_t block = uint32_t(file.size() - 68);  // keep the block inside the file
    for (int i = 0; i < 4; ++i) file[68 + i] = uint8_t(block >> (8 * i));
    std::ofstream(P("cut.hnm"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    EXPECT_EQ(ToolHnm({"decode", P("cut.hnm"), P("cut.png")}), 1);
}

}  // namespace
