// The labyrinth's data files alone: the loader's size and light-map checks, then, on what it
// accepts, the lit view in both layouts at a corner and at the start and a few steps of the free
// test over the mask.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/laby_input.h"
#include "media/PathResolver.h"

namespace {

std::string Folder() {
    const std::string folder = labyfuzz::TempFolder("laby");
    vl::media::Paths().UnmapAll();
    vl::media::Paths().SetInstallFolder(folder);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace puzzles;
    static const std::string folder = Folder();
    if (folder.empty() || !labyfuzz::WriteAll(folder, labyfuzz::Split(data, size))) return 0;
    LabyData laby;
    if (LabyLoadData(laby, "lab.pal", "lab.msk", "laby.lum") == LabyLoad::Ok) {
        static std::vector<uint16_t> shades(kLabyShadeEntries), view(kLabyLightMapEntries);
        const int32_t places[][2] = {{-40, 5000}, {kLabyStartX, kLabyStartY}};
        for (int32_t bits : {16, 15}) {
            LabyBuildShades(shades.data(), laby.palette, bits);
            for (const auto& p : places) {
                for (int32_t level : {-1, 0, 4}) {
                    LabyDrawView(laby, shades.data(), p[0], p[1], level, view.data(),
                                 kLabyViewWidth);
                }
            }
        }
        LabyState s;
        SoundList sounds;
        for (int32_t step = 0; step < 64; ++step) {
            LabyMove(laby.mask, s, (step / 8) % 16, &sounds);
            sounds.count = 0;
        }
    }
    LabyFreeData(laby);
    return 0;
}
