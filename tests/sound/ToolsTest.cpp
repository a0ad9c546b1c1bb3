// The apc and wav tool commands, run in-process on files in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sound/Apc.h"
#include "sound/WavFile.h"
#include "tools/Commands.h"

namespace fs = std::filesystem;

namespace {

// Each test works in its own temporary folder. The process id and the test name are both part of
// the path, so tests running at the same time in separate processes do not touch each other's
// files.
class SoundToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vl_sound_tools_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run that ended before TearDown would otherwise mix with the new
        // ones.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string P(const char* name) const { return (dir_ / name).string(); }
    // A file that cannot be opened gives an empty vector, so callers notice it through the sizes
    // they check.
    std::vector<uint8_t> Read(const char* name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

}  // namespace

TEST_F(SoundToolsTest, ApcEncodeThenDecodeGivesTheCodecsOwnOutput) {
    // 999 stereo frames, that is 1998 samples and 3996 bytes.
    std::vector<int16_t> pcm(2 * 999);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(9000 * std::sin(double(i) * 0.031));
    ASSERT_TRUE(WavWriteFile(P("in.wav"), pcm.data(), pcm.size() * 2, 16000, 16, 2));
    ASSERT_EQ(ToolApc({"encode", P("in.wav"), P("out.apc")}), 0);
    const std::vector<uint8_t> apc = Read("out.apc");
    ApcStream stream;
    ASSERT_EQ(ApcOpenStream(apc.data(), apc.size(), &stream), 0);
    EXPECT_EQ(stream.frequency, 16000);
    EXPECT_EQ(stream.totalFrames, 999);
    std::vector<int16_t> decoded(pcm.size());
    int16_t* p = decoded.data();
    int32_t missing = 0;
    // The decoder takes the address of the output pointer, so a separate p is passed and decoded
    // itself remains the start of the samples.
    ASSERT_EQ(ApcDecode(&p, &stream, 999, &missing), 0);

    ASSERT_EQ(ToolApc({"decode", P("out.apc"), P("raw.pcm"), "--raw"}), 0);
    const std::vector<uint8_t> raw = Read("raw.pcm");
    ASSERT_EQ(raw.size(), decoded.size() * 2);
    // The tool's output is held against a direct ApcDecode of the same file, not against the sine
    // that was encoded.
    EXPECT_EQ(std::memcmp(raw.data(), decoded.data(), raw.size()), 0);
    ASSERT_EQ(ToolApc({"decode", P("out.apc"), P("back.wav")}), 0);
    WavData back;
    ASSERT_TRUE(WavReadFile(P("back.wav"), &back, nullptr));
    EXPECT_EQ(back.info.channels, 2);
    EXPECT_EQ(back.info.rate, 16000);
    EXPECT_EQ(back.pcm, raw);

    // Refusals: one line, exit code 1.
    std::ofstream(P("bad.apc"), std::ios::binary) << "ZELK_APC1.19 and so on, long enough";
    EXPECT_EQ(ToolApc({"decode", P("bad.apc"), P("x.wav")}), 1);
    EXPECT_EQ(ToolApc({"decode", P("missing.apc"), P("x.wav")}), 1);
    // A missing argument gives 2, apart from the 1 for files that are absent or not accepted.
    EXPECT_EQ(ToolApc({"decode", P("out.apc")}), 2);
}

TEST_F(SoundToolsTest, WavInfoAndPlay) {
    std::vector<int16_t> pcm(441, 1000);
    ASSERT_TRUE(WavWriteFile(P("ok.wav"), pcm.data(), pcm.size() * 2, 22050, 16, 1));
    EXPECT_EQ(ToolWav({"info", P("ok.wav")}), 0);
    // The file ends right after the name of its format chunk, so there is no format to read.
    std::ofstream(P("bad.wav"), std::ios::binary) << "RIFF....WAVEfmt ";
    EXPECT_EQ(ToolWav({"info", P("bad.wav")}), 1);
    // SDL reads these variables when it starts its audio and video, so they are set before the
    // play command. The dummy drivers let it run without a sound card or display.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(ToolWav({"play", P("ok.wav")}), 0);
    EXPECT_EQ(ToolWav({"play", P("bad.wav")}), 1);
}
