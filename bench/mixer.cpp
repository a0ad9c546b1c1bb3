// Mixing 8 playing channels (mixed formats and rates, looping, each at its own volume) for one
// second of output at 22050 Hz mono, pulled in the audio device's 512-frame pieces; reported
// as a fraction of one second of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "media/Mixer.h"

namespace {

void BM_Mix8ChannelsOneSecond(benchmark::State& state) {
    vl::media::Mixer mixer;
    mixer.SetOutputFormat(22050, 1);
    const struct {
        int rate, bits, channels, volume;
    } voices[8] = {{22050, 16, 1, 0},     {11025, 16, 1, -300}, {44100, 16, 2, -600},
                   {22050, 8, 1, -100},   {8000, 8, 1, -1000},  {22050, 16, 2, -50},
                   {16000, 16, 1, -2000}, {11025, 8, 2, -400}};
    for (int id = 0; id < 8; ++id) {
        const auto& v = voices[id];
        const int frames = v.rate * 3 / 2;  // 1.5 s, so the loop wraps inside the second
        const int bytes = frames * v.bits / 8 * v.channels;
        std::vector<uint8_t> data(static_cast<size_t>(bytes));
        for (int i = 0; i < bytes; ++i)
            data[size_t(i)] = uint8_t(std::sin(i * 0.01 * (id + 1)) * 100 + 128);
        mixer.Create(id + 1, bytes, v.rate, v.bits, v.channels);
        mixer.Write(id + 1, 0, bytes, data.data());
        mixer.SetVolume(id + 1, v.volume);
        mixer.Play(id + 1, true);
    }
    std::vector<int16_t> out(512);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < 22050; done += 512) {
            mixer.Mix(out.data(), std::min(512, 22050 - done));
            benchmark::DoNotOptimize(out.data());
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["percent_of_realtime"] = 100.0 * total / double(state.iterations());
}
BENCHMARK(BM_Mix8ChannelsOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
