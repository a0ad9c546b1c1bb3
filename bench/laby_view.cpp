// The labyrinth's lit view (250 x 240 shade look-ups a frame, into the 640 x 480 frame) against a
// plain copy of one 640 x 480 frame (614,400 bytes), timed side by side in each iteration:
// `view_over_copy` is the ratio; `view_over_window_copy` compares with copying only the
// window's 250 x 240 pixels row by row. The demo world's picture is used with its light maps at
// levels 4 and 0 (the black outside the circle needs no look-up), and with a map lit everywhere
// (argument -1: all 60,000 look-ups).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/MyFile.h"
#include "puzzles/Laby.h"
#include "tools/DemoPuzzles.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace puzzles;

template <typename F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Maps {
    std::vector<uint8_t> pal = demo::DemoArtLaby("lab.pal");
    std::vector<uint8_t> lum = demo::DemoArtLaby("laby.lum");
    std::vector<uint8_t> bright = std::vector<uint8_t>(kLabyLumFileSize);
    LabyData data, lit;
    std::vector<uint16_t> shades = std::vector<uint16_t>(kLabyShadeEntries);
    Maps() {
        std::memcpy(data.palette, pal.data() + kLabyPaletteOffset, 768);
        data.picture = pal.data() + kLabyMapOffset;
        data.light = lum.data();
        LabyFindSpans(data);
        for (size_t i = 0; i < bright.size(); i += 4) bright[i] = 254, bright[i + 1] = 1;  // 510
        std::memcpy(lit.palette, data.palette, 768);
        lit.picture = data.picture;
        lit.light = bright.data();
        LabyFindSpans(lit);
        LabyBuildShades(shades.data(), data.palette, 16);
    }
};

void BM_LabyViewAgainstFrameCopy(benchmark::State& state) {
    static Maps maps;
    const int32_t level = state.range(0) < 0 ? 4 : int32_t(state.range(0));
    const LabyData& data = state.range(0) < 0 ? maps.lit : maps.data;
    std::vector<uint16_t> frame(640 * 480), from(640 * 480, 0x1234), to(640 * 480);
    uint16_t* window = frame.data() + kLabyViewTop * 640 + kLabyViewLeft;
    double view = 0, copy = 0, windowCopy = 0;
    int32_t x = kLabyStartX, y = kLabyStartY;
    for (auto _ : state) {
        // The figure walks, so that the picture's rows come from different places.
        x = (x + 4) % 1280;
        y = (y + 4) % 970;
        const double t = Seconds([&] {
            LabyDrawView(data, maps.shades.data(), x, y, level, window, 640);
            benchmark::DoNotOptimize(frame.data());
        });
        view += t;
        state.SetIterationTime(t);
        copy += Seconds([&] {
            std::memcpy(to.data(), from.data(), to.size() * 2);
            benchmark::DoNotOptimize(to.data());
        });
        windowCopy += Seconds([&] {
            for (int32_t row = 0; row < kLabyViewHeight; ++row) {
                std::memcpy(to.data() + (kLabyViewTop + row) * 640 + kLabyViewLeft,
                            from.data() + (kLabyViewTop + row) * 640 + kLabyViewLeft,
                            kLabyViewWidth * 2);
            }
            benchmark::DoNotOptimize(to.data());
        });
    }
    const double n = double(state.iterations());
    state.counters["view_us"] = view / n * 1e6;
    state.counters["copy_us"] = copy / n * 1e6;
    state.counters["view_over_copy"] = view / copy;
    state.counters["view_over_window_copy"] = view / windowCopy;
    state.SetItemsProcessed(int64_t(state.iterations()) * kLabyLightMapEntries);
}
BENCHMARK(BM_LabyViewAgainstFrameCopy)->Arg(-1)->Arg(4)->Arg(0)->UseManualTime();

}  // namespace
