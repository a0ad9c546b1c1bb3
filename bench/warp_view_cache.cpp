// A standing-still panorama frame projected (as every frame was) against the kept view checked
// and copied, and a panning frame with and without the keeping.
#include <benchmark/benchmark.h>

#include <vector>

#include "panorama/MyWarp.h"
#include "panorama/WarpViewCache.h"

namespace {

const std::vector<uint16_t>& Picture() {
    static const std::vector<uint16_t> picture = [] {
        std::vector<uint16_t> p(kWarpWidth * kWarpHeight);
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i * 40503u >> 3);
        return p;
    }();
    return picture;
}

void DrawFrame(bool kept, WarpViewCache& cache, std::vector<uint16_t>& screen) {
    if (kept) {
        cache.Draw(Picture().data(), screen.data(), 640);
    } else {
        WarpRender(Picture().data(), screen.data());
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
}

// Argument: 0 projects each frame, 1 draws through the kept view.
void BM_StillFrame(benchmark::State& state) {
    WarpResetView();
    WarpSetView(3.0f, 0.2f);
    WarpSetPitch(640);
    std::vector<uint16_t> screen(640 * 480);
    WarpViewCache cache;
    const bool kept = state.range(0) != 0;
    for (auto _ : state) DrawFrame(kept, cache, screen);
}
BENCHMARK(BM_StillFrame)->Arg(0)->Arg(1);

// The heading moves every frame: what keeping the view adds to a frame that must be projected.
void BM_PanningFrame(benchmark::State& state) {
    WarpResetView();
    WarpSetPitch(640);
    std::vector<uint16_t> screen(640 * 480);
    WarpViewCache cache;
    const bool kept = state.range(0) != 0;
    float alpha = 3.0f;
    for (auto _ : state) {
        alpha += 0.002f;
        WarpSetView(alpha, 0.2f);
        DrawFrame(kept, cache, screen);
    }
}
BENCHMARK(BM_PanningFrame)->Arg(0)->Arg(1);

}  // namespace
