// vorlanque-tools: inspect, convert and create the game's content formats.
#include <cstdio>
#include <cstring>
#include <string>

#include "media/Entry.h"
#include "program/Game.h"
#include "tools/Commands.h"

namespace {

// Ties a command word to its handler and help text. The result of run becomes the exit status of
// the process.
struct Group {
    const char* name;
    int (*run)(const ToolArgs&);
    const char* (*help)();
};

// One group a line. Every command and flag a group's help lists has its lines in
// dist/man/vorlanque-tools.1 too.
// clang-format off
const Group kGroups[] = {
    {"hnm", ToolHnm, ToolHnmHelp},
    {"hns", ToolHns, ToolHnsHelp},
    {"apc", ToolApc, ToolApcHelp},
    {"wav", ToolWav, ToolWavHelp},
    {"spr", ToolSpr, ToolSprHelp},
    {"res", ToolRes, ToolResHelp},
    {"spw", ToolSpw, ToolSpwHelp},
    {"spz", ToolSpz, ToolSpzHelp},
    {"tga", ToolTga, ToolTgaHelp},
    {"warp", ToolWarp, ToolWarpHelp},
    {"font", ToolFont, ToolFontHelp},
    {"save", ToolSave, ToolSaveHelp},
    {"demo", ToolDemo, ToolDemoHelp},
    {"content", ToolContent, ToolContentHelp},
    {"laby", ToolLaby, ToolLabyHelp},
    {"map", ToolMap, ToolMapHelp},
    {"zones", ToolZones, ToolZonesHelp},
};
// clang-format on

void PrintHelp() {
    std::printf("usage: vorlanque-tools COMMAND ...\n\ncommands:\n");
    // Each group supplies its own text, so the order of kGroups is also the order of the help.
    for (const Group& group : kGroups) std::fputs(group.help(), stdout);
    std::printf("  help                      this text\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The argc test comes first so that argv[1] is not compared when it is absent. A missing
    // command prints the help but exits with 2; asking for help exits with 0.
    if (argc < 2 || !std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help")) {
        PrintHelp();
        return argc < 2 ? 2 : 0;
    }
    for (const Group& group : kGroups) {
        if (std::strcmp(argv[1], group.name) == 0) {
            // Both setup calls come before the handler runs; help and unknown commands return
            // without them.
            vl::media::UseHeadlessForTools();
            HandFloorsTheirHooks();
            // The handler gets what follows the group name, which is an empty range when argc is
            // 2.
            return group.run(ToolArgs(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "vorlanque-tools: unknown command '%s' (try 'vorlanque-tools help')\n",
                 argv[1]);
    return 2;
}
