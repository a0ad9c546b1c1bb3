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
        {14, "armure", "armure.spr s087a.wav s087b.wav s087c.wav s087d.wav", DemoArtArmure},
        {15, "Puzzle5",
         "fond.spr boule.spr intro.spr debout.spr couche.spr ramasse.spr fleche.spr sauve.spr "
         "S046a.wav S046b.wav S046d.wav S046e.wav S046f.wav S046g.wav S046h.wav S046i.wav "
         "jingle.wav JO051.wav GO277.wav GO078.wav",
         DemoArtPuzzle5},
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
