// The yardstick several benchmarks report against: one plain copy of a 640 x 480 16-bit frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr size_t kFrameBytes = 640 * 480 * 2;

// The plain copy's time, best of a few batches, measured right before each benchmark so that
// both figures see the same machine load.
inline double CopyNanoseconds() {
    static std::vector<uint8_t> a(kFrameBytes, 1), b(kFrameBytes, 2);
    double best = 1e30;
    for (int rep = 0; rep < 30; ++rep) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i) {
            std::memcpy(b.data(), a.data(), kFrameBytes);
            benchmark::ClobberMemory();
        }
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / 10);
    }
    return best;
}

}  // namespace bench
