// What presenting costs at least: copying one output frame of a window at scale 2 (1280 x 960
// pixels of 4 bytes), the yardstick beside the measured CPU time per presented frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void BM_CopyOutputFrame(benchmark::State& state) {
    const size_t bytes = 1280u * 960u * 4u;
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CopyOutputFrame);

}  // namespace
