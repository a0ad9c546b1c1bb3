// The cut-scene player's own cost: waiting for, decoding and presenting each frame, against
// the frame's duration at the video's rate (the pacing waits excluded).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "program/Game.h"
#include "sound/MySound.h"
#include "tools/HnmEncoder.h"
#include "tools/HnsPlay.h"
#include "tools/PngIo.h"
#include "video/HnmPlay.h"

namespace fs = std::filesystem;

namespace {

// A natural picture drifting a few pixels a frame: predicted frames with real motion.
std::vector<uint8_t> MakeVideo(int frames, int fps) {
    // Each frame shifts its window 4 columns to the right, so the picture needs 4 extra columns
    // per frame: with 40 frames it is 800 wide, and the last frame (f = 39) reads up to column 639
    // + 156 = 795.
    const RgbaImage wide = HnmNaturalPicture(640 + 4 * frames, 480, 7);
    HnsVideo video;
    video.fps = fps;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint16_t> pixels(640 * 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const uint8_t* p = wide.At(x + 4 * f, y);
                pixels[y * 640 + x] = RgbTo16(p[0], p[1], p[2], 16);
            }
        }
        video.frames.push_back(std::move(pixels));
    }
    // The sound lasts 32 frame durations longer than the picture, so 40 frames get 72 frames'
    // worth of samples.
    const int samples = HnsSamplesPerFrame(video.rate, 1, fps) * (frames + 32);
    for (int n = 0; n < samples; ++n) video.pcm.push_back(static_cast<int16_t>((n * 97) % 8000));
    std::vector<uint8_t> file;
    std::string error;
    HnsEncode(video, file, nullptr, &error);
    return file;
}

void BM_HnmPlayFrame(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    const std::string root = fs::temp_directory_path() / "vl-bench-hnmplay";
    fs::create_directories(root);
    {
        const std::vector<uint8_t> bytes = MakeVideo(40, fps);
        // The stream is a temporary, so the clip is flushed and closed at the end of this
        // statement, before the player opens it.
        std::ofstream(root + "/clip.hns", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    auto backend = std::make_unique<vl::media::HeadlessBackend>(options);
    vl::media::SetCurrentBackend(backend.get());
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(root);
    if (HnsModulesStart() != 0) {
        state.SkipWithError("the headless game does not start");
        return;
    }
    uint64_t busy = 0, frames = 0;
    uint32_t tenths = 0;
    for (auto _ : state) {
        HnmPlay("clip.hns");
        // The statistics cover the latest play alone, so they are added up after each one; the
        // frame duration is simply overwritten, since every iteration plays the same clip.
        busy += HnmLastPlayStats().busyMicros;
        frames += HnmLastPlayStats().framesShown;
        tenths = HnmLastPlayStats().frameTenthsMs;
    }
    const double perFrame = frames ? static_cast<double>(busy) / static_cast<double>(frames) : 0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["frame_us"] = tenths * 100.0;
    // Tenths of a millisecond times 100 are microseconds: a duration of 400 gives 40,000 us, of
    // which 2,000 us busy per frame is 5 percent. A zero duration reports 0 instead of dividing.
    state.counters["percent_of_frame"] = tenths ? 100.0 * perFrame / (tenths * 100.0) : 0;
    HnsModulesStop();
    // The registered pointer does not own the backend, so it is cleared before the unique_ptr
    // destroys the object on return.
    vl::media::SetCurrentBackend(nullptr);
    std::error_code ec;
    fs::remove_all(root, ec);
}
// The argument is the frame rate. One iteration plays the whole clip, so the benchmark's own time
// is per clip, not per frame.
BENCHMARK(BM_HnmPlayFrame)->Arg(15)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
