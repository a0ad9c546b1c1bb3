// The labyrinth module started on fuzzed data files (with a small figure of its own): the
// dispatcher's init, a short run on the headless display and virtual clock with the arrows held
// and then Escape, and the close, which must free everything whatever init left.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/MyError.h"
#include "fuzz/laby_input.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "scene/PuzzleDispatch.h"
#include "state/Disc.h"
#include "tools/DemoWorldArt.h"
#include "tools/HnsPlay.h"

namespace {

std::string StartGame() {
    const std::string root = labyfuzz::TempFolder("labystart");
    if (root.empty()) return {};
    const std::string folder = root + "/d/vorlanque/Puzzles/laby";
    if (std::system(("mkdir -p '" + folder + "' '" + root + "/install'").c_str()) != 0) return {};
    std::vector<RgbaImage> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(demo::MakeImage(37, 37, demo::ColourOf("f" + std::to_string(i))));
    if (!WriteFileBytes(folder + "/laby.spr", demo::Spr(frames, 2, 0))) return {};
    vl::media::HeadlessBackend::Options options;
    options.virtualClock = true;
    options.exitOnScriptError = false;
    static vl::media::HeadlessBackend backend(options);
    vl::media::SetCurrentBackend(&backend);
    vl::media::Paths().UnmapAll();
    vl::media::Paths().MapDrive('d', root + "/d");
    vl::media::Paths().SetInstallFolder(root + "/install");
    if (HnsModulesStart() != 0) return {};
    DiscSetLetter(1, 'd');
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = StartGame();
    if (folder.empty() || !labyfuzz::WriteAll(folder, labyfuzz::Split(data, size))) return 0;
    auto* backend = vl::media::CurrentHeadless();
    std::string error;
    // Relative to the frames already shown: left and up, then right and down, then Escape.
    const std::string script =
        "+1 key-down left\nkey-down up\n+3 key-up left\nkey-up up\nkey-down right\n"
        "key-down down\n+3 key-up right\nkey-up down\nkey-down escape\n+2 key-up escape\n";
    if (backend == nullptr || !backend->LoadScriptText(script, error)) std::abort();
    for (uint8_t key : {0x01, 0xC8, 0xCB, 0xCD, 0xD0}) backend->SetKey(key, false);
    const int32_t used = MemGetUsed();
    PuzzleDispatch(2);
    if (MemGetUsed() != used) std::abort();  // close left a block behind
    ErrorFreeze(false);
    ErrorReset();
    return 0;
}
