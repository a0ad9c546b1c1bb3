/*
 * Chooses and loops the background music by the area letter in a panorama's name. SceneGoto hands
 * the new scene's name to MusicOnScene, which either lets the current music go on or looks up
 * another file in the level by area table; MusicFillTable must have filled that table first. The
 * file's path and the last scene's name stay in one shared state, so that MusicRestart can start
 * the same music again after RunPuzzle has stopped it.
 */
#include "scene/Music.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/GameState.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"

namespace {

struct MusicEntry {
    char area;
    const char* name;
};

// Per level, the areas that have music; the other letters have none.
const MusicEntry kLevel1[] = {{'A', "zik01"}, {'B', "zik21"}, {'C', "zik13"}, {'D', "zik13"},
                              {'E', "zik07"}, {'G', "zik09"}, {'H', "zik16"}, {'J', "zik12"},
                              {'K', "zik15"}, {'L', "zik02"}, {'M', "zik15"}, {'N', "zik26"}};
const MusicEntry kLevel2[] = {{'D', "zik04"}, {'I', "zik08"}, {'J', "zik19"}, {'K', "zik14"},
                              {'M', "zik04"}, {'N', "zik22"}, {'Q', "zik24"}, {'R', "zik06"},
                              {'T', "zik21"}, {'U', "zik20"}, {'V', "zik17"}, {'W', "zik06"},
                              {'X', "zik25"}, {'Y', "zik01"}, {'Z', "zik18"}};
const MusicEntry kLevel3[] = {
    {'A', "zik22"}, {'B', "zik18"}, {'C', "zik12"}, {'D', "zik09"}, {'E', "zik11"}, {'F', "zik25"},
    {'G', "zik03"}, {'H', "zik10"}, {'K', "zik04"}, {'M', "zik26"}, {'N', "zik27"}, {'O', "zik17"},
    {'Q', "zik01"}, {'S', "zik07"}, {'U', "zik08"}, {'V', "zik14"}, {'Z', "zik23"}};
const MusicEntry kLevel4[] = {{'C', "zik10"}, {'D', "zik06"}, {'E', "zik15"}, {'G', "zik23"},
                              {'H', "zik16"}, {'I', "zik08"}, {'L', "zik02"}, {'M', "zik19"},
                              {'P', "zik20"}, {'R', "zik03"}, {'U', "zik13"}, {'V', "zik24"},
                              {'W', "zik27"}};
const MusicEntry kLevel5[] = {
    {'A', "zik02"}, {'B', "zik12"}, {'C', "zik22"}, {'D', "zik25"}, {'E', "zik17"}, {'F', "zik09"},
    {'G', "zik27"}, {'H', "zik26"}, {'J', "zik16"}, {'K', "zik13"}, {'L', "zik10"}, {'M', "zik13"},
    {'N', "zik20"}, {'O', "zik19"}, {'P', "zik06"}, {'Q', "zik21"}, {'S', "zik01"}, {'T', "zik15"},
    {'U', "zik14"}, {'V', "zik04"}, {'W', "zik24"}, {'X', "zik18"}, {'Y', "zik23"}, {'Z', "zik11"}};

struct MusicState {
    char table[kMusicLevels][kMusicAreas][8] = {};
    char path[256] = {};
    char scene[256] = {};
    int32_t tracking = 0;
};

MusicState g_music;

// The letter indexes the row unchecked, so an entry's area must be an upper-case A to Z; a name
// may have 7 characters before it is cut. The level counts from 0 here but from 1 in
// MusicTableEntry.
template <size_t N>
void Fill(int32_t level, const MusicEntry (&entries)[N]) {
    for (const MusicEntry& e : entries) {
        std::snprintf(g_music.table[level][e.area - 'A'], 8, "%s", e.name);
    }
}

bool IsPanorama(const char* name) {
    return name[0] == 'c' && std::isdigit(static_cast<unsigned char>(name[1]));
}

void StartMusicPath() {
    SoundStop(2);
    SoundSetVolume(2, MusicVolumeLevel(g_game.musicVolume));
    SoundLoad(2, g_music.path);
    SoundSetLoop(2, 1);
    SoundPlaySlot(2, 2);
}

}  // namespace

void MusicFillTable() {
    g_music = MusicState{};
    Fill(0, kLevel1);
    Fill(1, kLevel2);
    Fill(2, kLevel3);
    Fill(3, kLevel4);
    Fill(4, kLevel5);
}

const char* MusicTableEntry(int32_t level, int32_t area) {
    if (level < 1 || level > kMusicLevels || area < 0 || area >= kMusicAreas) return "";
    return g_music.table[level - 1][area];
}

void MusicOnScene(const char* name) {
    if (name == nullptr) return;
    if (IsPanorama(name)) {
        bool keep = false;
        // Going from a still back to a panorama leaves the music alone, even if the area letter
        // has changed.
        if (g_music.scene[0] != '\0' && !IsPanorama(g_music.scene)) keep = true;
        if (!keep && g_music.scene[0] != '\0' && std::strlen(g_music.scene) >= 3 &&
            g_music.scene[2] == name[2]) {
            keep = true;
        }
        if (!keep) {
            // In level 1, "c1b" gives letter 1, entry "zik21" and the path data\zik21.wav. A
            // two-character name gives -65, which MusicTableEntry answers with "". An area without
            // an entry changes neither path nor sound, so the earlier music plays on.
            int32_t letter = std::toupper(static_cast<unsigned char>(name[2])) - 'A';
            g_music.tracking = 1;
            const char* entry = MusicTableEntry(VarGet(0), letter);
            if (entry[0] != '\0') {
                std::snprintf(g_music.path, sizeof g_music.path, "%s%s.wav", "data\\", entry);
                StartMusicPath();
            }
        }
    }
    // Nothing is remembered before the first panorama. Otherwise a still shown earlier would count
    // as the scene come from, and that panorama would keep a music that was never started.
    if (g_music.tracking) std::snprintf(g_music.scene, sizeof g_music.scene, "%s", name);
}

void MusicRestart() {
    if (g_music.path[0] != '\0') StartMusicPath();
}

// The table stays filled and a sound already playing is not stopped; MusicRestart does nothing
// until a new path is chosen.
void MusicForget() {
    g_music.path[0] = '\0';
    g_music.scene[0] = '\0';
    g_music.tracking = 0;
}

const char* MusicGetPath() {
    return g_music.path;
}

const char* MusicGetScene() {
    return g_music.scene;
}

int32_t MusicIsTracking() {
    return g_music.tracking;
}
