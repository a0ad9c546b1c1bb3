// The hotspot display's cost per frame: twenty zones outlined over a panorama view (through the
// projection, pixel by pixel) and over a still.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/GameState.h"
#include "panorama/MyWarp.h"
#include "scene/HotspotOverlay.h"
#include "scene/SceneEngine.h"

namespace {

void DeclareTwentyZones(bool panorama) {
    ZoneStart();
    ZoneClear();
    for (uint32_t i = 0; i < kZoneMax; ++i) {
        const uint32_t span = panorama ? 100 : 30;
        const uint32_t rect[4] = {200 + (i % 4) * 40, i * span, 300 + (i % 4) * 40,
                                  i * span + span - 10};
        ZoneAddUse(rect, static_cast<int32_t>(i % 3 == 0));
    }
}

void BM_HotspotOverlay(benchmark::State& state) {
    const bool panorama = state.range(0) != 0;
    g_game.renderMode = panorama ? RENDER_WARP : RENDER_STILL;
    WarpResetView();
    WarpSetView(0.5f, 0.0f);
    DeclareTwentyZones(panorama);
    std::vector<uint16_t> frame(640 * 480, 0x4208);
    for (auto _ : state) {
        HotspotOverlayDraw(frame.data(), 640, 480, 640, 16);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HotspotOverlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
