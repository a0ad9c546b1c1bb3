// The torch-lit labyrinth (puzzle 2): a figure led with the arrow keys through a large dark maze
// seen through a 250 x 240 window, lit by a circle that shrinks in five stages as the torch burns
// down and comes back at torch places. Reaching the exit solves it; darkness ends it.
//
// The data files are the module's own: lab.pal (palette and picture), lab.msk (walls and torch
// places), laby.lum (five light maps). Their loading, the shade table, the lit view and the rules
// live here apart from the loop, for the tools, tests and the player.
#pragma once

#include <cstddef>
#include <cstdint>

#include "puzzles/PuzzleModule.h"

namespace puzzles {

constexpr int32_t kLabyMapWidth = 1530;
constexpr int32_t kLabyMapHeight = 1210;
constexpr int32_t kLabyMapBytes = kLabyMapWidth * kLabyMapHeight;  // 1851300
constexpr int32_t kLabyPaletteOffset = 32;                         // in lab.pal
constexpr int32_t kLabyMapOffset = 800;  // the picture and the mask, in both files
constexpr int32_t kLabyViewWidth = 250;
constexpr int32_t kLabyViewHeight = 240;
constexpr int32_t kLabyViewLeft = 195;  // the window on screen
constexpr int32_t kLabyViewTop = 120;
constexpr int32_t kLabyLightLevels = 5;
constexpr int32_t kLabyLightMapEntries = kLabyViewWidth * kLabyViewHeight;
constexpr int32_t kLabyLightBytes = kLabyLightLevels * kLabyLightMapEntries * 4;  // 1200000
constexpr uint32_t kLabyMaxLightEntry = 510;  // a byte offset into a shade row
constexpr int32_t kLabyShadeEntries = 256 * 256;
constexpr size_t kLabyPalFileSize = kLabyMapOffset + kLabyMapBytes;
constexpr size_t kLabyMskFileSize = kLabyMapOffset + kLabyMapBytes;
constexpr size_t kLabyLumFileSize = kLabyLightBytes;

constexpr uint8_t kLabyWall = 238;
constexpr uint8_t kLabyTorch = 254;

constexpr int32_t kLabyStartX = 612;
constexpr int32_t kLabyStartY = 944;
constexpr int32_t kLabyStep = 4;
constexpr int32_t kLabyMaxX = 1280;  // Right is taken while x is below this
constexpr int32_t kLabyMaxY = 970;   // Down is taken while y is below this
constexpr int32_t kLabyTopLevel = 4;
constexpr int32_t kLabyLightTimer = 250;
// The figure's square in the mask, relative to its position.
constexpr int32_t kLabyBodyDx = 123;
constexpr int32_t kLabyBodyDy = 100;
constexpr int32_t kLabyBodySize = 37;
constexpr int32_t kLabyFigureX = 320;  // where the figure is drawn on screen
constexpr int32_t kLabyFigureY = 220;
constexpr int32_t kLabyFigureFrames = 24;

// Movement flags of a step, and the arrow keys held.
constexpr int32_t kLabyLeft = 1;
constexpr int32_t kLabyRight = 2;
constexpr int32_t kLabyUp = 4;
constexpr int32_t kLabyDown = 8;

enum class LabyLoad : int32_t {
    Ok,
    CannotOpen,  // a file that cannot be opened (or read)
    NoMemory,
    Short,       // a file shorter than its fixed size
    LightRange,  // a light-map entry outside 0 .. 510
};
// One line saying why, for the tools.
const char* LabyLoadText(LabyLoad status);

// The loaded files: memory blocks (MemAlloc), freed by LabyFreeData.
struct LabyData {
    uint8_t palette[768] = {};   // red, green, blue of the 256 colours
    uint8_t* picture = nullptr;  // 1530 x 1210 colour indexes, top row first
    uint8_t* mask = nullptr;     // laid out like the picture
    uint8_t* light = nullptr;    // five maps of 240 rows of 250 little-endian 32-bit entries
    // For each row of each map, the columns from the first to after the last non-zero entry:
    // entry 0 is black in every colour, so the view needs no look-up outside (LabyFindSpans).
    bool spans = false;
    int16_t spanBegin[kLabyLightLevels * kLabyViewHeight] = {};
    int16_t spanEnd[kLabyLightLevels * kLabyViewHeight] = {};
};

// Reads the three files (game paths, through the path resolver) into `data`, freeing what it held.
// On failure *failedFile (when given) is 0, 1 or 2 for lab.pal, lab.msk, laby.lum, and whatever
// was read stays for LabyFreeData.
LabyLoad LabyLoadData(LabyData& data, const char* palPath, const char* mskPath, const char* lumPath,
                      int32_t* failedFile = nullptr);
void LabyFreeData(LabyData& data);
// The checks of the light maps alone: every entry within 0 .. 510.
bool LabyLightMapsValid(const uint8_t* light);
// Fills the spans of data.light (LabyLoadData does); without them the view looks every pixel up.
void LabyFindSpans(LabyData& data);

// The shade table: 256 colours x 256 brightness levels of 16-bit pixels in the display layout
// (5-6-5 when pixelBits is 16, else 5-5-5).
void LabyBuildShades(uint16_t* table, const uint8_t palette[768], int32_t pixelBits);

// The picture's top-left corner shown for the figure at (x, y).
void LabyViewOrigin(int32_t x, int32_t y, int32_t* originX, int32_t* originY);
// The lit window for the figure at (x, y) at light level 0 .. 4: 240 rows of 250 pixels, each the
// shade of its picture colour at its light-map entry, written at `dest` (the window's top-left
// pixel) with `pitch` pixels a row. A level outside 0 .. 4 draws nothing.
void LabyDrawView(const LabyData& data, const uint16_t* shades, int32_t x, int32_t y, int32_t level,
                  uint16_t* dest, int32_t pitch);

// ---- the rules
struct LabyState {
    int32_t x = kLabyStartX;
    int32_t y = kLabyStartY;
    int32_t level = kLabyTopLevel;  // below 0: darkness
    int32_t timer = kLabyLightTimer;
    int32_t flags = kLabyUp;  // of the last step
    int32_t animCounter = 0;
    int32_t walk = 0;
    int32_t footstepWalk = 0;  // the walk count at the last footstep
    int32_t frame = 0;         // the last frame drawn
};

// Whether the figure fits at (x, y) (no wall in its square), and whether the square holds a torch
// place met before any wall; changes nothing.
bool LabyPlaceFree(const uint8_t* mask, int32_t x, int32_t y, bool* torch = nullptr);
// The free test as a step makes it: a torch place met lights the torch (sound 2 unless the light
// was full).
bool LabyTryPlace(const uint8_t* mask, LabyState& s, int32_t x, int32_t y, SoundList* sounds);
// One step with the arrow keys held (kLabyLeft ... combined).
void LabyMove(const uint8_t* mask, LabyState& s, int32_t keys, SoundList* sounds);
// The figure's frame for this frame, with its footstep.
int32_t LabyFigureStep(LabyState& s, SoundList* sounds);
// The light of one frame; false when it went out.
bool LabyLightStep(LabyState& s);
bool LabyAtExit(int32_t x, int32_t y);

// The running module as the screen shows it (null outside a run): the figure's state and the
// maze's mask, whose walls the picture draws.
const LabyState* LabyRunningState();
const uint8_t* LabyRunningMask();

}  // namespace puzzles
