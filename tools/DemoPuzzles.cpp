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
        {19, "kong",
         "arcade.SPZ tobr1.SPZ tobr2.SPZ tobr3.SPZ decor1.SPZ decor2.SPZ faux1a.SPZ faux1b.SPZ "
         "faux1c.SPZ faux2a.SPZ faux2b.SPZ faux2c.SPZ faux3a.SPZ faux3b.SPZ faux3c.SPZ "
         "polde1.SPZ polde1b.SPZ polde2.SPZ polde2b.SPZ polde3.SPZ polde3b.SPZ ouille1.SPZ "
         "ouille1b.SPZ ouille2.SPZ ouille2b.SPZ ouille3.SPZ ouille3b.SPZ ouille4.SPZ "
         "ouille4b.SPZ paille1.SPZ paille2.SPZ paille3.SPZ poutre1.SPZ poutre2.SPZ poutre3.SPZ "
         "poutre4.SPZ poutre5.SPZ poutre6.SPZ brok1.SPZ brok2.SPZ brok3.SPZ chute1.SPZ "
         "vie1.SPZ vie2.SPZ vie3.SPZ scorefix.SPZ chiffre01.SPZ chiffre02.SPZ chiffre03.SPZ "
         "chiffre04.SPZ chiffre05.SPZ chiffre06.SPZ chiffre07.SPZ chiffre08.SPZ chiffre09.SPZ "
         "chiffre10.SPZ faux.wav paille.wav mort.wav poutre.wav saut.wav gameover.wav "
         "chute.wav gagne.wav",
         DemoArtKong},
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
