// vorlanque-tools zones export --level N FILE: the built-in zone tables of a level as a zone file.
// vorlanque-tools zones check FILE: the lines of a zone file that match no zone.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "levels/ZoneTables.h"
#include "scene/ZoneFile.h"
#include "tools/Commands.h"
#include "tools/FileBytes.h"

namespace {

// Writes the built-in zones of a level to a text file, or checks such a file line by line. Export
// gets its text from the level tables and saves it unchanged. Check reads the file whole and has
// the parser sort its lines into entries and problems, using levels::ZoneSceneInfoOf to look up
// scenes. Nothing is kept between the two commands.
int Usage(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools zones: %s\n%s", text.c_str(), ToolZonesHelp());
    return 2;
}

int Export(const ToolArgs& args) {
    int level = 0;
    std::string out, error;
    // Parsing starts at index 1, after the subcommand word. The helper's error text has no
    // subject, so the command's name is put in front of it.
    if (!ParseLevelAndFile(args, 1, &level, &out, &error)) return Usage("export " + error);
    std::string text;
    int32_t zones = 0;
    // Asked before the file is opened for writing, so a level without zones leaves an existing
    // output file alone.
    if (!levels::LevelZonesText(level, &text, &zones)) {
        std::fprintf(stderr, "vorlanque-tools zones: level %d has no scripts yet\n", level);
        return 1;
    }
    // The text is written byte for byte, without an end-of-line conversion here.
    if (!WriteFileBytes(out, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        std::fprintf(stderr, "vorlanque-tools zones: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d zones of level %d\n", out.c_str(), zones, level);
    return 0;
}

int Check(const ToolArgs& args) {
    if (args.size() != 2) return Usage("check needs FILE");
    const std::string& path = args[1];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(path, bytes, &error)) {
        std::fprintf(stderr, "vorlanque-tools zones: %s\n", error.c_str());
        return 1;
    }
    ZoneFileParse parse;
    // The lookup is passed in as a function, so the parser gets its scene data through it. Bad
    // lines do not stop the check at the first one; they are gathered in parse.problems.
    ZoneFileParseText(std::string(bytes.begin(), bytes.end()), levels::ZoneSceneInfoOf, &parse);
    // The details go to stdout and the summary below to stderr, so the list can be redirected on
    // its own.
    for (const ZoneFileProblem& problem : parse.problems) {
        std::printf("%s line %d: %s\n", path.c_str(), problem.line, problem.reason.c_str());
    }
    if (!parse.problems.empty()) {
        // The total is the refused lines plus the accepted ones: 2 problems and 48 entries print
        // "2 of 50".
        std::fprintf(stderr, "vorlanque-tools zones: %zu of %zu lines of %s match no zone\n",
                     parse.problems.size(), parse.problems.size() + parse.entries.size(),
                     path.c_str());
        // One bad line is enough for a failing exit code, so a script can rely on it.
        return 1;
    }
    std::printf("%s: %zu zones, every line matches a zone\n", path.c_str(), parse.entries.size());
    return 0;
}

}  // namespace

// Each command receives the full argument list, its own name included, which is why Check expects
// two words for one file.
int ToolZones(const ToolArgs& args) {
    if (args.empty()) return Usage("needs export or check");
    if (args[0] == "export") return Export(args);
    if (args[0] == "check") return Check(args);
    return Usage("unknown subcommand '" + args[0] + "'");
}

const char* ToolZonesHelp() {
    return "  zones export --level N FILE\n"
           "                          the built-in zones of level N as a zone file (scene index\n"
           "                          top left bottom right, one a line), to copy into the\n"
           "                          installation folder's zones.txt and fit\n"
           "  zones check FILE        the lines of a zone file that match no zone (unknown\n"
           "                          scene, index out of range, bad or reversed rectangle)\n";
}
