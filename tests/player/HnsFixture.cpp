/*
 * Builds cut-scene files in memory and runs the headless game that plays them. A file is a 64-byte
 * header followed by frames, each a size word and tagged blocks, with sizes filled in once the
 * content is known. Each picture is one of seven flat colours, which are recognised again in the
 * frames the backend kept, so a test can check what was shown and in what order. The backend,
 * paths and exit hook must be in place before the modules start, and the modules stop while that
 * backend is still current.
 */
#include "tests/player/HnsFixture.h"

#include <dirent.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "program/Game.h"
#include "sound/Apc.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tests/core/TestFiles.h"
#include "tools/HnmEncoder.h"
#include "tools/HnsPlay.h"
#include "video/HnmDecoder.h"

namespace fs = std::filesystem;

namespace playertest {

namespace {

using testfiles::Put32;

void Append32(std::vector<uint8_t>& v, uint32_t x) {
    v.resize(v.size() + 4);
    Put32(v, v.size() - 4, x);
}

// The size field counts the 8 header bytes and the data but not the padding. With 735 bytes of
// sound it says 743, and one zero byte then brings the file to a multiple of four.
void AppendBlock(std::vector<uint8_t>& v, const char* tag, const uint8_t* data, size_t size) {
    Append32(v, static_cast<uint32_t>(size + 8));
    v.push_back(static_cast<uint8_t>(tag[0]));
    v.push_back(static_cast<uint8_t>(tag[1]));
    v.push_back(0);
    v.push_back(0);
    v.insert(v.end(), data, data + size);
    while (v.size() % 4 != 0) v.push_back(0);
}

// Intra payloads of the flat frame colours, encoded once per colour and layout.
const std::vector<uint8_t>& FlatPayload(int i, int pixelBits) {
    // Lives for the whole test process. References handed out stay valid because std::map does not
    // move its elements when others are added.
    static std::map<std::pair<int, int>, std::vector<uint8_t>> cache;
    auto key = std::make_pair(i % 7, pixelBits);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The colour words are not converted for 15 bits: 0xF800 is simply read there as 5-5-5, giving
    // red 30.
    std::vector<uint16_t> picture(kHnmFrameWidth * kHnmFrameHeight, FrameColour(i));
    std::vector<uint8_t> payload = HnmEncodeIntraPayload(picture.data(), 90, pixelBits, nullptr);
    return cache.emplace(key, std::move(payload)).first->second;
}

// Installed as the exit hook, so an exit becomes an exception that GoogleTest reports as a failure
// of the running test.
void ThrowingExit(int code) {
    throw std::runtime_error("exit " + std::to_string(code));
}

}  // namespace

// Colours repeat every seven frames, so frame 7 looks like frame 0. The index must not be
// negative.
uint16_t FrameColour(int i) {
    // Well apart in red, green and blue so that coding noise never confuses two of them.
    static const uint16_t kColours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF, 0xF81F, 0x8410};
    return kColours[i % 7];
}

// Picks the nearest colour by squared distance, with green halved to the 5-bit scale of red and
// blue. For example 0xE881 has red 29, green 4 and blue 1; against 0xF800 that is 4 + 4 + 1 = 9,
// within the limit of 12, so the result is 0.
int FrameIndexOf(const std::vector<uint16_t>& frame) {
    if (frame.size() < 640u * 480u) return -1;
    const uint16_t p = frame[240 * 640 + 320];
    int best = -1, bestDistance = 1 << 30;
    for (int i = 0; i < 7; ++i) {
        const uint16_t c = FrameColour(i);
        const int dr = ((p >> 11) & 31) - ((c >> 11) & 31);
        const int dg = ((p >> 5) & 63) / 2 - ((c >> 5) & 63) / 2;
        const int db = (p & 31) - (c & 31);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return bestDistance <= 12 ? best : -1;
}

std::vector<uint8_t> MakeHns(const HnsSpec& spec, std::vector<uint32_t>* frameStarts) {
    std::vector<uint8_t> file(64, 0);
    std::memcpy(file.data(), spec.magic, 4);
    file[7] = static_cast<uint8_t>(spec.pixelBits == 15 ? 15 : 16);
    file[6] = 1 << 5;  // 22050 Hz mono
    // Width and height are stored low byte first: 640 is 0x0280, written as 0x80, 0x02.
    file[8] = 640 & 0xFF;
    file[9] = 640 >> 8;
    file[10] = 480 & 0xFF;
    file[11] = 480 >> 8;

    // The sound: a tone, APC coded once for the whole file.
    const int perFrame = spec.samplesPerFrame;
    const int channels = spec.stereoTrack ? 2 : 1;
    // Frame 0 carries 32 segments and each later frame one, which makes 32 + (frames - 1) = frames
    // + 31.
    const size_t total = static_cast<size_t>(spec.frames + 31) * perFrame * channels;
    std::vector<int16_t> pcm(total);
    for (size_t n = 0; n < total; ++n) {
        pcm[n] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(n) * 0.05));
    }
    int32_t apcSize = 0;
    ApcEncodedSize(static_cast<int32_t>(total * 2), &apcSize, channels - 1);
    std::vector<uint8_t> apc(static_cast<size_t>(apcSize));
    ApcEncode(pcm.data(), static_cast<int32_t>(total * 2), apc.data(), apcSize, 22050,
              channels - 1);
    // The first block sizes the player's segments by the header's channels; a stereo track
    // then brings twice the data per frame.
    const size_t segData = static_cast<size_t>(perFrame) / 2;
    const size_t frameData = segData * channels;
    size_t soundPos = kApcHeaderSize;

    uint32_t largest = 0;
    if (frameStarts) frameStarts->clear();
    for (int i = 0; i < spec.frames; ++i) {
        const size_t start = file.size();
        if (frameStarts) frameStarts->push_back(static_cast<uint32_t>(start));
        // Placeholder for the frame's size, which is written once its blocks are complete.
        Append32(file, 0);
        if (spec.sound) {
            if (i == 0) {
                // The first block starts at the beginning of the APC data and so includes its
                // header, which is why soundPos began just past it.
                AppendBlock(file, "AA", apc.data(), kApcHeaderSize + 32 * segData);
                soundPos += 32 * segData;
            } else {
                AppendBlock(file, "BB", apc.data() + soundPos, frameData);
                soundPos += frameData;
            }
        }
        // A copy, because padding must not lengthen the cached payload.
        std::vector<uint8_t> payload = FlatPayload(i, spec.pixelBits);
        const size_t used = file.size() - start + 8;
        // The padding becomes part of the picture block's data. The test also keeps the unsigned
        // subtraction from wrapping when the frame is already long enough.
        if (used + payload.size() < spec.padTo) payload.resize(spec.padTo - used, 0);
        AppendBlock(file, "IV", payload.data(), payload.size());
        const uint32_t size = static_cast<uint32_t>(file.size() - start);
        Put32(file, start, size);
        largest = std::max(largest, size);
    }
    if (spec.endWord) Append32(file, 0);
    // Done last, so the end word is counted. The 64-bit sum lets a negative delta make the header
    // claim less than the real size.
    Put32(file, 12, static_cast<uint32_t>(static_cast<int64_t>(file.size()) + spec.fileSizeDelta));
    Put32(file, 16, static_cast<uint32_t>(spec.frameCount >= 0 ? spec.frameCount : spec.frames));
    Put32(file, 28, spec.maxFrameSize != 0 ? spec.maxFrameSize : largest);
    return file;
}

void PlayerEnv::SetUp() {
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/vlplayer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    // ShownSince indexes into the list of all frames, so they must be kept.
    options.keepAllFrames = true;
    if (soundOutput_) {
        backend_ = std::make_unique<vl::media::HeadlessBackend>(options);
    } else {
        struct NoSoundOutput : vl::media::HeadlessBackend {
            using HeadlessBackend::HeadlessBackend;
            bool OpenAudio(const vl::media::AudioFormat&, vl::media::AudioCallback) override {
                return false;
            }
        };
        backend_ = std::make_unique<NoSoundOutput>(options);
    }
    vl::media::SetCurrentBackend(backend_.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(root_);
    vl::media::SetExitHook(ThrowingExit);
    ErrorReset();
    ASSERT_EQ(HnsModulesStart(), 0);
    // Sanitizer runtimes start a helper thread with the first thread made; make it now, so
    // that thread counts compare playbacks only.
    std::thread([] {}).join();
}

void PlayerEnv::TearDown() {
    HnsModulesStop();
    vl::media::SetExitHook(nullptr);
    vl::media::SetCurrentBackend(nullptr);
    vl::media::Paths().UnmapAll();
    // With an error code, a failed removal is ignored instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string PlayerEnv::Put(const std::string& relative, const std::vector<uint8_t>& bytes) {
    const std::string path = root_ + "/" + relative;
    testfiles::WriteFile(path, bytes);
    return path;
}

void PlayerEnv::UseDiscD() {
    fs::create_directories(root_ + "/d/vorlanque");
    vl::media::Paths().MapDrive('d', root_ + "/d");
    DiscSetLetter(1, 'd');
    VarSet(0, 1);
}

std::vector<int> PlayerEnv::ShownSince(size_t from) const {
    std::vector<int> shown;
    const auto& frames = backend_->AllFrames();
    // Unrecognised frames stay in the list as -1, so its length is still the number of frames
    // presented.
    for (size_t i = from; i < frames.size(); ++i) shown.push_back(FrameIndexOf(frames[i]));
    return shown;
}

int PlayerEnv::ThreadCount() const {
    int count = 0;
    // Linux lists one entry per thread here. If the folder cannot be opened the count is 0.
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') ++count;
        }
        closedir(dir);
    }
    return count;
}

int PlayerEnv::SettledThreadCount(int expected) const {
    int count = ThreadCount();
    // Waits in real time, not on the virtual clock. If the count never falls, the last value is
    // returned and the caller's comparison fails.
    for (int i = 0; i < 2000 && count > expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = ThreadCount();
    }
    return count;
}

}  // namespace playertest
