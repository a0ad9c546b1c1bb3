// Reading a 1 MB file whole from a disc image (2048-byte and raw 2352-byte sectors) against the
// same file in a folder: through the resolver's stdio stream in 64 KB reads, and through the
// file library's handle in the pieces a cut-scene reader asks for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/FileManager.h"
#include "media/PathResolver.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kFileBytes = 1u << 20;

// A folder with the file, its ISO image and a raw copy of the image; "" without xorriso.
const std::string& World() {
    static std::string root = [] {
        std::string dir =
            (fs::temp_directory_path() / ("vorlanque-bench-iso-" + std::to_string(getpid())))
                .string();
        fs::create_directories(dir + "/disc/Vorlanque");
        std::string bytes(kFileBytes, 0);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 11));
        std::ofstream(dir + "/disc/Vorlanque/clip.hnm", std::ios::binary) << bytes;
        std::string make = "xorriso -as mkisofs -R -J -quiet -o '" + dir + "/disc.iso' '" + dir +
                           "/disc' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return std::string();
        std::ifstream in(dir + "/disc.iso", std::ios::binary);
        std::ofstream raw(dir + "/disc.bin", std::ios::binary);
        std::string sector(2352, 0), data(2048, 0);
        sector.replace(1, 10, 10, '\xFF');  // the sync pattern
        while (in.read(data.data(), 2048)) {
            sector.replace(16, 2048, data);
            sector[15] = 1;
            raw << sector;
        }
        static const std::string remove = dir;
        std::atexit([] { fs::remove_all(remove); });
        return dir;
    }();
    return root;
}

// Range 0: the folder, 1: the ISO image, 2: the raw image.
bool MapDisc(benchmark::State& state) {
    if (World().empty()) {
        state.SkipWithError("xorriso is not installed");
        return false;
    }
    const char* drives[] = {"/disc", "/disc.iso", "/disc.bin"};
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', World() + drives[state.range(0)]);
    return true;
}

void BM_ReadThroughStdio(benchmark::State& state) {
    if (!MapDisc(state)) return;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        std::FILE* f = vl::media::Paths().OpenForRead("d:\\vorlanque\\clip.hnm");
        if (!f) {
            state.SkipWithError("the file is not on the disc");
            return;
        }
        size_t total = 0;
        while (size_t got = std::fread(buffer.data(), 1, buffer.size(), f)) total += got;
        std::fclose(f);
        if (total != kFileBytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_ReadThroughStdio)->Arg(0)->Arg(1)->Arg(2);

void BM_ReadThroughFileLibrary(benchmark::State& state) {
    if (!MapDisc(state)) return;
    vl::media::FileManager files;
    std::vector<char> buffer(16 * 1024);
    for (auto _ : state) {
        vl::media::FileHandle handle = vl::media::INVALID_FILE_HANDLE;
        files.Open("d:\\vorlanque\\clip.hnm", vl::media::FILE_MODE_READ, &handle);
        size_t total = 0;
        uint32_t got = 0;
        while (files.Read(handle, buffer.data(), buffer.size(), &got) == 0 && got > 0) total += got;
        files.Close(handle);
        if (total != kFileBytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_ReadThroughFileLibrary)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
