// Runs one puzzle alone in the whole game program, in a child process, on a demo world made
// once per test process: what a player sees with `vorlanque --puzzle N`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/InputScript.h"
#include "scene/PuzzleDispatch.h"
#include "tools/PngIo.h"

namespace l3run {

struct Run {
    int exitCode = -1;
    std::string log;  // the game's stderr
    // What the puzzle left in the dispatcher's context.
    int result = -1;
    int thirdWord = -1;
    bool Logged(const std::string& line) const;
    // Where the line is in the log (npos when it is not), from `from` on.
    size_t Where(const std::string& line, size_t from = 0) const;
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
    // The script's own verbs instead of the walkthrough's (any verb is accepted at load).
    vl::media::ScriptExtension extension;
};
Run RunPuzzle(int number, const Options& options);
// A run that must end normally with the dispatcher's "puzzle N result R".
Run RunPuzzleExpecting(int number, const Options& options, int result);

// Writes a file of a world copy afresh (its old file, a hard link, is removed first).
void ReplaceWorldFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A run as RunPuzzleExpecting that writes its frames into `options.frames`: its last frame read
// into `shot` (false when there is none).
bool RunToLastFrame(int number, const Options& options, int result, RgbaImage* shot);

// A world copy without the module's `file`: in this process, at `pixelBits`, the module's init
// fails with status 3 and the record of a file open failure in the name of its folder, and its
// close still succeeds; the whole game's run of puzzle `number` ends normally, unsolved.
void ExpectMissingFileRecordedAndGameGoesOn(int number, const std::string& folder,
                                            const std::string& file, int32_t pixelBits,
                                            PuzzleEntry init, PuzzleEntry close);

}  // namespace l3run
