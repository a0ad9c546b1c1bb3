// Runs one puzzle alone in the whole game program, in a child process, on a demo world made
// once per test process: what a player sees with `vorlanque --puzzle N`.
#pragma once

#include <string>
#include <vector>

namespace l3run {

struct Run {
    int exitCode = -1;
    std::string log;  // the game's stderr
    bool Logged(const std::string& line) const;
};

// The demo world of this test process.
const std::string& DemoWorld();
// A copy of the demo world whose files are hard links to it: replace a file by removing it
// first. Removed when the process ends.
std::string WorldCopy(const std::string& tag);
// The host path of a puzzle's file in a world ("Puzzle7", "livre.spr").
std::string PuzzleFile(const std::string& world, const std::string& folder,
                       const std::string& file);

struct Options {
    std::string world;      // the demo world when empty
    bool autoplay = false;  // the puzzle's own player gives the input
    std::string script;     // an input script's text (without autoplay)
    std::string frames;     // a folder for the frames' PNG files
};
Run RunPuzzle(int number, const Options& options);

}  // namespace l3run
