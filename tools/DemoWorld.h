// The demo world: a complete stand-in content tree for the built-in levels, generated from the
// level scripts (every picture names its scene and marks each zone), so that every scene,
// video, voice, music, puzzle and screen can be played without the original discs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/DemoWorldArt.h"
#include "tools/DemoWorldPlan.h"
#include "tools/PngIo.h"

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

// A box the demo world draws where the game tests a rectangle (a scene's zone, a panel's button,
// entry or slot): bounds included, in picture or screen pixels. Its outline is drawn exactly on
// the rectangle in kBoxColour, a colour nothing else in the demo pictures uses.
inline constexpr Colour kBoxColour{0, 255, 255};
// The colour of the pixel under a cursor's hot spot.
inline constexpr Colour kCursorPoint{255, 40, 40};
struct DemoBox {
    int top, left, bottom, right;
    int32_t kind;  // ZoneKind of a zone
    bool disabled;
    std::vector<std::string> lines;  // the label
};

// The zones of every scene of `level` that shows `picture` (its own or a variant), from the
// scenes' own zone tables: index, kind and target as each scene declares them, one box per
// rectangle. Scenes that share a picture but not their zones name the scene in each label.
std::vector<DemoBox> DemoPictureBoxes(int32_t level, const std::string& picture);
// The picture as the generator draws it before encoding (2048 x 768 or 640 x 480).
RgbaImage DemoPictureImage(int32_t level, const std::string& picture);
// The resource sprite files of a cursor and of an interface sprite ("decl.spr", "ok.spr" ...).
std::vector<uint8_t> DemoCursorSprite(int32_t number);
std::vector<uint8_t> DemoInterfaceSprite(const std::string& file);

// The panorama drawn as a TGA instead of an HNM file, and the video made an AVI clip.
inline constexpr const char* kDemoTgaPanorama = "c1e4";
inline constexpr const char* kDemoAviVideo = "1k01v01";

}  // namespace demo
