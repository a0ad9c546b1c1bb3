#include "tools/DemoPuzzles.h"

#include <strings.h>

namespace demo {

const std::vector<PuzzleArt>& DemoPuzzleArt() {
    // One row a module; keep them in puzzle-number order.
    static const std::vector<PuzzleArt> kArt = {
        {1, "Puzzle8", "fond.spr clefoff.spr clefon.spr pointeur.spr S025a.wav", DemoArtPuzzle8},
        {3, "Puzzle13", "fond.spr piece.spr pointeur.spr S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle13},
        {6, "Puzzle4",
         "fond.spr devant.spr plan.spr tobrin.spr brok.spr garde.spr intro.spr boules.spr "
         "lance.spr main.spr vie.spr arcade.spr S045a.wav S045b.wav S045c.wav S045d.wav S045e.wav "
         "GO038.wav GO039.wav JO021.wav GO040.wav JO050.wav JO081.wav JO052.wav",
         DemoArtPuzzle4},
        {12, "Puzzle12",
         "fond.spr roue1.spr roue2.spr roue3.spr roue4.spr roue5.spr roue6.spr pointeur.spr "
         "S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle12},
        {18, "memo", "memos.spr clic.wav trouve.wav gagne.wav", DemoArtMemo},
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
