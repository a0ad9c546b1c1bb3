// The music of each panorama area, chosen by the area letter of the scene name.
#pragma once

#include <cstdint>

constexpr int32_t kMusicLevels = 5;
constexpr int32_t kMusicAreas = 26;

// Fills the level x area table (SceneStart) and empties the remembered music.
void MusicFillTable();
// The table entry ("zik01"), "" for none or outside the table.
const char* MusicTableEntry(int32_t level, int32_t area);
void MusicOnScene(const char* name);
void MusicRestart();
void MusicForget();

const char* MusicGetPath();
const char* MusicGetScene();
int32_t MusicIsTracking();
