// One frame of the arcade game (the background copied in, every object drawn with its key
// colour, the three numbers) against a plain copy of one 640 x 480 frame (614,400 bytes), on
// the demo pictures. `vs_copy` is the frame's time divided by the copy's best time, measured
// just before it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arcade/Kong.h"
#include "base/GameState.h"
#include "bench/FrameCopy.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "puzzles/Puzzles.h"
#include "state/Disc.h"
#include "tools/DemoPuzzles.h"

namespace {

using bench::CopyNanoseconds;
using bench::kFrameBytes;

void BM_KongFrame(benchmark::State& state) {
    char pattern[] = "/tmp/vlbench-kong-XXXXXX";
    const std::string root = mkdtemp(pattern) ? pattern : "/tmp/vlbench-kong";
    const std::string folder = root + "/d/vorlanque/Puzzles/kong/";
    std::filesystem::create_directories(folder);
    for (const char* name : kong::kPictureNames) {
        const std::vector<uint8_t> bytes = demo::DemoArtKong(std::string(name) + ".SPZ");
        std::ofstream(folder + name + ".SPZ", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    vl::media::HeadlessBackend backend;
    vl::media::SetCurrentBackend(&backend);
    vl::media::Paths().MapDrive('d', root + "/d");
    DiscSetLetter(1, 'd');
    MemInit();
    PuzzleContext ctx{};
    KongInit(&ctx);
    // A game under way: a few throws in the air.
    for (int i = 0; i < 120; ++i) kong::Step({});
    int32_t drawn = 0;
    for (int32_t i = 0; i < kObjCount; ++i) drawn += Obj(i).slot == kObjUsed;

    std::vector<uint16_t> frame(640 * 480);
    const double copy = CopyNanoseconds();
    kong::DrawFrame(frame.data(), 1280);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        kong::DrawFrame(frame.data(), 1280);
        benchmark::ClobberMemory();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double per = std::chrono::duration<double, std::nano>(t1 - t0).count() /
                       static_cast<double>(state.iterations());
    state.counters["vs_copy"] = per / copy;
    state.counters["objects"] = drawn;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFrameBytes);
    KongClose(&ctx);
    vl::media::Paths().UnmapAll();
    vl::media::SetCurrentBackend(nullptr);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_KongFrame);

}  // namespace
