// vorlanque-tools map --level N OUT: the scene map of a level, drawn from the level's tables.
// OUT ending in .dot is the Graphviz text; .svg and .png are drawn by Graphviz's `dot` when it
// is installed; without it an .svg is laid out by area here and a .png is refused.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/Commands.h"
#include "tools/FileBytes.h"
#include "tools/SceneMap.h"

// POSIX leaves the declaration of environ to the program. RunDot hands it to the child, so dot
// runs with this tool's own environment.
extern char** environ;

namespace {

// Returns 2 for a bad command line. ToolMap returns 1 for failures after the arguments are
// accepted, so a caller can tell the two apart.
int Usage(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools map: %s\n%s", text.c_str(), ToolMapHelp());
    return 2;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: the sizes are unsigned, so the subtraction would wrap for a
    // string shorter than its tail. The match is case sensitive, so "map.PNG" does not count as
    // .png.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs `dot -T<format> -o OUT IN` without a shell; 127 when dot cannot be started.
int RunDot(const std::string& format, const std::string& in, const std::string& out) {
    std::vector<std::string> args = {"dot", "-T" + format, "-o", out, in};
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn
    // below. The null at the end marks the end of the list for posix_spawnp.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so dot cannot wait on the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // VORLANQUE_DOT replaces the program that is started, while argv[0] stays "dot". A name
    // without a slash is looked up in PATH.
    const char* program = std::getenv("VORLANQUE_DOT");
    if (program == nullptr) program = "dot";
    int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number directly. Where a failed exec shows up only as a child
    // that exits with 127, the last return of this function gives the same 127.
    if (spawned != 0) return 127;
    int status = 0;
    // A signal can interrupt the wait with EINTR, and the child must still be collected then, so
    // the wait is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    // A child ended by a signal has no exit code. Reporting 1 makes ToolMap treat it as a failed
    // drawing and not as a missing dot.
    if (!WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
    return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace

int ToolMap(const ToolArgs& args) {
    int level = 0;
    std::string out, error;
    if (!ParseLevelAndFile(args, 0, &level, &out, &error)) return Usage(error);
    error.clear();
    bool dotText = EndsWith(out, ".dot"), svg = EndsWith(out, ".svg"), png = EndsWith(out, ".png");
    if (!dotText && !svg && !png) return Usage("OUT must end in .dot, .svg or .png");
    demo::SceneMapGraph map;
    if (!demo::BuildSceneMap(level, &map)) {
        std::fprintf(stderr, "vorlanque-tools map: level %d has no scripts yet\n", level);
        return 1;
    }
    const std::string dot = demo::SceneMapDot(map);
    if (dotText) {
        if (!WriteText(out, dot, &error)) {
            std::fprintf(stderr, "vorlanque-tools map: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // The temporary file lies beside the output: "map.svg" gives "map.svg.dot.tmp".
    std::string temp = out + ".dot.tmp";
    if (!WriteText(temp, dot, &error)) {
        std::fprintf(stderr, "vorlanque-tools map: %s\n", error.c_str());
        return 1;
    }
    int status = RunDot(png ? "png" : "svg", temp, out);
    std::error_code ec;
    // Removal comes before the status is judged, so it happens whether dot worked, failed or could
    // not start. The error_code form does not throw, and the result is ignored because a leftover
    // file does not spoil the picture.
    std::filesystem::remove(temp, ec);
    if (status == 0) return 0;
    // Only 127 leads on to the fallback; another nonzero status means dot ran and failed.
    if (status != 127) {
        std::fprintf(stderr, "vorlanque-tools map: dot failed (status %d)\n", status);
        return 1;
    }
    if (png) {
        std::fprintf(stderr,
                     "vorlanque-tools map: a PNG needs Graphviz's dot (Debian package graphviz); "
                     "write an .svg or a .dot instead\n");
        return 1;
    }
    // No Graphviz: our own picture, laid out by area.
    if (!WriteText(out, demo::SceneMapSvg(map), &error)) {
        std::fprintf(stderr, "vorlanque-tools map: %s\n", error.c_str());
        return 1;
    }
    // The notice goes to stderr but the command still succeeds, since the .svg has been written.
    std::fprintf(stderr, "vorlanque-tools map: dot is not installed, drew the map by area\n");
    return 0;
}

const char* ToolMapHelp() {
    return "  map --level N OUT       the scene map of level N from its tables: panoramas by\n"
           "                          area, still scenes, go zones as arrows, objects, puzzles,\n"
           "                          videos and the goal; OUT .dot, .svg or .png (drawn by\n"
           "                          Graphviz's dot when installed; without it .svg only)\n";
}
