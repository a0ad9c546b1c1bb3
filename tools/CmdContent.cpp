// vorlanque-tools content check DIR [--drive L=PATH]... [--levels 1,2]: what the scripts need
// that the content tree lacks, per scene.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tools/Commands.h"
#include "tools/DemoWorldCheck.h"

// Turns the command line into check options, runs demo::CheckContent on an installation folder and
// prints the problems it returns, sorted by group name. Usage errors return 2 before any checking
// starts. After a check the exit code is 0 when no required file is missing or invalid, and 1
// otherwise. Optional files do not affect that code and are listed only with --all.
int ToolContent(const ToolArgs& args) {
    if (args.size() < 2 || args[0] != "check") {
        std::fprintf(stderr, "usage: vorlanque-tools content check DIR [--drive L=PATH]...\n");
        return 2;
    }
    demo::CheckOptions options;
    options.installDir = args[1];
    bool all = false;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--drive" && i + 1 < args.size()) {
            const std::string& d = args[++i];
            // Three characters are the least that hold a letter, the '=' and a path that is not
            // empty: "D=/cd" gives the pair 'd' and "/cd".
            if (d.size() < 3 || d[1] != '=') {
                std::fprintf(stderr, "vorlanque-tools content: bad drive '%s'\n", d.c_str());
                return 2;
            }
            options.drives.emplace_back(static_cast<char>(std::tolower(d[0])), d.substr(2));
        } else if (args[i] == "--levels" && i + 1 < args.size()) {
            std::string list = args[++i];
            // atoi stops at the comma, so each number is read in place: for "1,2" it reads 1 at
            // position 0, then 2 at position 2, where no further comma is found and the loop ends.
            for (size_t pos = 0; pos < list.size();) {
                options.levels.push_back(std::atoi(list.c_str() + pos));
                size_t comma = list.find(',', pos);
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
        } else if (args[i] == "--all") {
            all = true;
        } else {
            std::fprintf(stderr, "usage: vorlanque-tools content check DIR [--drive L=PATH]...\n");
            return 2;
        }
    }
    int checked = 0;
    std::vector<demo::CheckProblem> problems = demo::CheckContent(options, &checked);
    std::map<std::string, std::vector<const demo::CheckProblem*>> byGroup;
    int missing = 0;
    for (const demo::CheckProblem& p : problems) {
        if (!p.required && !all) continue;
        // The groups hold pointers into problems, so that vector must stay alive and unchanged
        // until the printing below is done.
        byGroup[p.group].push_back(&p);
        if (p.required) ++missing;
    }
    for (const auto& [group, list] : byGroup) {
        std::printf("%s:\n", group.c_str());
        for (const demo::CheckProblem* p : list) {
            std::printf("  %-15s %s  (%s)%s\n", demo::FileKindName(p->kind), p->path.c_str(),
                        p->reason.c_str(), p->required ? "" : " [optional]");
        }
    }
    std::printf("%d files checked, %d missing or invalid\n", checked, missing);
    return missing == 0 ? 0 : 1;
}

const char* ToolContentHelp() {
    return "  content check DIR [--drive L=PATH]... [--levels 1,2] [--all]\n"
           "                          every file the scripts, the interface and the start-up\n"
           "                          need that is missing or invalid in an installation folder\n"
           "                          (drives, folders or disc images, from DIR/drives/<letter>\n"
           "                          or <letter>.iso, .cue, .bin unless given); --all also\n"
           "                          lists optional files\n";
}
