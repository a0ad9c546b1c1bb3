// The levels' built-in zone rectangles in the zone file's terms: what a line of the file is
// checked against, and the tables written out as a zone file.
#pragma once

#include <cstdint>
#include <string>

#include "scene/ZoneFile.h"

namespace levels {

// The zone count and picture kind of the scene called `name` in the built-in levels; false when
// no level has a scene of that name (the engine's ZoneSceneLookup).
bool ZoneSceneInfoOf(const char* name, ZoneSceneInfo* info);

// Every zone of `level` as a zone file, scene by scene in the order the level writes them, each
// scene's zones in declaration order; *zones receives their number. False for a level that is
// not built in.
bool LevelZonesText(int32_t level, std::string* text, int32_t* zones);

}  // namespace levels
