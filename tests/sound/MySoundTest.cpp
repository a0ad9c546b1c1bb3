// The game's sound slots and channels: the volume curve, WAV loading rules, channel choice,
// and sound not available.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/HeadlessBackend.h"
#include "media/Mixer.h"
#include "media/PathResolver.h"
#include "media/SoundDevice.h"
#include "platform/MyFile.h"
#include "sound/MySound.h"
#include "sound/WavFile.h"

namespace fs = std::filesystem;
using vl::media::HeadlessBackend;

namespace {

// Low byte first, the byte order of RIFF files.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
// Copies exactly four characters, so an id must have at least that many.
void PutId(std::vector<uint8_t>& v, const char* id) {
    v.insert(v.end(), id, id + 4);
}

struct Fmt {
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

// RIFF/WAVE with a format chunk, optional extra chunks, and a data chunk claiming `claimed`
// bytes of which `present` are written.
std::vector<uint8_t> MakeWav(Fmt f, uint32_t claimed, uint32_t present,
                             const std::vector<std::pair<std::string, uint32_t>>& extra = {},
                             bool withData = true) {
    std::vector<uint8_t> v;
    PutId(v, "RIFF");
    // The RIFF size stays 0. Files built this way still load, so the loader does not rely on the
    // field.
    Put32(v, 0);
    PutId(v, "WAVE");
    PutId(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);
    Put16(v, f.channels);
    Put32(v, f.rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the default format. The next field is the
    // size of one frame, here 2.
    Put32(v, f.rate * f.channels * f.bits / 8);
    Put16(v, uint16_t(f.channels * f.bits / 8));
    Put16(v, f.bits);
    for (const auto& [id, size] : extra) {
        PutId(v, id.c_str());
        // No pad byte follows an odd size, though RIFF asks for one. The 3-byte "junk" chunk in
        // HeaderRules is followed directly by "data", so the loader must step by the exact size to
        // find it.
        Put32(v, size);
        // A chunk may claim more than the file holds: only a little of it is written.
        v.insert(v.end(), std::min<uint32_t>(size, 64), 0xEE);
    }
    if (withData) {
        PutId(v, "data");
        Put32(v, claimed);
        // The pattern makes each position recognisable: byte 3 is 3 * 7 = 21, which
        // LoadKeepsTheFileAndTheSlotVolume looks for.
        for (uint32_t i = 0; i < present; ++i) v.push_back(uint8_t(i * 7));
    }
    return v;
}

// Gives each test a headless backend, an install folder of its own and a started sound system.
// Time moves only when a test calls AdvanceClock, so whether a sound has ended does not depend on
// the speed of the machine.
class MySoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBackend::Options options;
        options.virtualClock = true;
        backend_ = std::make_unique<HeadlessBackend>(options);
        vl::media::SetCurrentBackend(backend_.get());
        // The process id and the test name keep runs in parallel out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("vl_sound_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
        vl::media::Paths().SetInstallFolder(dir_.string());
        ASSERT_EQ(MemInit(), 0);
        ASSERT_EQ(SoundInit(), 0);
        ASSERT_TRUE(SoundAvailable());
    }
    void TearDown() override {
        // Shutdown must come before the memory check: it releases what the slots still hold, and
        // anything left after it counts as a leak in every test of this fixture.
        EXPECT_EQ(SoundShutdown(), 0);
        EXPECT_EQ(MemGetUsed(), 0);
        MemShutdown();
        vl::media::SetCurrentBackend(nullptr);
        fs::remove_all(dir_);
    }
    // Writes Data\<name> and returns its game path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(dir_ / "Data" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // The folder on disk is "Data", so each load through this path also needs the lookup
        // without case and the backslash as separator.
        return "data\\" + name;
    }
    std::string Tone(const std::string& name, uint32_t frames) {
        // The default format is 16-bit mono, hence two bytes for each frame.
        return Write(name, MakeWav({}, frames * 2, frames * 2));
    }
    std::unique_ptr<HeadlessBackend> backend_;
    fs::path dir_;
};

}  // namespace

TEST(SoundCurve, VolumeCurveValuesAndLevels) {
    // Volumes are in hundredths of a decibel. Levels of 0 and below all give -10000, and levels
    // above 127 give 0 like the top of the range, so no level is refused.
    const struct {
        int32_t level, volume;
    } cases[] = {{1, -5279}, {2, -4905},  {30, -625},   {60, -68},  {90, -7},
                 {118, 0},   {127, 0},    {10, -2723},  {35, -433}, {85, -10},
                 {110, -1},  {0, -10000}, {-5, -10000}, {128, 0},   {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(SoundVolumeForLevel(c.level), c.volume) << c.level;
    for (int i = 118; i <= 127; ++i) EXPECT_EQ(SoundVolumeForLevel(i), 0);
    // With the loop above this pins the edge: 117 is the last level that is still attenuated.
    EXPECT_LT(SoundVolumeForLevel(117), 0);
}

TEST_F(MySoundTest, LoadKeepsTheFileAndTheSlotVolume) {
    // Set while the slot is empty; loading must leave it alone, so level 60 still reads -68
    // afterwards.
    ASSERT_EQ(SoundSetVolume(2, 60), 1);
    ASSERT_EQ(SoundLoad(2, Tone("ZIK01.WAV", 100).c_str()), 1);  // found without case
    SoundSlotInfo info;
    ASSERT_TRUE(SoundGetSlot(2, &info));
    EXPECT_EQ(info.size, 200);
    EXPECT_EQ(info.frequency, 22050);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.volume, -68);
    EXPECT_EQ(info.loop, 0);
    // The value proves that data points at the samples and not at the file header.
    EXPECT_EQ(static_cast<const uint8_t*>(info.data)[3], 21);
    // The file exists and has just been loaded, so it is the slot number that is refused here.
    EXPECT_EQ(SoundLoad(20, "data\\zik01.wav"), 0);
    EXPECT_EQ(SoundLoad(3, "data\\missing.wav"), 0);
    EXPECT_EQ(SoundFreeSlot(20), 0);
    EXPECT_EQ(SoundSetVolume(-1, 3), 0);
    EXPECT_EQ(SoundSetLoop(20, 1), 0);
}

TEST_F(MySoundTest, HeaderRules) {
    // Each row gives a file, the result of loading it and the slot size afterwards. Short data is
    // accepted with what is there: 100000 bytes claimed and 30 present load as 30. A chunk that is
    // no data chunk and runs past the end makes the load fail.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int32_t result;
        int32_t size;
    } cases[] = {
        {"extra chunk between fmt and data", MakeWav({}, 40, 40, {{"LIST", 12}, {"junk", 3}}), 1,
         40},
        {"8-bit stereo", MakeWav({2, 11025, 8}, 10, 10), 1, 10},
        {"data chunk cut short", MakeWav({}, 100000, 30), 1, 30},
        {"no data chunk", MakeWav({}, 0, 0, {{"LIST", 12}}, false), 0, 0},
        {"chunk running past the end", MakeWav({}, 0, 0, {{"LIST", 0x7FFFFFF0u}}, false), 0, 0},
        {"0 channels", MakeWav({0, 22050, 16}, 10, 10), 0, 0},
        {"0 Hz", MakeWav({1, 0, 16}, 10, 10), 0, 0},
        {"12 bits", MakeWav({1, 22050, 12}, 10, 10), 0, 0},
        {"not RIFF", std::vector<uint8_t>{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0,
         0},
        {"empty", {}, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = Write("case" + std::to_string(n++) + ".wav", c.file);
        // All rows share slot 4, so a failed load also has to empty it: after the row that leaves
        // 30 bytes, the next must read 0.
        EXPECT_EQ(SoundLoad(4, path.c_str()), c.result) << c.what;
        SoundSlotInfo info;
        SoundGetSlot(4, &info);
        EXPECT_EQ(info.size, c.size) << c.what;
    }
    // A format chunk of another size and name is still the format; the next chunk follows it.
    std::vector<uint8_t> odd = MakeWav({}, 8, 8);
    std::memcpy(odd.data() + 12, "FMT?", 4);
    // The format chunk has its id at 12, its size at 16 and its 16 bytes of content from 20 to 35.
    // Raising the size to 18 needs two more bytes at offset 36, just before "data".
    odd[16] = 18;
    odd.insert(odd.begin() + 36, {0, 0});
    EXPECT_EQ(SoundLoad(5, Write("odd.wav", odd).c_str()), 1);
    SoundSlotInfo info;
    SoundGetSlot(5, &info);
    EXPECT_EQ(info.size, 8);
}

TEST_F(MySoundTest, NinthSoundTakesChannelZero) {
    ASSERT_EQ(SoundLoad(0, Tone("a.wav", 22050).c_str()), 1);
    for (int32_t c = 0; c < kSoundChannels; ++c) {
        // The lowest free channel is chosen. The clock stands still in this test, so the sounds
        // already started stay busy.
        EXPECT_EQ(SoundFindFreeChannel(), c);
        ASSERT_EQ(SoundPlay(0), 1);
        EXPECT_EQ(SoundIsPlaying(c), 1);
    }
    const int32_t oldHandle = SoundChannelHandle(0);
    const int32_t busy = SoundChannelHandle(5);
    // With every channel taken, SoundPlay still succeeds by replacing the sound on channel 0. The
    // handle of channel 5 shows that the others are not touched.
    ASSERT_EQ(SoundPlay(0), 1);
    EXPECT_EQ(SoundIsPlaying(0), 1);
    for (int32_t c = 0; c < kSoundChannels; ++c) EXPECT_EQ(SoundIsPlaying(c), 1);
    // Channel 0's old buffer was released and its handle reused for the new sound.
    EXPECT_EQ(SoundChannelHandle(0), oldHandle);
    EXPECT_EQ(SoundChannelHandle(5), busy);
}

TEST_F(MySoundTest, FinishedSoundFreesItsChannel) {
    ASSERT_EQ(SoundLoad(1, Tone("voice.wav", 441).c_str()), 1);  // 20 ms
    ASSERT_EQ(SoundLoad(2, Tone("music.wav", 2205).c_str()), 1);
    ASSERT_EQ(SoundSetLoop(2, 1), 1);
    // The first argument is the slot, the second the channel: slot 1 plays on channel 0 and slot 2
    // on channel 1.
    ASSERT_EQ(SoundPlaySlot(1, 0), 1);
    ASSERT_EQ(SoundPlaySlot(2, 1), 1);
    EXPECT_EQ(SoundFindFreeChannel(), 2);
    backend_->AdvanceClock(30000);
    EXPECT_EQ(SoundIsPlaying(0), 0);
    EXPECT_EQ(SoundIsPlaying(1), 1);  // looping
    EXPECT_EQ(SoundFindFreeChannel(), 0);
    // Its buffer still exists until the channel is reused.
    EXPECT_TRUE(SoundGetDevice()->HasBuffer(SoundChannelHandle(0)));
    EXPECT_EQ(SoundStop(1), 1);
    EXPECT_EQ(SoundIsPlaying(1), 0);
    // Stopping a channel that is already silent still returns 1; 0 is kept for a channel number
    // out of range.
    EXPECT_EQ(SoundStop(1), 1);
    EXPECT_EQ(SoundStop(8), 0);
    EXPECT_EQ(SoundIsPlaying(-1), 0);
    EXPECT_EQ(SoundPlaySlot(7, 0), 0);   // empty slot
    EXPECT_EQ(SoundPlaySlot(1, 8), 0);   // no such channel
    EXPECT_EQ(SoundPlaySlot(20, 0), 0);  // no such slot
}

TEST_F(MySoundTest, VolumeReachesTheOutput) {
    // A constant signal makes the check independent of the exact sample position.
    std::vector<int16_t> pcm(2205, 16000);
    ASSERT_EQ(
        SoundLoad(3, Write("dc.wav", WavBuild(pcm.data(), pcm.size() * 2, 22050, 16, 1)).c_str()),
        1);
    ASSERT_EQ(SoundSetVolume(3, 60), 1);  // -0.68 dB
    ASSERT_EQ(SoundPlaySlot(3, 4), 1);
    backend_->AdvanceClock(20000);
    const std::vector<int16_t> out = backend_->AudioSamples();
    ASSERT_GT(out.size(), 100u);
    // The gain is fixed point with 16 fraction bits, so 65536 would leave a sample unchanged. The
    // expected value is cut to an integer by the same shift.
    EXPECT_EQ(out[50], int16_t((16000 * vl::media::Mixer::GainFromAttenuation(-68)) >> 16));
}

TEST_F(MySoundTest, RestartEmptiesSlotsButKeepsVolumes) {
    ASSERT_EQ(SoundSetVolume(2, 10), 1);
    ASSERT_EQ(SoundLoad(2, Tone("z.wav", 10).c_str()), 1);
    ASSERT_EQ(SoundPlaySlot(2, 2), 1);
    // Shut down while channel 2 may still be playing; the channel has to be silent after the
    // restart.
    ASSERT_EQ(SoundShutdown(), 0);
    ASSERT_EQ(SoundInit(), 0);
    SoundSlotInfo info;
    SoundGetSlot(2, &info);
    EXPECT_EQ(info.size, 0);
    // Level 10 still gives its -2723: volumes outlive a shutdown, while the loaded data does not.
    EXPECT_EQ(info.volume, -2723);
    EXPECT_EQ(SoundIsPlaying(2), 0);
}

namespace {

// A machine without any audio device.
class SilentBackend : public HeadlessBackend {
  public:
    // Refusing to open is all that sets this backend apart; the rest stays headless.
    bool OpenAudio(const vl::media::AudioFormat&, vl::media::AudioCallback) override {
        return false;
    }
};

}  // namespace

TEST(SoundNotAvailable, EverythingSucceedsSilently) {
    SilentBackend backend;
    vl::media::SetCurrentBackend(&backend);
    ASSERT_EQ(MemInit(), 0);
    ASSERT_EQ(SoundInit(), 0);
    EXPECT_FALSE(SoundAvailable());
    EXPECT_EQ(SoundGetDevice()->CardCount(), 1);
    // This file does not exist. With a device the load would return 0, but without one every
    // request reports success, so callers need no special path.
    EXPECT_EQ(SoundLoad(1, "data\\nothing.wav"), 1);
    EXPECT_EQ(SoundPlaySlot(1, 1), 1);
    EXPECT_EQ(SoundPlay(1), 1);
    EXPECT_EQ(SoundStop(1), 1);
    // Play reported success, yet nothing counts as playing, so code that waits for a sound to end
    // goes on at once.
    EXPECT_EQ(SoundIsPlaying(1), 0);
    EXPECT_EQ(SoundPlayBuffer("abcd", 4, 0, 0, 22050, 16, 1, 0), 1);
    EXPECT_EQ(SoundShutdown(), 0);
    EXPECT_TRUE(backend.MessageBoxes().empty());
    MemShutdown();
    // The backend lives on this function's stack and must not stay registered after it returns.
    vl::media::SetCurrentBackend(nullptr);
}
