// Decoding one 640 x 480 TGA still into the picture buffer (16-bit and 24-bit files, for both
// display layouts).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/MyTga.h"

namespace {

std::vector<uint8_t> MakeStill(int depth) {
    // An 18-byte TGA header with no ID field or colour map; type 2 is uncompressed true colour.
    // Sizes are little-endian: 640 is stored as 0x80, 0x02.
    std::vector<uint8_t> v(18, 0);
    v[2] = 2;
    v[12] = 640 & 0xFF;
    v[13] = 640 >> 8;
    v[14] = 480 & 0xFF;
    v[15] = 480 >> 8;
    v[16] = static_cast<uint8_t>(depth);
    size_t bytes = 640u * 480u * static_cast<size_t>(depth / 8);
    // i * 37 alone repeats every 256 bytes; the shifted term moves the pattern on by one every
    // 512.
    for (size_t i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(i * 37 + (i >> 9)));
    return v;
}

void BM_TgaDecode(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const int pixelBits = static_cast<int>(state.range(1));
    std::vector<uint8_t> file = MakeStill(depth);
    std::vector<uint16_t> buffer(640 * 480);
    for (auto _ : state) {
        int32_t status =
            TgaDecode(file.data(), static_cast<uint32_t>(file.size()), buffer.data(), pixelBits);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(buffer.data());
    }
    // The rate counts file bytes, header included: 614,418 at 16 bits and 921,618 at 24, for the
    // same 307,200 pixels decoded.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
}
// Each pair is the file's depth, then the display's pixel layout.
BENCHMARK(BM_TgaDecode)->Args({16, 16})->Args({16, 15})->Args({24, 16})->Args({24, 15});

}  // namespace
