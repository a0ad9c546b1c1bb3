#include "tools/DemoPuzzles.h"

#include <strings.h>

namespace demo {

const std::vector<PuzzleArt>& DemoPuzzleArt() {
    // One row a module; keep them in puzzle-number order.
    static const std::vector<PuzzleArt> kArt = {
        {1, "Puzzle8", "fond.spr clefoff.spr clefon.spr pointeur.spr S025a.wav", DemoArtPuzzle8},
        {3, "Puzzle13", "fond.spr piece.spr pointeur.spr S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle13},
        {8, "Puzzle7",
         "fond.spr livre.spr pointeur.spr S017a.wav S017b.wav S017c.wav GO053.wav JO031.wav "
         "GO054.wav JO032.wav GO055.wav JO033.wav GO056.wav JO034.wav GO057.wav JO035.wav",
         DemoArtPuzzle7},
        {9, "invaders", "invaders.spr boom.wav tir.wav bigboom.wav gagne.wav perdu.wav jingle.wav",
         DemoArtInvaders},
        {10, "Puzzle11",
         "fond.spr pointeur.spr vase.spr crache.spr tobrin.spr S064.wav S065a.wav S065b.wav "
         "GO059.wav JO036.wav S065c.wav",
         DemoArtPuzzle11},
        {12, "Puzzle12",
         "fond.spr roue1.spr roue2.spr roue3.spr roue4.spr roue5.spr roue6.spr pointeur.spr "
         "S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle12},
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
