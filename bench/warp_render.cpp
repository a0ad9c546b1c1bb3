// The panorama renderer against a plain copy of the 614,400-byte frame, and the grid rebuild.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "base/GameState.h"
#include "panorama/MyWarp.h"

namespace {

constexpr size_t kFrameBytes = 640 * 480 * 2;

std::vector<uint16_t>& Picture() {
    static std::vector<uint16_t> picture = [] {
        std::vector<uint16_t> p(kWarpWidth * kWarpHeight);
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 40503u >> 3);
        return p;
    }();
    return picture;
}

// Seconds per plain copy of one frame, measured over many copies.
double CopySeconds() {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    const int rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_FrameCopy(benchmark::State& state) {
    std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_FrameCopy);

// The render at a few views; the counter gives its time as a multiple of the frame copy.
void BM_WarpRender(benchmark::State& state) {
    WarpResetView();
    WarpSetView(static_cast<float>(state.range(0)) / 10.0f,
                static_cast<float>(state.range(1)) / 10.0f);
    WarpSetPitch(640);
    if (WarpSetSimdLevel(static_cast<int>(state.range(2))) != state.range(2)) {
        state.SkipWithError("the processor lacks this instruction set");
        return;
    }
    std::vector<uint16_t> screen(640 * 480);
    const uint16_t* picture = Picture().data();
    for (auto _ : state) {
        WarpRender(picture, screen.data());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    const int rounds = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        WarpRender(picture, screen.data());
        benchmark::ClobberMemory();
    }
    const double render =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    state.counters["x_copy"] = render / CopySeconds();
}
// Arguments: heading and pitch in tenths of a radian, then the instruction-set level.
BENCHMARK(BM_WarpRender)
    ->ArgsProduct({{0}, {0}, {0, 1, 2}})
    ->ArgsProduct({{30}, {6}, {0, 1, 2}})
    ->ArgsProduct({{55}, {-7}, {0, 1, 2}});

void BM_WarpSetView(benchmark::State& state) {
    WarpResetView();
    float alpha = 0.0f;
    for (auto _ : state) {
        alpha += 0.001f;
        WarpSetView(alpha, 0.3f);
        benchmark::DoNotOptimize(WarpGetGrid());
    }
}
BENCHMARK(BM_WarpSetView);

}  // namespace
