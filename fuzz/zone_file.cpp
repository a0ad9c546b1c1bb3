// Fuzzes the zone file's parser, against the built-in levels' scenes and with no scene table,
// and the override table filled from what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/ZoneTables.h"
#include "scene/ZoneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZoneFileParse parse;
    ZoneFileParseText(text, nullptr, &parse);
    ZoneFileParseText(text, levels::ZoneSceneInfoOf, &parse);
    ZoneOverridesReset();
    for (const ZoneFileEntry& entry : parse.entries) {
        if (entry.line < 1 || static_cast<size_t>(entry.line) > parse.lines.size())
            __builtin_trap();
        if (entry.rect[0] > entry.rect[2] || entry.rect[1] > entry.rect[3]) __builtin_trap();
        ZoneOverrideSet(entry.scene.c_str(), entry.index, entry.rect);
        uint32_t rect[4];
        if (!ZoneOverrideFind(entry.scene.c_str(), entry.index, rect)) __builtin_trap();
    }
    ZoneOverridesReset();
    return 0;
}
