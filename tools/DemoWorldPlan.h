// What a content tree must hold for the levels that are built in: the files of every scene
// (pictures, videos, voices, puzzles), read from the level scripts themselves, and the files of
// the start-up chain, the interface, the cursors, the objects, the fonts, the credits and the
// end sequence. The demo-world generator writes exactly this list; the content checker tests a
// tree against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

enum class FileKind {
    Panorama,    // .hnm panorama, or a 2048 x 768 panorama TGA
    Still,       // .hnm single picture, or a TGA
    Video,       // .hns cut-scene, or an AVI clip
    Voice,       // WAV
    Music,       // WAV
    Sound,       // WAV (puzzle sounds, end credits music)
    Tga,         // 640 x 480 TGA picture
    Sprite,      // multi-frame sprite (.spr of the puzzles)
    Resource,    // resource sprite (cursors, interface, objects, font glyphs)
    Overlay,     // panorama overlay (.spw)
    Font,        // .crf bitmap font
    Text,        // any text (credits)
    Marker,      // disc marker (content never read)
    PuzzleData,  // a puzzle module's own data file (labyrinth maps, arcade pictures)
};

const char* FileKindName(FileKind kind);

// One file a part of the game reads. Any of `paths` (game paths, in the game's search order)
// satisfies it; the generator writes the first (or `preferred` when it is set).
struct Need {
    std::string group;  // the scene name, or "start-up", "interface", "objects" ...
    FileKind kind;
    std::string name;  // the short name (scene, video, voice, sprite ...)
    std::vector<std::string> paths;
    bool required = true;   // false: the game goes on without it (a glyph, an overlay)
    int32_t level = 0;      // the level of a scene's file, 0 for shared files
    int32_t preferred = 0;  // the path the generator writes
};

struct PlanOptions {
    std::vector<int32_t> levels;
};

// The disc (1 to 3) of a level, and its drive letter in the demo world (d, e, f).
int32_t DiscOfLevel(int32_t level);
char DriveOfDisc(int32_t disc);
// "d:\vorlanque\" for a disc.
std::string DiscRoot(int32_t disc);
// "d:\vorlanque\level1\" for level 1: the level's folder on its disc.
std::string LevelDir(int32_t level);

std::vector<Need> ContentNeeds(const PlanOptions& options);

// The levels the scripts hold (those LevelGetScript knows).
std::vector<int32_t> BuiltInLevels();

// Splits a space-separated list of names.
std::vector<std::string> SplitNames(const char* list);

}  // namespace demo
