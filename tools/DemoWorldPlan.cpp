/*
 * Works out which files the game needs for a set of levels and where it looks for them.
 * ContentNeeds collects the start-up files and music, then the shared files of each disc involved,
 * then the files each scene's script names, and last the clips of the random replay. The helpers
 * build paths from the disc and level functions and pass their entries through Add, which uses one
 * `seen` set for the whole run to drop duplicates. The order of the list is the order of these
 * steps, and where two entries collide the earlier one stays.
 */
#include "tools/DemoWorldPlan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <strings.h>

#include "interface/Object.h"
#include "levels/ScriptIdioms.h"
#include "platform/MyMouse.h"
#include "scene/SceneMedia.h"
#include "tools/DemoPuzzles.h"

namespace demo {

namespace {

// The interface panel's sprites (fixed ones, the nine lit entries, the dialog, the missions).
const char* const kInterfaceSprites[] = {
    "decl",  "menu-decl", "inv1",  "inv2",   "inv3",   "menu1-1", "menu1-2", "menu1-3",   "menu1-4",
    "menu2", "menu3-off", "fiole", "fiole1", "fiole2", "fiole3",  "fleche",  "load-save", "ok",
};

// The length test comes first, since the pointer arithmetic would otherwise start before the
// string.
bool EndsWithNoCase(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && strncasecmp(s.c_str() + s.size() - n, tail, n) == 0;
}

// A file of no particular level, at one path.
Need SharedNeed(const std::string& group, FileKind kind, const std::string& name,
                const std::string& path, bool required = true) {
    // Level 0 marks the entry as shared, and `preferred` keeps its default of 0, the only path
    // there is.
    return Need{group, kind, name, {path}, required, 0};
}

// need.paths must not be empty, as the first path is part of the key. On a duplicate the later
// need is dropped whole, with its kind, level and `required` flag. The same file under two groups
// stays as two needs, so each scene lists all it uses.
void Add(std::vector<Need>& out, std::set<std::string>& seen, Need need) {
    // One entry per group and file (case-insensitive), so a file a scene uses twice is one need.
    std::string key = need.group + "|";
    for (char c : need.paths.front()) key += static_cast<char>(std::tolower(c));
    if (!seen.insert(key).second) return;
    out.push_back(std::move(need));
}

// The paths run from the bare name through Data and the level's folder to the disc's misc folder,
// with the AVI last. The final value is an index into that list, counted from 0: 2 is the level's
// .hns and 3 the one in misc. Whoever reorders the paths has to adjust it.
Need VideoNeed(const std::string& group, int32_t level, const std::string& name) {
    std::string root = DiscRoot(DiscOfLevel(level));
    std::string dir = LevelDir(level);
    return Need{group,
                FileKind::Video,
                name,
                {name + ".hns", "Data\\" + name + ".hns", dir + "video\\" + name + ".hns",
                 root + "misc\\" + name + ".hns", dir + "video\\" + name + ".avi"},
                true,
                level,
                // The opening videos lie with the shared ones; the others in the level's folder.
                name == "debut" || name == "intro1" || name == "intro2" ? 3 : 2};
}

// Adds one picture with its .hnm path ahead of the .tga. Kinds other than Warp and Still add
// nothing, so a scene without such a picture can be passed in as well.
void AddPicture(std::vector<Need>& out, std::set<std::string>& seen, const std::string& group,
                int32_t level, levels::Picture kind, const std::string& picture) {
    std::string dir = LevelDir(level);
    if (kind == levels::Picture::Warp) {
        // Panorama files are named without the first character of the picture's name: "Xab" is
        // looked up as warp\ab. The name must not be empty, or substr throws. The need itself
        // keeps the full name.
        std::string base = dir + "warp\\" + picture.substr(1);
        Add(out, seen,
            Need{group, FileKind::Panorama, picture, {base + ".hnm", base + ".tga"}, true, level});
    } else if (kind == levels::Picture::Still) {
        std::string base = dir + "Images\\" + picture;
        Add(out, seen,
            Need{group, FileKind::Still, picture, {base + ".hnm", base + ".tga"}, true, level});
    }
}

// Adds the files of every art entry with this number. The loop does not stop at the first match,
// so a puzzle may be spread over several entries. A number without an entry adds nothing.
void AddPuzzle(std::vector<Need>& out, std::set<std::string>& seen, const std::string& group,
               int32_t number, int32_t disc) {
    for (const PuzzleArt& p : DemoPuzzleArt()) {
        if (p.number != number) continue;
        std::string dir = DiscRoot(disc) + "Puzzles\\" + p.folder + "\\";
        for (const std::string& file : SplitNames(p.files)) {
            // Files that are neither .spr nor .wav stay puzzle data, which the checker accepts
            // without a format test.
            FileKind kind = FileKind::PuzzleData;
            if (EndsWithNoCase(file, ".spr")) kind = FileKind::Sprite;
            if (EndsWithNoCase(file, ".wav")) kind = FileKind::Sound;
            Add(out, seen, SharedNeed(group, kind, std::string(p.folder) + "/" + file, dir + file));
        }
    }
}

// Runs once per disc. The drive letter is part of the paths, so the same sprite on two discs gives
// two needs under one group and Add keeps both.
void AddShared(std::vector<Need>& out, std::set<std::string>& seen, int32_t disc) {
    std::string root = DiscRoot(disc);
    std::string sprites = root + "sprites\\";
    auto resource = [&](const char* group, const char* folder, const std::string& name) {
        Add(out, seen, SharedNeed(group, FileKind::Resource, name, sprites + folder + name));
    };
    // The cursor names are used as they stand, while the object and interface names below get
    // ".spr" added. kCursorFiles must hold at least 11 entries.
    for (int32_t i = 0; i < 11; ++i) resource("cursors", "Curseurs\\", kCursorFiles[i]);
    for (int32_t n = 0; n < 99; ++n) {
        const ObjectRecord* r = ObjectGetRecord(n);
        // Object numbers may have gaps, and a record may come without a sprite; neither needs a
        // file.
        if (r == nullptr || r->spriteName == nullptr || r->spriteName[0] == 0) continue;
        resource("objects", "Objets\\", std::string(r->spriteName) + ".spr");
    }
    for (const char* s : kInterfaceSprites) {
        resource("interface", "Interface\\", std::string(s) + ".spr");
    }
    for (int32_t k = 1; k <= 9; ++k) {
        // The 0 is part of the literal, so this numbering works for single digits only: menu3-on01
        // to menu3-on09.
        resource("interface", "Interface\\", "menu3-on0" + std::to_string(k) + ".spr");
    }
    for (int32_t k = 1; k <= 5; ++k) {
        resource("interface", "Interface\\", "mission" + std::to_string(k) + ".spr");
    }
    Add(out, seen,
        SharedNeed("fonts", FileKind::Font, "font01.crf", sprites + "Fontes\\font01.crf"));
    // The glyph sprites are optional: the font loads without them.
    auto glyph = [&](const char* folder, char c) {
        const std::string name(1, c);
        Add(out, seen,
            SharedNeed("fonts", FileKind::Resource, name,
                       root + "Sprites\\Fontes\\" + folder + name + ".spr", false));
    };
    // Capitals and the other characters lie in separate folders, as "A" and "a" would be the same
    // file name where case is ignored.
    for (char c = 'A'; c <= 'Z'; ++c) glyph("Maj1\\", c);
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789-_.,'!()")) glyph("Min1\\", c);
    Add(out, seen, SharedNeed("credits", FileKind::Text, "credits.dat", root + "credits.dat"));
    Add(out, seen, SharedNeed("end sequence", FileKind::Video, "fin", root + "misc\\fin.hns"));
    Add(out, seen, SharedNeed("videos", FileKind::Tga, "tvvide", root + "misc\\tvvide.tga"));
    for (const char* v : {"interok", "interbad"}) {
        Add(out, seen,
            SharedNeed("end of level", FileKind::Video, v, root + "misc\\" + v + ".hns"));
    }
    // The closing videos, played from the panel's end-of-level test of the last level.
    if (levels::LevelGetScript(5) != nullptr && disc == DiscOfLevel(5)) {
        for (const char* v : {"5a20v02", "5a20h01", "conclu1", "conclu2"}) {
            Add(out, seen, SharedNeed("ending", FileKind::Video, v, root + "misc\\" + v + ".hns"));
        }
    }
    // Every puzzle is listed here under a group of its own, whether or not a scene names it.
    // Entries that share a number lead to repeated calls, whose duplicates Add drops.
    for (const PuzzleArt& p : DemoPuzzleArt()) {
        AddPuzzle(out, seen, "puzzle " + std::to_string(p.number), p.number, disc);
    }
}

}  // namespace

const char* FileKindName(FileKind kind) {
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added without a name. The return below serves values outside the enum.
    switch (kind) {
        case FileKind::Panorama:
            return "panorama";
        case FileKind::Still:
            return "picture";
        case FileKind::Video:
            return "video";
        case FileKind::Voice:
            return "voice";
        case FileKind::Music:
            return "music";
        case FileKind::Sound:
            return "sound";
        case FileKind::Tga:
            return "TGA picture";
        case FileKind::Sprite:
            return "sprite";
        case FileKind::Resource:
            return "resource sprite";
        case FileKind::Overlay:
            return "overlay";
        case FileKind::Font:
            return "font";
        case FileKind::Text:
            return "text";
        case FileKind::Marker:
            return "disc marker";
        case FileKind::PuzzleData:
            return "puzzle data";
    }
    return "file";
}

// The script decides when there is one. Otherwise levels up to 2 are placed on disc 1 and later
// ones on disc 2.
int32_t DiscOfLevel(int32_t level) {
    const levels::LevelScript* script = levels::LevelGetScript(level);
    if (script != nullptr) return script->disc;
    return level <= 2 ? 1 : 2;
}

char DriveOfDisc(int32_t disc) {
    // Disc 1 is 'c' + 1 = 'd'. The checker maps letters from c to z, which covers these.
    return static_cast<char>('c' + disc);
}

std::string DiscRoot(int32_t disc) {
    return std::string(1, DriveOfDisc(disc)) + ":\\vorlanque\\";
}

std::string LevelDir(int32_t level) {
    return DiscRoot(DiscOfLevel(level)) + "level" + std::to_string(level) + "\\";
}

// A null list gives no names, and runs of spaces give no empty ones: " a  b " yields a and b. Only
// the space separates; a tab would become part of a name.
std::vector<std::string> SplitNames(const char* list) {
    std::vector<std::string> names;
    std::string current;
    for (const char* p = list; p != nullptr && *p != 0; ++p) {
        if (*p == ' ') {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

// Tries levels 1 to 5 in ascending order. A level beyond 5 needs this bound raised even if it has
// a script.
std::vector<int32_t> BuiltInLevels() {
    std::vector<int32_t> out;
    for (int32_t level = 1; level <= 5; ++level) {
        if (levels::LevelGetScript(level) != nullptr) out.push_back(level);
    }
    return out;
}

std::vector<Need> ContentNeeds(const PlanOptions& options) {
    std::vector<Need> out;
    std::set<std::string> seen;

    // Start-up: discs 1 and 2 with their markers, the prompt pictures, the music.
    for (int32_t disc = 1; disc <= 2; ++disc) {
        std::string name = "disk" + std::to_string(disc) + ".dat";
        Add(out, seen, SharedNeed("start-up", FileKind::Marker, name, DiscRoot(disc) + name));
    }
    for (int32_t disc = 1; disc <= 3; ++disc) {
        std::string name = "CD#" + std::to_string(disc) + ".TGA";
        Add(out, seen, SharedNeed("start-up", FileKind::Tga, name, "data\\" + name));
    }
    // Two digits with a leading zero: k = 5 gives zik05, k = 27 gives zik27.
    for (int32_t k = 1; k <= 27; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "zik%02d", k);
        Add(out, seen,
            SharedNeed("music", FileKind::Music, name, std::string("data\\") + name + ".wav"));
    }
    // The music loop has already listed this file, but under another group, so it stays as a
    // second need and is tested as a sound too.
    Add(out, seen, SharedNeed("end sequence", FileKind::Sound, "zik05", "Data\\zik05.wav"));

    // Disc 1 is included even when no level is asked for. The set keeps two levels on one disc
    // from running AddShared twice.
    std::set<int32_t> discs{1};
    for (int32_t level : options.levels) discs.insert(DiscOfLevel(level));
    for (int32_t disc : discs) AddShared(out, seen, disc);

    for (int32_t level : options.levels) {
        const levels::LevelScript* script = levels::LevelGetScript(level);
        // DiscOfLevel has a fallback for a level without a script, but there are no scenes to
        // list.
        if (script == nullptr) continue;
        std::string dir = LevelDir(level);
        for (int32_t i = 0; i < script->count; ++i) {
            const levels::SceneSpec& s = *script->scenes[i];
            // The scene's own name doubles as the name of its main picture. The further pictures
            // are taken to be of the same kind, so they land in the same folder.
            AddPicture(out, seen, s.name, level, s.picture, s.name);
            for (const std::string& p : SplitNames(s.pictures)) {
                AddPicture(out, seen, s.name, level, s.picture, p);
            }
            for (const std::string& v : SplitNames(s.videos)) {
                Add(out, seen, VideoNeed(s.name, level, v));
            }
            // A voice is searched in the level's own folder first, then in the Sounds folder
            // shared by the disc.
            for (const std::string& v : SplitNames(s.voices)) {
                Add(out, seen,
                    Need{s.name,
                         FileKind::Voice,
                         v,
                         {dir + "voix\\" + v + ".wav",
                          DiscRoot(script->disc) + "Sounds\\" + v + ".wav"},
                         true,
                         level});
            }
            for (const std::string& p : SplitNames(s.puzzles)) {
                AddPuzzle(out, seen, s.name, std::atoi(p.c_str()), script->disc);
            }
        }
    }
    // The panel's random replay: the clips of the level's table, AVI files in its video folder.
    for (int32_t level : options.levels) {
        if (levels::LevelGetScript(level) == nullptr) continue;
        // Picks the table, and through it the rule for which clips count. The bound has to match
        // the split of the two tables, levels 1 and 2 against 3 to 5.
        const bool early = level <= 2;
        const char* const* table = early ? kClipsLevels12 : kClipsLevels345;
        const int32_t count = early ? kClipCountLevels12 : kClipCountLevels345;
        for (int32_t i = 0; i < count; ++i) {
            const std::string clip = table[i];
            // Empty table slots are skipped, as the level is read from the first character.
            if (clip.empty()) continue;
            // Levels 3 to 5 share one table: any of them may replay a clip of the others.
            const int32_t clipLevel = clip[0] - '0';
            // For level 1 or 2 only clips with that very digit count. For level 3 a clip starting
            // with 4 is kept, and its path points to level 4's folder on level 4's disc.
            if (early ? clipLevel != level : clipLevel < 3 || clipLevel > 5) continue;
            std::string path = DiscRoot(DiscOfLevel(clipLevel)) + "Level" + clip.substr(0, 1) +
                               "\\video\\" + clip + ".avi";
            // `level` is the level being planned, not the clip's own. When levels 3 and 4 are both
            // planned, the shared clips are added for whichever comes first and dropped for the
            // other.
            Add(out, seen, Need{"random clips", FileKind::Video, clip, {path}, true, level});
        }
    }
    return out;
}

}  // namespace demo
