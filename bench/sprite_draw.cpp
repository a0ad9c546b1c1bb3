// Sprite blitter and overlay animation against a plain copy of one 640 x 480 frame
// (614,400 bytes). Each benchmark reports `vs_copy`: its time per iteration divided by the
// best time of the copy measured just before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/GameState.h"
#include "bench/FrameCopy.h"
#include "media/PathResolver.h"
#include "panorama/Overlay.h"
#include "platform/MyFile.h"
#include "platform/MyTimer.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "tools/SpriteEncoder.h"

namespace {

using bench::CopyNanoseconds;
using bench::kFrameBytes;

// Times the loop and reports it against the copy.
template <typename Body>
void Timed(benchmark::State& state, Body body) {
    const double copy = CopyNanoseconds();
    body();  // warm the caches as the copy's batches did
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double per = std::chrono::duration<double, std::nano>(t1 - t0).count() /
                       static_cast<double>(state.iterations());
    state.counters["vs_copy"] = per / copy;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
}

// A full-screen picture: opaque everywhere, or with one pixel in `translucentEvery` translucent
// in blocks (runs of 16 pixels, so that a quarter of the screen is translucent with 4).
RgbaImage FullScreen(int translucentEvery) {
    RgbaImage image;
    image.width = 640;
    image.height = 480;
    image.pixels.resize(640 * 480 * 4);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = (translucentEvery && (x / 16) % translucentEvery == 0) ? 128 : 255;
        }
    }
    return image;
}

std::vector<uint8_t> Encoded(int translucentEvery) {
    std::vector<uint8_t> file;
    SprEncode({FullScreen(translucentEvery)}, false, 0, 0, file);
    SprConvertBlock(file.data(), file.size(), kSprFormat565);
    return file;
}

void BM_PlainCopy(benchmark::State& state) {
    std::vector<uint8_t> a(kFrameBytes, 1), b(kFrameBytes, 2);
    Timed(state, [&] { std::memcpy(b.data(), a.data(), kFrameBytes); });
}

void DrawBench(benchmark::State& state, int translucentEvery, int right) {
    const std::vector<uint8_t> sprite = Encoded(translucentEvery);
    std::vector<uint16_t> frame(640 * 480, 0x1234);
    SprReset();
    SprBuildShades(kSprFormat565);
    SprSetPitch(640);
    // A window of 640 touches the frame's right edge (the clipped path); 641 takes the fast path.
    SprSetClip(0, right, 0, 480 + (right - 640));
    Timed(state, [&] { SprDraw(sprite.data(), frame.data(), 0, 0, 0, kSprFormat565); });
    SprReset();
}

void BM_SprDrawOpaqueFullScreen(benchmark::State& state) {
    DrawBench(state, 0, 640);
}
void BM_SprDrawOpaqueFullScreenFastPath(benchmark::State& state) {
    DrawBench(state, 0, 641);
}
void BM_SprDrawQuarterTranslucent(benchmark::State& state) {
    DrawBench(state, 4, 640);
}
void BM_SprDrawQuarterTranslucentFastPath(benchmark::State& state) {
    DrawBench(state, 4, 641);
}

// Ten overlays of 64 x 48 pixels (four frames, a translucent halo) loaded by OverlayLoadAll
// from a scene folder, animated over the panorama picture.
void BM_OverlayAnimateTen(benchmark::State& state) {
    const std::string root =
        (std::filesystem::temp_directory_path() / ("vl-bench-overlays-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(root + "/vorlanque/level1/sprites");
    std::vector<RgbaImage> frames;
    for (int f = 0; f < 4; ++f) {
        RgbaImage image;
        image.width = 64;
        image.height = 48;
        image.pixels.resize(64 * 48 * 4);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = image.At(x, y);
                const int dx = x - 32 - f * 2, dy = y - 24;
                const int d = dx * dx + dy * dy;
                p[0] = 255;
                p[1] = static_cast<uint8_t>(x * 4);
                p[2] = 40;
                p[3] = d < 144 ? 255 : d < 400 ? 100 : 0;
            }
        }
        frames.push_back(image);
    }
    for (int k = 1; k <= 10; ++k) {
        std::vector<uint8_t> file;
        SpwEncode(frames, 150 * k, 300 + 20 * k, k % 2 == 0, file);
        WriteFileBytes(root + "/vorlanque/level1/sprites/1n3s" + std::to_string(k) + ".spw", file);
    }
    vl::media::Paths().MapDrive('d', root);
    DiscSetLetter(1, 'd');
    VarSet(0, 1);
    FileInit();
    TimerInit();
    OverlayBuildShades(16);
    OverlayClearTimes();
    if (OverlayLoadAll("c1n3") != 0 || OverlayLoadedCount() != 10) {
        state.SkipWithError("overlays did not load");
    }
    std::vector<uint16_t> picture(kOverlayPicturePixels, 0x4208);
    Timed(state, [&] { OverlayAnimate(picture.data()); });
    OverlayFreeAll();
    TimerShutdown();
    FileShutdown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_SprDrawOpaqueFullScreen);
BENCHMARK(BM_SprDrawOpaqueFullScreenFastPath);
BENCHMARK(BM_SprDrawQuarterTranslucent);
BENCHMARK(BM_SprDrawQuarterTranslucentFastPath);
BENCHMARK(BM_OverlayAnimateTen);
