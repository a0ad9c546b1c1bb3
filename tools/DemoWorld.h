// The demo world: a complete stand-in content tree for the built-in levels, generated from the
// level scripts (every picture names its scene and marks each zone), so that every scene,
// video, voice, music, puzzle and screen can be played without the original discs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/DemoWorldPlan.h"

namespace demo {

struct DemoOptions {
    std::string outDir;
    std::vector<int32_t> levels = BuiltInLevels();  // empty: the shared content only
    bool useFfmpeg = true;  // the AVI clip (the command-line ffmpeg); skipped when missing
};

struct DemoReport {
    int files = 0;
    uint64_t bytes = 0;
    double seconds = 0;
};

bool GenerateDemoWorld(const DemoOptions& options, DemoReport* report, std::string* error);

// Where a game path lands below an installation folder laid out like the demo world
// (drive letters in drives/<letter>), folders matched without case; folders are created.
std::string DemoHostPathForWrite(const std::string& installDir, const std::string& gamePath);

// The panorama drawn as a TGA instead of an HNM file, and the video made an AVI clip.
inline constexpr const char* kDemoTgaPanorama = "c1e4";
inline constexpr const char* kDemoAviVideo = "1k01v01";

}  // namespace demo
