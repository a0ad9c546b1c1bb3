/*
 * Answers questions about zones from the built-in level scripts: one function finds a scene by
 * name across levels 1 to 5, the other writes one level's zones in the zone file's line format.
 * Both walk the tables that LevelGetScript hands out and keep no state of their own.
 */
#include "levels/ZoneTables.h"

#include <cstring>

#include "levels/ScriptIdioms.h"

namespace levels {

bool ZoneSceneInfoOf(const char* name, ZoneSceneInfo* info) {
    if (name == nullptr) return false;
    // A level without a script is passed over and the search goes on. The first scene of that name
    // wins, and info is left untouched when none matches.
    for (int32_t level = 1; level <= 5; ++level) {
        const LevelScript* script = LevelGetScript(level);
        for (int32_t i = 0; script != nullptr && i < script->count; ++i) {
            const SceneSpec& scene = *script->scenes[i];
            if (std::strcmp(scene.name, name) != 0) continue;
            info->zoneCount = scene.zoneCount;
            info->panorama = scene.picture == Picture::Warp;
            return true;
        }
    }
    return false;
}

bool LevelZonesText(int32_t level, std::string* text, int32_t* zones) {
    const LevelScript* script = LevelGetScript(level);
    if (script == nullptr) return false;
    *zones = 0;
    *text = "# The built-in zones of level " + std::to_string(level) +
            ", one a line: scene index top left bottom right\n"
            "# (panoramas in picture coordinates 0..2047 x 0..767, stills 0..639 x 0..479).\n"
            "# Copy the lines to fit into zones.txt in the installation folder.\n";
    for (int32_t i = 0; i < script->count; ++i) {
        const SceneSpec& scene = *script->scenes[i];
        if (scene.zoneCount == 0) continue;
        *text += "\n# " + std::string(scene.name) +
                 (scene.picture == Picture::Warp ? " (panorama)\n" : " (still)\n");
        for (int32_t z = 0; z < scene.zoneCount; ++z) {
            const ZoneSpec& zone = scene.zones[z];
            std::string line = ZoneFileLine(scene.name, z, zone.rect.v);
            // Pads to column 32 so that the remarks line up: 27 characters get 5 spaces, while a
            // line of 32 or more still gets one, which keeps the remark apart from the numbers.
            line += std::string(line.size() < 32 ? 32 - line.size() : 1, ' ');
            *text += line + "# " + ZoneKindName(zone.kind);
            if (zone.target != nullptr) {
                const char* target = static_cast<const char*>(zone.target(SCENE_NAME));
                if (target != nullptr) *text += std::string(" ") + target;
            }
            if (zone.disabled) *text += " (off at first)";
            *text += "\n";
            ++*zones;
        }
    }
    return true;
}

}  // namespace levels
