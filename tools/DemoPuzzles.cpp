/*
 * Ties each puzzle module's folder to the list of files it loads and to the function that makes
 * their bytes. The table is built on first use and is read-only afterwards; a lookup by folder
 * hands out a pointer to a row inside it. The demo world's generator splits a needed name such as
 * "Puzzle6/fond.spr" at the slash, finds the row by the first half and passes the second half to
 * the row's maker. A file name in a row therefore has to be spelt as its maker compares it.
 */
#include "tools/DemoPuzzles.h"

#include <strings.h>

namespace demo {

// The table is a local static, so it is built once, at the first call, and lives until the program
// ends. References and row pointers taken from it stay valid, and nothing can alter it through the
// const reference. In each row the files are one string with single spaces between names; adjacent
// literals are joined by the compiler, so a line that is continued must end with a space or two
// names run together.
const std::vector<PuzzleArt>& DemoPuzzleArt() {
    // One row a module; keep them in puzzle-number order.
    static const std::vector<PuzzleArt> kArt = {
        {1, "Puzzle8", "fond.spr clefoff.spr clefon.spr pointeur.spr S025a.wav", DemoArtPuzzle8},
        {2, "laby", "laby.spr pas_d.wav pas_g.wav torche.wav lab.pal lab.msk laby.lum",
         DemoArtLaby},
        {3, "Puzzle13", "fond.spr piece.spr pointeur.spr S155a.wav S155b.wav S155c.wav",
         DemoArtPuzzle13},
        {4, "Puzzle0",
         "fond1.spr fond2.spr fond3.spr curseur.spr player1.spr player2.spr brok.spr perso.spr "
         "r4.spr arcade.spr S303.wav S304.wav S305.wav S306.wav S306b.wav S306c.wav zic.wav",
         DemoArtPuzzle0},
        // The bouts also play Puzzle0's "zic.wav".
        {4, "Puzzle1",
         "decor.spr anim1.spr anim2.spr r4.spr kor4.spr kobrok.spr chiffre.spr arcade.spr "
         "transi.spr jo019.wav jo020.wav S015e.wav S015f.wav S015a.wav S015b.wav S015c.wav "
         "S015d.wav",
         DemoArtPuzzle1},
        {4, "Puzzle2",
         "decor.spr anim1.spr anim2.spr r4.spr kor4.spr kobrok.spr chiffre.spr arcade.spr "
         "anim3.spr Go035.wav Go036.wav S015e.wav S015f.wav S015g.wav S015h.wav S015i.wav "
         "S015j.wav",
         DemoArtPuzzle2},
        {5, "pouss2", "pouss.spr tchac.wav gagne.wav", DemoArtPouss},
        {7, "Puzzle6",
         "fond.spr clef.spr serr1.spr serr2.spr serr3.spr serr4.spr indicat1.spr indicat2.spr "
         "indicat3.spr indicat4.spr pointeur.spr S026b.wav S026a.wav S026c.wav",
         DemoArtPuzzle6},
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
        {14, "armure", "armure.spr s087a.wav s087b.wav s087c.wav s087d.wav", DemoArtArmure},
        {15, "Puzzle5",
         "fond.spr boule.spr intro.spr debout.spr couche.spr ramasse.spr fleche.spr sauve.spr "
         "S046a.wav S046b.wav S046d.wav S046e.wav S046f.wav S046g.wav S046h.wav S046i.wav "
         "jingle.wav JO051.wav GO277.wav GO078.wav",
         DemoArtPuzzle5},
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

// The folder is the key, not the puzzle number, because number 4 stands on three rows: Puzzle0,
// Puzzle1 and Puzzle2. The search is a plain walk through the table, and the first match wins.
const PuzzleArt* DemoPuzzleArtFor(const std::string& folder) {
    // The loop variable has to be a reference: the address returned below must be that of the
    // table's own row, not of a copy that dies with the loop.
    for (const PuzzleArt& art : DemoPuzzleArt()) {
        // A result of 0 means equal, so "PUZZLE6" finds the row "Puzzle6". The file name given to
        // the maker afterwards gets no such leniency here.
        if (strcasecmp(art.folder, folder.c_str()) == 0) return &art;
    }
    // An unknown folder is a normal outcome, and the generator tests for null before it calls
    // make.
    return nullptr;
}

}  // namespace demo
