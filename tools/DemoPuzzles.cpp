#include "tools/DemoPuzzles.h"

#include <strings.h>

namespace demo {

const std::vector<PuzzleArt>& DemoPuzzleArt() {
    // One row a module; keep them in puzzle-number order.
    static const std::vector<PuzzleArt> kArt = {
        {1, "Puzzle8", "fond.spr clefoff.spr clefon.spr pointeur.spr S025a.wav", DemoArtPuzzle8},
        {3, "Puzzle13", "fond.spr piece.spr pointeur.spr S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle13},
        {12, "Puzzle12",
         "fond.spr roue1.spr roue2.spr roue3.spr roue4.spr roue5.spr roue6.spr pointeur.spr "
         "S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle12},
        {16, "Puzzle9",
         "fond.spr debout.spr couche.spr pointeur.spr S047a.wav S047b.wav JO062.wav GO098.wav",
         DemoArtPuzzle9},
        {17, "Puzzle3",
         "decor.spr anim1.spr anim2.spr anim3.spr anim4.spr intro.spr anim5.spr pomp1.spr "
         "pomp2.spr pomp3.spr jetsable.spr flamme.spr sable.spr eau.spr fond.spr intro.spr "
         "S016a.wav S016b.wav S016c.wav S016d.wav S016e.wav S016f.wav GO105.wav gen_pomp.wav",
         DemoArtPuzzle3},
        {20, "puzwarp", "warp2.spr warp.spr boom.wav arbalette.wav doing.wav", DemoArtPuzzwarp},
    };
    return kArt;
}

const PuzzleArt* DemoPuzzleArtFor(const std::string& folder) {
    for (const PuzzleArt& art : DemoPuzzleArt()) {
        if (strcasecmp(art.folder, folder.c_str()) == 0) return &art;
    }
    return nullptr;
}

}  // namespace demo
