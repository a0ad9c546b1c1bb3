// The puzzle modules' demo content: for each module, the files it loads and the bytes of each,
// so that the demo world can play every puzzle. One row a module; each module's art lives in a
// source of its own (DemoArt<Module>.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// Makes the bytes of one file of a module, named as the row lists it ("fond.spr", "S025a.wav",
// "lab.pal"); an empty result asks for the generator's default (a short tone for a sound).
using PuzzleFileMaker = std::vector<uint8_t> (*)(const std::string& file);

struct PuzzleArt {
    int32_t number;      // the puzzle number the dispatcher runs it under
    const char* folder;  // below "<disc>\Puzzles\": "Puzzle8", "laby", "kong" ...
    // Every file the module loads, with its extension, in load order. A ".spr" is checked as a
    // multi-frame sprite, a ".wav" as a sound, anything else only for being there.
    const char* files;
    PuzzleFileMaker make;
};

// Every module that has demo content.
const std::vector<PuzzleArt>& DemoPuzzleArt();
// The row of a folder (without regard to case), or null.
const PuzzleArt* DemoPuzzleArtFor(const std::string& folder);

// The makers, one a module.
std::vector<uint8_t> DemoArtInvaders(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle7(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle8(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle11(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle12(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle13(const std::string& file);
// The fight's three modules (DemoArtFight.cpp).
std::vector<uint8_t> DemoArtPuzzle0(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle1(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle2(const std::string& file);
std::vector<uint8_t> DemoArtPouss(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle6(const std::string& file);
std::vector<uint8_t> DemoArtLaby(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle4(const std::string& file);
std::vector<uint8_t> DemoArtMemo(const std::string& file);
std::vector<uint8_t> DemoArtArmure(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle5(const std::string& file);
std::vector<uint8_t> DemoArtKong(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle9(const std::string& file);
std::vector<uint8_t> DemoArtPuzzwarp(const std::string& file);
std::vector<uint8_t> DemoArtPuzzle3(const std::string& file);

}  // namespace demo
