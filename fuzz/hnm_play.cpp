// The cut-scene player as a whole over arbitrary .hns files: its reading thread, ring and
// overflow area, block walk, APC sound into the looping buffer and the picture decode, with the
// headless display and sound on a virtual clock. Every input must end the playback with its
// threads stopped and nothing read or written outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MyError.h"
#include "platform/media/Entry.h"
#include "platform/media/HeadlessBackend.h"
#include "platform/media/PathResolver.h"
#include "tools/HnsPlay.h"
#include "video/HnmPlay.h"

namespace {

// A frame count this high already makes the reader go round a short file several times; more
// only repeats the same walk.
constexpr uint32_t kMostFrames = 24;

void ThrowingExit(int code) {
    throw std::runtime_error("exit " + std::to_string(code));
}

std::string StartGame() {
    char pattern[] = "/tmp/vlfuzz-hnmplay-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.maxKeptSamples = 4096;
    static vl::media::HeadlessBackend backend(options);
    vl::media::SetCurrentBackend(&backend);
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(pattern);
    vl::media::SetExitHook(ThrowingExit);
    if (HnsModulesStart() != 0) return {};
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = StartGame();
    if (root.empty()) return 0;
    std::vector<uint8_t> file(data, data + size);
    if (file.size() >= 20) {
        const uint32_t frames =
            file[16] | file[17] << 8 | file[18] << 16 | uint32_t{file[19]} << 24;
        if (frames > kMostFrames) {
            for (int i = 0; i < 4; ++i) file[16 + i] = static_cast<uint8_t>(kMostFrames >> (8 * i));
        }
    }
    {
        std::ofstream out(root + "/clip.hns", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(size));
        if (!out) return 0;
    }
    try {
        HnmPlay("clip.hns");
    } catch (const std::runtime_error&) {
        // The game's exit path: the playback had already ended and closed what it opened.
    }
    ErrorReset();
    return 0;
}
