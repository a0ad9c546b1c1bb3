// vorlanque-tools demo OUTDIR [--levels 1,2,...]: writes the demo world.
#include <cstdio>
#include <cstdlib>

#include "tools/Commands.h"
#include "tools/DemoWorld.h"
#include "tools/DemoWorldPlan.h"

// Parses the output folder and the wanted levels, drops the levels that are not built in, and
// hands the rest to demo::GenerateDemoWorld, which does the writing. Bad arguments return 2 before
// anything is generated, and a failed generation returns 1 with its error text. A level from 1 to
// 5 that is not built in only causes a message, and the run goes on without it.
int ToolDemo(const ToolArgs& args) {
    demo::DemoOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--levels" && i + 1 < args.size()) {
            // The list replaces the levels the options start with, and a second --levels replaces
            // the first.
            options.levels.clear();
            std::string list = args[++i];
            size_t pos = 0;
            // The <= lets an empty last item through: "1," gives "1" and then "", which atoi reads
            // as 0 and the range test refuses.
            while (pos <= list.size()) {
                size_t comma = list.find(',', pos);
                std::string item =
                    list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                int level = std::atoi(item.c_str());
                if (level < 1 || level > 5) {
                    std::fprintf(stderr, "vorlanque-tools demo: bad level '%s'\n", item.c_str());
                    return 2;
                }
                options.levels.push_back(level);
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
        } else if (args[i] == "--no-avi") {
            options.useFfmpeg = false;
        } else if (options.outDir.empty() && args[i].rfind("--", 0) != 0) {
            // Only the first plain argument names the folder; a second one ends in the usage text,
            // as does an unknown -- option.
            options.outDir = args[i];
        } else {
            std::fprintf(stderr, "usage: vorlanque-tools demo OUTDIR [--levels 1,2,...]\n");
            return 2;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "usage: vorlanque-tools demo OUTDIR [--levels 1,2,...]\n");
        return 2;
    }
    std::vector<int32_t> built = demo::BuiltInLevels();
    std::vector<int32_t> kept;
    for (int32_t level : options.levels) {
        bool known = false;
        for (int32_t b : built) known = known || b == level;
        if (known) {
            kept.push_back(level);
        } else {
            std::fprintf(stderr, "vorlanque-tools demo: level %d has no scripts yet, skipped\n",
                         level);
        }
    }
    options.levels = kept;
    demo::DemoReport report;
    std::string error;
    if (!demo::GenerateDemoWorld(options, &report, &error)) {
        std::fprintf(stderr, "vorlanque-tools demo: %s\n", error.c_str());
        return 1;
    }
    // A megabyte here is 1048576 bytes, so 3145728 bytes print as 3.0 MB.
    std::printf("demo world in %s: %d files, %.1f MB, %.1f s\n", options.outDir.c_str(),
                report.files, report.bytes / 1048576.0, report.seconds);
    return 0;
}

const char* ToolDemoHelp() {
    return "  demo OUTDIR [--levels 1,2,...] [--no-avi]\n"
           "                          write the demo world (an installation folder with drives/d\n"
           "                          and drives/e) for the built-in levels\n";
}
