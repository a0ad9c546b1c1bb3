// The sound device over the headless backend: handles, locks, status, and what the mixer
// really plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "media/HeadlessBackend.h"
#include "media/Mixer.h"
#include "media/SoundDevice.h"

using vl::media::HeadlessBackend;
using vl::media::Mixer;
using vl::media::SoundDevice;

namespace {

// Each test gets a fresh headless backend and a device opened on card 0 at 22050 Hz, 16-bit mono.
// The backend runs on a virtual clock, so playback moves when a test calls AdvanceClock, and frame
// counts and byte positions can be checked exactly.
class SoundDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBackend::Options options;
        options.virtualClock = true;
        backend_ = std::make_unique<HeadlessBackend>(options);
        // The backend is registered as a raw pointer and stays owned by backend_, which is why
        // TearDown clears the registration before the fixture is destroyed.
        vl::media::SetCurrentBackend(backend_.get());
        device_ = std::make_unique<SoundDevice>();
        // Enumeration has to come before InitSoundCard: a device that has not enumerated answers
        // 1057. Two cards are found, so 0 and 1 are the valid card numbers.
        ASSERT_EQ(device_->EnumSoundCards(nullptr), 2);
        ASSERT_EQ(device_->InitSoundCard(0, 22050, 16, 1), 0);
    }
    // The device is closed and destroyed while the backend is still registered; the registration
    // goes last, before backend_ itself is destroyed with the fixture.
    void TearDown() override {
        device_->CloseSoundDevice();
        device_.reset();
        vl::media::SetCurrentBackend(nullptr);
    }
    // Passing 0 as the last argument lets the device choose the handle. The check is EXPECT
    // because googletest's ASSERT macros cannot be used in a function that returns a value.
    int32_t NewBuffer(int bytes, int rate = 22050, int bits = 16, int channels = 1) {
        int32_t handle = 0;
        EXPECT_EQ(device_->GetSoundBuffer(0, rate, bytes, bits, channels, &handle, 0), 0);
        return handle;
    }
    // Locking from offset 0 for no more than the buffer's size cannot wrap, so one address and one
    // memcpy cover the data. A failed ASSERT leaves this helper but not the test that called it.
    void Fill(int32_t handle, const void* data, int bytes) {
        void* address = nullptr;
        int32_t locked = 0;
        ASSERT_EQ(device_->LockSoundBuffer(handle, 0, bytes, &address, &locked), 0);
        ASSERT_EQ(locked, bytes);
        std::memcpy(address, data, size_t(bytes));
        ASSERT_EQ(device_->UnlockSoundBuffer(handle), 0);
    }
    bool SawBox(const char* caption, const char* text) const {
        for (const auto& box : backend_->MessageBoxes()) {
            if (box.caption == caption && box.text == text) return true;
        }
        return false;
    }
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<SoundDevice> device_;
};

}  // namespace

TEST_F(SoundDeviceTest, TwoHundredFiftyFiveBuffersThenRefusal) {
    // Handles count up from 1. Zero is never handed out, since as a requested handle it means that
    // the device chooses.
    for (int32_t i = 1; i <= 255; ++i) EXPECT_EQ(NewBuffer(64), i);
    int32_t handle = 0;
    EXPECT_EQ(device_->GetSoundBuffer(0, 22050, 64, 16, 1, &handle, 0), 1054);
    EXPECT_TRUE(SawBox("GetSoundBufferHandle error", "too many handle opened!"));
    // The lowest free handle comes back.
    ASSERT_EQ(device_->ReleaseSoundBuffer(17), 0);
    ASSERT_EQ(device_->ReleaseSoundBuffer(40), 0);
    // 17 was released before 40, so reusing the most recently released handle first would give 40
    // here.
    EXPECT_EQ(NewBuffer(64), 17);
    EXPECT_EQ(NewBuffer(64), 40);
}

TEST_F(SoundDeviceTest, RequestedHandlesAndCardChecks) {
    // With no requested handle and nowhere to store the chosen one, the call is refused. The next
    // line passes because handle 9 is named by the caller.
    EXPECT_EQ(device_->GetSoundBuffer(0, 22050, 64, 16, 1, nullptr, 0), 1032);
    EXPECT_EQ(device_->GetSoundBuffer(0, 22050, 64, 16, 1, nullptr, 9), 0);
    EXPECT_TRUE(device_->HasBuffer(9));
    // The code for a handle already in use is the same 1054 as for a full table.
    EXPECT_EQ(device_->GetSoundBuffer(0, 22050, 64, 16, 1, nullptr, 9), 1054);
    // Card 2 is one past the two enumerated cards.
    EXPECT_EQ(device_->GetSoundBuffer(2, 22050, 64, 16, 1, nullptr, 3), 1057);
    EXPECT_TRUE(SawBox("GetSoundBuffer ERROR", "NumSoundCard too High"));
    SoundDevice unlisted;  // no enumeration: no driver
    EXPECT_EQ(unlisted.InitSoundCard(0, 22050, 16, 1), 1057);
    EXPECT_TRUE(SawBox("InitSoundCard ERROR", "NumSoundCard too High"));
    EXPECT_EQ(device_->InitSoundCard(0, 22050, 12, 1), 1056);
    EXPECT_TRUE(SawBox("DSound ERROR", "erreur Set Format"));
    // A format the mixer cannot play is refused without keeping the handle.
    int32_t handle = 0;
    EXPECT_EQ(device_->GetSoundBuffer(0, 22050, 64, 12, 1, &handle, 0), 1033);
    EXPECT_TRUE(SawBox("DSound ERROR", "erreur create buffer sound"));
    // Handle 9 is still held, but 1 is free again: the refused 12-bit buffer would have taken it.
    EXPECT_EQ(NewBuffer(64), 1);
}

TEST_F(SoundDeviceTest, WrappingLockGivesThePartUpToTheEnd) {
    const int32_t h = NewBuffer(1000);
    void* address = nullptr;
    int32_t locked = 0;
    // 800 + 400 runs 200 bytes past the end of a 1000-byte buffer. The lock yields bytes 800 to
    // 999 and does not offer the 200 that would wrap to the start.
    ASSERT_EQ(device_->LockSoundBuffer(h, 800, 400, &address, &locked), 0);
    EXPECT_EQ(locked, 200);
    std::memset(address, 0x11, 200);
    ASSERT_EQ(device_->UnlockSoundBuffer(h), 0);
    std::vector<uint8_t> bytes(1000);
    ASSERT_TRUE(device_->GetMixer().Read(h, 0, 1000, bytes.data()));
    // Byte 799 shows both that the locked address starts exactly at 800 and that a new buffer is
    // filled with zeros.
    EXPECT_EQ(bytes[799], 0);
    EXPECT_EQ(bytes[800], 0x11);
    EXPECT_EQ(bytes[999], 0x11);
    // An offset equal to the size is already out of range; the last valid one is 999.
    EXPECT_EQ(device_->LockSoundBuffer(h, 1000, 10, &address, &locked), 1037);
    EXPECT_TRUE(SawBox("DSound ERROR", "erreur Lock buffer sound"));
}

TEST_F(SoundDeviceTest, StatusAndOperationsOnReleasedHandle) {
    const int32_t h = NewBuffer(4410);
    // The odd starting value makes the zero below prove that the status was written.
    uint32_t status = 99;
    EXPECT_EQ(device_->GetSoundStatus(h, &status), 0);
    EXPECT_EQ(status, 0u);
    ASSERT_EQ(device_->PlaySoundBuffer(h, 1), 0);
    EXPECT_EQ(device_->GetSoundStatus(h, &status), 0);
    EXPECT_EQ(status, vl::media::kSoundStatusPlaying | vl::media::kSoundStatusLooping);
    // Volume is an attenuation, so a value above 0 is refused, while -100 is accepted further
    // down.
    EXPECT_EQ(device_->SetSoundVolume(h, 1), 1048);
    EXPECT_EQ(device_->SetSoundFrequency(h, 5), 1047);
    ASSERT_EQ(device_->ReleaseSoundBuffer(h), 0);
    // After release, the status query is the one call here that reports failure. Position, play,
    // volume, stop and a second release return 0, and the position outputs keep the values they
    // had.
    EXPECT_EQ(device_->GetSoundStatus(h, &status), -1);
    int32_t play = 123, write = 456;
    EXPECT_EQ(device_->GetSoundPosition(h, &play, &write), 0);
    EXPECT_EQ(play, 123);
    EXPECT_EQ(write, 456);
    EXPECT_EQ(device_->PlaySoundBuffer(h, 0), 0);
    EXPECT_EQ(device_->SetSoundVolume(h, -100), 0);
    EXPECT_EQ(device_->StopSoundBuffer(h), 0);
    EXPECT_EQ(device_->ReleaseSoundBuffer(h), 0);
}

TEST_F(SoundDeviceTest, PositionFollowsThePlayedSoundAndOneShotEnds) {
    const int32_t once = NewBuffer(2 * 2205);         // 100 ms at 22050 Hz
    const int32_t loop = NewBuffer(2 * 1000, 11025);  // about 90 ms at 11025 Hz
    ASSERT_EQ(device_->PlaySoundBuffer(once, 0), 0);
    ASSERT_EQ(device_->PlaySoundBuffer(loop, 1), 0);
    backend_->AdvanceClock(50000);
    int32_t play = -1, write = -1;
    ASSERT_EQ(device_->GetSoundPosition(once, &play, &write), 0);
    const int64_t played = int64_t(backend_->AudioFramesPlayed());
    // 50 ms at 22050 Hz is 1102.5 frames, and the half frame is dropped.
    EXPECT_EQ(played, 1102);
    EXPECT_EQ(play, 2 * played);
    ASSERT_EQ(device_->GetSoundPosition(loop, &play, &write), 0);
    // At half the output rate 1102 output frames advance the loop by 551 source frames, byte 1102.
    // The division comes before the doubling so that the position stays on a 16-bit frame
    // boundary.
    EXPECT_EQ(play, 2 * (played / 2));
    backend_->AdvanceClock(100000);
    uint32_t status = 0;
    device_->GetSoundStatus(once, &status);
    // The one-shot sound holds 2205 frames, so at 150 ms it has ended by itself, without a call to
    // stop it.
    EXPECT_EQ(status, 0u);
    device_->GetSoundStatus(loop, &status);
    EXPECT_EQ(status, vl::media::kSoundStatusPlaying | vl::media::kSoundStatusLooping);
    // 150 ms into a 1000-frame loop at half the output rate: frame 3307 / 2 mod 1000.
    ASSERT_EQ(device_->GetSoundPosition(loop, &play, &write), 0);
    const int64_t now = int64_t(backend_->AudioFramesPlayed());
    // With 3307 frames played, 3307 / 2 = 1653, which modulo 1000 is 653, so the play position is
    // byte 1306.
    EXPECT_EQ(play, 2 * ((now / 2) % 1000));
}

// Two overlapping sounds at different rates, formats and volumes, against a reference made in
// floating point from the definitions: linear interpolation, gain 10^(attenuation / 2000).
TEST_F(SoundDeviceTest, MixOfTwoOverlappingSoundsSampleBySample) {
    std::vector<int16_t> a(3000);
    for (size_t i = 0; i < a.size(); ++i) a[i] = int16_t(12000 * std::sin(double(i) * 0.07));
    std::vector<uint8_t> b(700);  // 8-bit unsigned at 8000 Hz
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(128 + 100 * std::sin(double(i) * 0.2));
    const int32_t ha = NewBuffer(int(a.size() * 2), 22050, 16, 1);
    const int32_t hb = NewBuffer(int(b.size()), 8000, 8, 1);
    Fill(ha, a.data(), int(a.size() * 2));
    Fill(hb, b.data(), int(b.size()));
    ASSERT_EQ(device_->SetSoundVolume(ha, -300), 0);
    ASSERT_EQ(device_->SetSoundVolume(hb, -1000), 0);
    ASSERT_EQ(device_->PlaySoundBuffer(ha, 0), 0);
    backend_->AdvanceClock(10000);
    // The clock does not move between this reading and the play call, so the first sample of b
    // falls exactly on output frame bStart.
    const uint64_t bStart = backend_->AudioFramesPlayed();
    ASSERT_EQ(device_->PlaySoundBuffer(hb, 0), 0);
    // 200 ms in total give 4410 output frames, enough for the 4000 compared. That range also
    // covers the silence after a ends at frame 3000.
    backend_->AdvanceClock(190000);
    const std::vector<int16_t> out = backend_->AudioSamples();
    ASSERT_GE(out.size(), size_t(4000));
    // The gains are about 0.708 and 0.316. The scaled peaks add up to roughly 16600, well inside
    // 16 bits, so the reference needs no clamping.
    const double ga = std::pow(10.0, -300 / 2000.0), gb = std::pow(10.0, -1000 / 2000.0);
    int worst = 0;
    for (size_t n = 0; n < 4000; ++n) {
        double ref = n < a.size() ? a[n] * ga : 0.0;
        if (n >= bStart) {
            // Output frames since the start of b become a fractional position in its 8000 Hz
            // samples: 100 frames in, t is about 36.28, so samples 36 and 37 are blended with f =
            // 0.28.
            const double t = double(n - bStart) * 8000.0 / 22050.0;
            const size_t i = size_t(t);
            if (i < b.size()) {
                const double f = t - double(i);
                // Unsigned 8-bit silence is 128. Centring and multiplying by 256 brings the sample
                // to the 16-bit scale, so 228 becomes 25600.
                const double s0 = (b[i] - 128) * 256.0;
                // The last sample has no successor and is held, not faded towards zero.
                const double s1 = i + 1 < b.size() ? (b[i + 1] - 128) * 256.0 : s0;
                ref += (s0 + (s1 - s0) * f) * gb;
            }
        }
        worst = std::max(worst, int(std::abs(out[n] - std::lround(ref))));
    }
    // Two units are allowed for rounding between the mixer's integer output and the floating-point
    // reference.
    EXPECT_LE(worst, 2);
    EXPECT_NE(out[bStart + 100], std::lround(a[bStart + 100] * ga));  // b is heard
}

TEST(Mixer, StereoOutputAndSaturation) {
    Mixer mixer;
    mixer.SetOutputFormat(22050, 2);
    ASSERT_TRUE(mixer.Create(1, 8, 22050, 16, 2));
    ASSERT_TRUE(mixer.Create(2, 4, 22050, 16, 1));
    const int16_t stereo[4] = {30000, -30000, 100, -100};
    const int16_t mono[2] = {10000, -20000};
    ASSERT_TRUE(mixer.Write(1, 0, 8, reinterpret_cast<const uint8_t*>(stereo)));
    ASSERT_TRUE(mixer.Write(2, 0, 4, reinterpret_cast<const uint8_t*>(mono)));
    // Both buffers hold two frames and four are mixed: the looping stereo sound plays twice, the
    // one-shot mono sound during the first pass only.
    ASSERT_TRUE(mixer.Play(1, true));
    ASSERT_TRUE(mixer.Play(2, false));
    int16_t out[8];
    mixer.Mix(out, 4);
    // The mono sample goes to both channels at full level. 30000 + 10000 is clamped to 32767,
    // -30000 + 10000 gives -20000, and 100 - 20000 gives -19900. The last two frames are the
    // stereo sound alone.
    const int16_t expected[8] = {32767, -20000, -19900, -20100, 30000, -30000, 100, -100};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.Status(2), 0u);
    EXPECT_EQ(Mixer::GainFromAttenuation(0), 65536);
    // The formula would give 65536 * 10^-5 = 0.66, which rounds to 1, so -10000 has to be treated
    // as full silence. At -600 it gives 32845.8, rounded to 32846.
    EXPECT_EQ(Mixer::GainFromAttenuation(-10000), 0);
    EXPECT_EQ(Mixer::GainFromAttenuation(-600), 32846);
}
