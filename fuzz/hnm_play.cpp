// The cut-scene player as a whole over arbitrary .hns files: its reading thread, ring and
// overflow area, block walk, APC sound into the looping buffer and the picture decode, with the
// headless display and sound on a virtual clock. Every input must end its playback (a hang is
// a timeout) without a read or write outside the player's buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ByteIo.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "tools/FileBytes.h"
#include "tools/HnsPlay.h"
#include "video/HnmPlay.h"

namespace {

constexpr size_t kFrameCountOffset = 16;
// A frame count this high already makes the reader go round a short file several times; more
// only repeats the same walk.
constexpr uint32_t kMostFrames = 24;

// No exit hook: the player never ends the game, so an exit during a playback ends the run as a
// failure.
std::string StartGame() {
    char pattern[] = "/tmp/vlfuzz-hnmplay-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    static vl::media::HeadlessBackend backend(options);
    vl::media::SetCurrentBackend(&backend);
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(pattern);
    if (HnsModulesStart() != 0) return {};
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = StartGame();
    if (root.empty()) return 0;
    std::vector<uint8_t> file(data, data + size);
    if (file.size() >= kFrameCountOffset + 4 &&
        byte_io::Rd32(&file[kFrameCountOffset]) > kMostFrames) {
        byte_io::Wr32(&file[kFrameCountOffset], kMostFrames);
    }
    if (!WriteFileBytes(root + "/clip.hns", file)) return 0;
    HnmPlay("clip.hns");
    return 0;
}
