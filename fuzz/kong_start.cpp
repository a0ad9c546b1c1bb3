// A start of the arcade game on fuzzed pictures: the input replaces some of the game's SPZ files
// (each chunk: picture number, 16-bit length, bytes; the others keep the demo pictures), then
// the game is built, stepped with keys taken from the input and drawn, and closed.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arcade/Kong.h"
#include "base/GameState.h"
#include "base/MyError.h"
#include "media/HeadlessBackend.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "puzzles/Puzzles.h"
#include "state/Disc.h"
#include "tools/DemoPuzzles.h"

namespace {

struct World {
    std::string folder;  // host folder of "d:\vorlanque\Puzzles\kong"
    std::vector<std::vector<uint8_t>> demo;
    vl::media::HeadlessBackend backend{[] {
        vl::media::HeadlessBackend::Options o;
        o.virtualClock = true;
        return o;
    }()};
};

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

World& Setup() {
    static World* world = [] {
        auto* w = new World;
        char pattern[] = "/tmp/vlfuzz-kong-XXXXXX";
        const std::string root = mkdtemp(pattern) ? pattern : "/tmp/vlfuzz-kong";
        w->folder = root + "/d/vorlanque/Puzzles/kong/";
        std::filesystem::create_directories(w->folder);
        vl::media::SetLogLevel(vl::media::LogLevel::Error);
        vl::media::SetCurrentBackend(&w->backend);
        vl::media::Paths().MapDrive('d', root + "/d");
        DiscSetLetter(1, 'd');
        MemInit();
        for (const char* name : kong::kPictureNames) {
            w->demo.push_back(demo::DemoArtKong(std::string(name) + ".SPZ"));
            Write(w->folder + name + ".SPZ", w->demo.back().data(), w->demo.back().size());
        }
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = Setup();
    std::vector<int32_t> replaced;
    size_t at = 0;
    while (at + 3 <= size && replaced.size() < 4) {
        const int32_t picture = data[at] % kong::kPictureCount;
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        Write(w.folder + kong::kPictureNames[picture] + ".SPZ", data + at + 3, length);
        replaced.push_back(picture);
        at += 3 + length;
    }
    g_game.pixelBits = size % 2 ? 15 : 16;
    PuzzleContext ctx{};
    KongInit(&ctx);
    static std::vector<uint16_t> frame(640 * 480);
    for (int32_t step = 0; step < 150; ++step) {
        const uint8_t k = size ? data[step % size] : 0;
        kong::StepKeys keys;
        keys.right = k & 1;
        keys.left = k & 2;
        keys.up = k & 4;
        keys.down = k & 8;
        keys.space = k & 16;
        keys.escape = (k & 0xE0) == 0xE0;
        keys.star = (k & 0xE0) == 0xC0;
        keys.plus = (k & 0xE0) == 0xA0;
        keys.minus = (k & 0xE0) == 0x80;
        // Drawn now and then: the frames cost far more than the steps.
        if (step % 8 == 0) kong::DrawFrame(frame.data(), 1280);
        kong::AfterDraw();
        kong::Step(keys);
        if (kong::State().result != 0) break;
    }
    KongClose(&ctx);
    for (int32_t p : replaced) {
        Write(w.folder + kong::kPictureNames[p] + ".SPZ", w.demo[p].data(), w.demo[p].size());
    }
    return 0;
}
