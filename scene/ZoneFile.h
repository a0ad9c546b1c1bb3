// The zone file: the player's own rectangles for the zones of the levels, fitted to the real
// pictures. A text file "zones.txt" in the installation folder, one zone a line:
//
//     # comment (a '#' starts one anywhere on a line)
//     c1a1 3  300 438 460 577
//
// the scene's name, the zone's index in the scene's declaration order, then the rectangle as
// the tables keep it: top, left, bottom, right, bounds included (a panorama's picture
// coordinates 0..2047 across and 0..767 down, a still's screen pixels 0..639 and 0..479). A line
// overrides the built-in rectangle of that zone whenever the scene declares it; a later line for
// the same zone wins. A line naming no zone, with a bad number or a rectangle outside the picture
// is named in one warning and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr char kZoneFileName[] = "zones.txt";

// What the file's lines are checked against: the scene's zone count and picture kind. The level
// scripts hand it over at start-up (the engine does not know the levels' tables).
struct ZoneSceneInfo {
    int32_t zoneCount = 0;
    bool panorama = false;
};
using ZoneSceneLookup = bool (*)(const char* name, ZoneSceneInfo* info);

struct ZoneFileEntry {
    int32_t line = 0;  // 1-based
    std::string scene;
    int32_t index = 0;
    uint32_t rect[4] = {};  // top, left, bottom, right
};

struct ZoneFileProblem {
    int32_t line = 0;
    std::string reason;
};

struct ZoneFileParse {
    std::vector<std::string> lines;  // the text's lines, without their line ends
    std::vector<ZoneFileEntry> entries;
    std::vector<ZoneFileProblem> problems;
};

// Reads the text line by line; a null lookup accepts every scene name and index and checks
// rectangles against the panorama's bounds.
void ZoneFileParseText(const std::string& text, ZoneSceneLookup lookup, ZoneFileParse* out);
// One line of the file for a zone: "scene index top left bottom right".
std::string ZoneFileLine(const std::string& scene, int32_t index, const uint32_t rect[4]);

// --- the rectangles in force (process-wide)
void ZoneOverridesSetLookup(ZoneSceneLookup lookup);
// Forgets every override, then reads `path` when it exists, each bad line named in a warning
// ("zones.txt line 4: ..."); the number of zones overridden.
int32_t ZoneOverridesLoad(const char* path);
void ZoneOverridesReset();
// The player's rectangle of zone `index` of `scene`, when the file gives one.
bool ZoneOverrideFind(const char* scene, int32_t index, uint32_t rect[4]);
// Sets (or changes) the rectangle of a zone, as the editor does; Save writes it.
void ZoneOverrideSet(const char* scene, int32_t index, const uint32_t rect[4]);
// Removes the zone's override: its built-in rectangle is in force again.
void ZoneOverrideRemove(const char* scene, int32_t index);
// True when an override was set or removed since the last load or save.
bool ZoneOverridesChanged();
// Writes the overrides to `path` atomically (a temporary beside it, then a rename): the loaded
// file's comments, blank lines and bad lines stay as they were, each zone's line carries its
// current rectangle (a removed zone's line goes), new zones are added at the end. False with the
// reason in `error`.
bool ZoneOverridesSave(const char* path, std::string* error);
