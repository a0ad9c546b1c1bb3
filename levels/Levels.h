// The level scripts: the catalogue chain of scene procedures and the level start procedures.
// The chain starts at Script_Start (the scene SceneStart makes current) and runs through each
// level's procedures backwards, from its start procedure to the first scene it lists, then on to
// the next level's start procedure.
#pragma once

#include <cstdint>

#include "scene/SceneEngine.h"

// Game entry: plays the opening videos and goes to "level1".
void* Script_Start(int32_t message);
// Level 1 entry: disc 1, StartLevel (1), the first panorama "c1a1".
void* level1(int32_t message);
// Level 2 entry: disc 1, StartLevel (2), the first panorama "c2j1".
void* level2(int32_t message);
// Level 3 entry: disc 2, StartLevel (3), the first panorama "c3h1".
void* level3(int32_t message);

// Level 4 entry: disc 2, StartLevel (4), the first panorama "c4v1".
void* level4(int32_t message);
// Level 5 entry: disc 2, StartLevel (5), the first panorama "c5a1".
void* level5(int32_t message);

// The start procedure of a level (1 to 5), or null for a level that is not built in.
SceneProc LevelStartProc(int32_t level);
// The start procedure of the built-in level that follows `level` on the catalogue chain, or null.

// The start procedure of the built-in level that follows `level` on the chain, or null.
SceneProc NextLevelStartProc(int32_t level);

// Makes `name` the current scene as a game reaches it: a level's start procedure as the end of
// the level before hands over to it; any other procedure of a built-in level after its level's
// disc and StartLevel. False when no procedure of the chain has that name.
bool LevelStartAt(const char* name);

// The nine script flags: process-wide, 0 at start, never reset and never saved.
constexpr int32_t kScriptFlagCount = 9;
int32_t& ScriptFlag(int32_t index);
