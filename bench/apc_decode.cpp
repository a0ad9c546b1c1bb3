// APC decoding of one minute of sound (22050 Hz mono, as the cut-scenes carry it), with a plain
// copy of the same output buffer measured in the same run as the reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "sound/Apc.h"

namespace {

constexpr int kRate = 22050;
// 22050 * 60 = 1323000 frames, each holding one sample per channel.
constexpr int kFrames = kRate * 60;

// Music-like content: a few partials with a slow envelope and a little noise.
const std::vector<uint8_t>& Minute(int channels) {
    // Indexed by the channel count itself, so slot 0 stays empty and only 1 and 2 are valid. Each
    // slot is encoded once and kept, which leaves the costly synthesis out of later calls.
    static std::vector<uint8_t> apc[3];
    std::vector<uint8_t>& out = apc[channels];
    if (!out.empty()) return out;
    std::vector<int16_t> pcm(size_t(kFrames) * size_t(channels));
    uint32_t noise = 12345;
    for (int i = 0; i < kFrames; ++i) {
        const double t = double(i) / kRate;
        const double env = 0.6 + 0.4 * std::sin(t * 0.7);
        for (int c = 0; c < channels; ++c) {
            // The fixed seed and this step give the same noise in every run, so the encoded input
            // does not change between measurements.
            noise = noise * 1664525u + 1013904223u;
            // The top 12 bits of the noise give -2048 to 2047. With the envelope at most 1.0 the
            // partials reach at most 10500, so the sum stays below 12548 and fits 16 bits without
            // clipping.
            const double v = env * (6000 * std::sin(t * 2 * M_PI * (220 + 3 * c)) +
                                    3000 * std::sin(t * 2 * M_PI * 330.5) +
                                    1500 * std::sin(t * 2 * M_PI * 1210)) +
                             double(int32_t(noise >> 20) - 2048);
            pcm[size_t(i * channels + c)] = int16_t(v);
        }
    }
    int32_t size = 0;
    // Sizes are in bytes, two per sample: 2646000 for mono, 5292000 for stereo. The encoded size
    // has to be known before the output buffer can be made.
    ApcEncodedSize(int32_t(pcm.size() * 2), &size, channels == 2);
    out.resize(size_t(size));
    ApcEncode(pcm.data(), int32_t(pcm.size() * 2), out.data(), size, kRate, channels == 2);
    return out;
}

double CopySeconds(size_t bytes) {
    std::vector<int16_t> from(bytes / 2, 1), to(bytes / 2);
    // The shortest of 20 rounds is kept, as the one least disturbed by other load on the machine.
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(to.data());
    return best;
}

void BM_ApcDecodeMinute(benchmark::State& state) {
    const int channels = int(state.range(0));
    const std::vector<uint8_t>& apc = Minute(channels);
    std::vector<int16_t> out(size_t(kFrames) * size_t(channels));
    double total = 0;
    for (auto _ : state) {
        // Opening the stream lies inside the timed span, and a new stream each time makes every
        // iteration decode the full minute from its start.
        const auto start = std::chrono::steady_clock::now();
        ApcStream stream;
        ApcOpenStream(apc.data(), apc.size(), &stream);
        int16_t* p = out.data();
        int32_t missing = 0;
        ApcDecode(&p, &stream, kFrames, &missing);
        benchmark::DoNotOptimize(out.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double copy = CopySeconds(out.size() * 2);
    // Mean decode time over the copy time: 3.0 means three plain copies. The next counter divides
    // by the 60 seconds of sound instead, so 0.01 means 0.6 seconds of work.
    state.counters["x_copy"] = total / double(state.iterations()) / copy;
    state.counters["x_realtime"] = total / double(state.iterations()) / 60.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size() * 2));
}
BENCHMARK(BM_ApcDecodeMinute)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Copies as many bytes as the decoder writes for the same channel count, so the two throughput
// figures compare directly.
void BM_CopyMinuteOutput(benchmark::State& state) {
    const int channels = int(state.range(0));
    std::vector<int16_t> from(size_t(kFrames) * size_t(channels), 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size() * 2));
}
BENCHMARK(BM_CopyMinuteOutput)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
