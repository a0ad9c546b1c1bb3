/*
 * Turns the settings file and the command line into one set of options, prepares the installation
 * folder and the drive map, then runs the game on a window or headless backend. RunProgram drives
 * the sequence, and its order matters: settings before command line so that the latter wins, and
 * user paths made absolute before the change of folder. Both text sources end in ApplyOption,
 * checked against the kOptions table, which also feeds the help and the example settings. The
 * backend is owned here and released either when the game returns or in ExitProcess. The options
 * and the quit flag are kept in globals for the game to query.
 */
#include "media/Entry.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "media/Backend.h"
#include "media/DisplayDevice.h"
#include "media/HeadlessBackend.h"
#include "media/PathResolver.h"
#include "media/SdlBackend.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the demo
// generator inherits the environment.
extern char** environ;

namespace vl::media {

namespace {

ExitHook g_exitHook = nullptr;
// Owns the backend of a normal run. SetCurrentBackend is given only the raw pointer, so that
// pointer has to be cleared before this is reset.
std::unique_ptr<Backend> g_ownedBackend;
// Holds the defaults until RunProgram has parsed and checked everything.
ProgramOptions g_runOptions;
// volatile sig_atomic_t is the type a signal handler may write while ordinary code reads it.
volatile std::sig_atomic_t g_quitSignal = 0;

// Only a flag write and alarm happen here, since little else may be called from a signal handler.
// Another signal starts the two seconds afresh.
void OnQuitSignal(int) {
    g_quitSignal = 1;
    // A loop that cannot pump (a message box waiting for its answer) would keep the process
    // alive: unless the game has ended within two seconds, the alarm's default action ends it.
    alarm(2);
}

// SIGTERM and SIGINT become a close request that the game's own pump sees.
void CatchQuitSignals() {
    // The zeroed flags leave out SA_RESTART, so a blocking system call may return with EINTR when
    // one of these signals arrives.
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

const char kVersion[] = "vorlanque 0.1.0";

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True only for regular files, reached through a link or not; a folder or a device node gives
// false.
bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// mkdir -p; true when the folder is there afterwards.
bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    std::string at;
    size_t i = 0;
    // Each pass takes the path up to the next slash: "/a/b" yields "", "/a" and "/a/b", and the
    // empty one is skipped.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        at = path.substr(0, slash);
        // EEXIST is not a failure here, as another process may have made the folder since the
        // test. If a plain file has the name, the IsFolder at the end still reports false.
        if (!at.empty() && !IsFolder(at) && mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        i = slash + 1;
    }
    return IsFolder(path);
}

// $variable when it holds an absolute path, else $HOME (or ".") followed by homeFallback.
std::string XdgFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    // A relative value is ignored, as the XDG base directory specification asks.
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + homeFallback;
}

// realpath works only on something that exists, so create a folder before passing it here;
// otherwise the path comes back unchanged. RunProgram later changes the current folder, after
// which a relative path would mean another place.
std::string Absolute(const std::string& path) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer)) return buffer;
    return path;
}

// The entry of `folder` called `name` whatever its case, or "".
std::string FindEntry(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return "";
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            std::string candidate = entry->d_name;
            // readdir gives no fixed order, so the smallest spelling in byte order is kept to get
            // the same answer every time. With "Data" and "data" side by side, "Data" wins because
            // capitals sort first.
            if (found.empty() || candidate < found) found = candidate;
        }
    }
    closedir(dir);
    return found;
}

// Looks up the real spelling first, because the file system itself may tell upper and lower case
// apart.
bool HasFolder(const std::string& folder, const std::string& name) {
    std::string entry = FindEntry(folder, name);
    return !entry.empty() && IsFolder(folder + "/" + entry);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The second loop stops at a, so a string of blanks gives "" and the length never goes below zero.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Nine digits at most keep atoi within int: 999999999 still fits. Signs, blanks and empty text are
// refused, and out is written only on success, so a bad value leaves the earlier setting alone.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    int value = std::atoi(text.c_str());
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// On the command line the bare name means true and text after "=" is refused, as in --demo=yes. In
// the settings file a word is required, which is how an option can be switched off there.
bool ParseFlag(const std::string& value, bool fromSettings, bool& out) {
    if (!fromSettings) {
        out = true;
        return value.empty();
    }
    std::string v = Lower(value);
    if (v == "true" || v == "yes" || v == "on" || v == "1") {
        out = true;
        return true;
    }
    if (v == "false" || v == "no" || v == "off" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

// The name serves both as the option without its dashes and as the settings key. The argument text
// is a placeholder for the help, the error for a missing value and the example settings; it is not
// parsed.
struct OptionInfo {
    const char* name;
    bool takesValue;
    const char* argument;
    const char* help;
};

// Every option, with its argument, has its lines in the man page dist/man/vorlanque.6 too.
const OptionInfo kOptions[] = {
    {"help", false, "", "show this help and exit"},
    {"version", false, "", "show the version and exit"},
    {"install", true, "DIR",
     "the installation folder (vorlanque.cfg, data, Games); default: the current folder when it "
     "holds a data or drives folder, else $XDG_DATA_HOME/vorlanque"},
    {"drive", true, "L=PATH",
     "map drive letter L (c to z) to a folder or a disc image (.iso, or .cue/.bin of a data "
     "disc), e.g. d=/media/disc1 or d=disc1.iso (repeatable); default: the folder "
     "drives/<letter>, else the image drives/<letter>.iso, .cue or .bin, of the installation "
     "folder"},
    {"demo", false, "", "play the generated demo world (made on first use)"},
    {"fullscreen", false, "", "full screen"},
    {"windowed", false, "", "in a window (default)"},
    {"scale", true, "N", "window size as a multiple of 640 x 480 (1 to 16)"},
    {"pixels", true, "565|555", "the pixel layout the display offers"},
    {"mouse", true, "absolute|relative",
     "absolute (default): the game's pointer follows the system pointer; relative: the "
     "original's relative motion, the pointer captured while the window has the focus"},
    {"fps", true, "N", "frames a second of the game's loops (1 to 1000, default 30)"},
    {"headless", false, "", "no window and no sound device (frames in memory)"},
    {"script", true, "FILE", "headless: play the input script FILE"},
    {"frames", true, "DIR", "headless: write every frame as DIR/frame-000001.png ..."},
    {"virtual-clock", false, "", "headless: time advances with the frames, not the wall clock"},
    {"log-level", true, "LEVEL", "error, warn (default), info or debug"},
    {"puzzle", true, "N",
     "start puzzle N (1 to 20) alone, as the mini-game menu starts it, log its result and exit"},
    {"autoplay", false, "", "with --puzzle: the puzzle's own player plays it"},
    {"edit-zones", false, "",
     "fit the zones to the pictures in the running game: the zones shown, the left button "
     "drags the picked zone's edges, corners or whole, Ctrl+S saves zones.txt in the "
     "installation folder (see the keys below)"},
    {"start", true, "PROCEDURE",
     "start at the scene procedure PROCEDURE instead of the opening: a level's start (level2) "
     "as the level before hands over to it, or any scene of a level as that level starts"},
};

// The comparison is exact, so --Demo is unknown, while ParseSettingsText lowers its keys first.
// The pointer refers to the static table and stays valid.
const OptionInfo* FindOption(const std::string& name) {
    for (const OptionInfo& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

constexpr char kDemoStampFile[] = "demo-world.stamp";

// The toolkit that makes the demo world, by size and time of change ("" when it is missing):
// a demo world made by another toolkit is made again.
std::string DemoToolkitStamp() {
    // A toolkit of 100 bytes changed at 5 seconds and 7 nanoseconds gives "100 5.7". The stamps
    // are compared as text for equality only, so the unpadded nanoseconds do no harm.
    struct stat info = {};
    std::string tools = ExecutableFolder() + "/vorlanque-tools";
    if (stat(tools.c_str(), &info) != 0) return "";
    return std::to_string(static_cast<long long>(info.st_size)) + " " +
           std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + "." +
           std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
}

// A missing stamp file gives "", which differs from the stamp of any existing toolkit, so
// RunProgram then makes the world again.
std::string ReadDemoStamp(const std::string& folder) {
    std::ifstream in(folder + "/" + kDemoStampFile);
    std::string line;
    std::getline(in, line);
    return line;
}

// The temporary stream is flushed and closed at the end of the statement. The stamp must stay on
// one line, since ReadDemoStamp reads just the first.
void WriteDemoStamp(const std::string& folder, const std::string& stamp) {
    std::ofstream(folder + "/" + kDemoStampFile) << stamp << "\n";
}

// Starts the demo world's generator beside the executable and waits for it.
bool MakeDemoWorld(const std::string& folder, std::string& error) {
    std::string tools = ExecutableFolder() + "/vorlanque-tools";
    // A toolkit that is absent or not executable is reported here, before a process is started.
    if (access(tools.c_str(), X_OK) != 0) {
        error = "the demo world is missing and '" + tools + "' is not there to make it";
        return false;
    }
    std::fprintf(stderr, "vorlanque: making the demo world in %s ...\n", folder.c_str());
    std::string command = "demo";
    // posix_spawn wants a null-terminated array of non-const pointers. They point into strings
    // that outlive the call, and the cast on folder is acceptable because posix_spawn does not
    // modify the arguments.
    std::vector<char*> argv = {tools.data(), command.data(), const_cast<char*>(folder.c_str()),
                               nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, hence
    // strerror(result).
    int result = posix_spawn(&pid, tools.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        error = "cannot start '" + tools + "': " + std::strerror(result);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR; the child is still running then, so the wait is
    // repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost the demo world generator";
            return false;
        }
    }
    // The exit status has a meaning only after a normal exit, so WIFEXITED is tested first. A
    // generator ended by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "'" + tools + " demo " + folder + "' failed";
        return false;
    }
    // A zero exit status alone is not enough: the data folder is what RunProgram looks for to
    // decide whether the world exists.
    if (!HasFolder(folder, "data")) {
        error = "the demo world generator left no data folder in " + folder;
        return false;
    }
    return true;
}

}  // namespace

std::string ExecutableFolder() {
    char buffer[PATH_MAX];
    // /proc/self/exe is Linux's link to the running program. readlink adds no terminating zero, so
    // one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    buffer[n] = 0;
    std::string path = buffer;
    size_t slash = path.rfind('/');
    // "/opt/x/vorlanque" gives "/opt/x" and "/vorlanque" gives "/"; the root needs its own case
    // because cutting at slash 0 would leave an empty string.
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: vorlanque [OPTION]...\n"
           "Plays Les Vorlanque from its content discs (or the demo world).\n\n";
    for (const OptionInfo& option : kOptions) {
        std::string left = std::string("  --") + option.name;
        if (option.takesValue) left += std::string(" ") + option.argument;
        out << left;
        // The descriptions start at column 24. "  --demo" has 8 characters and gets 16 blanks,
        // while "  --mouse absolute|relative" has 27 and pushes its description to the next line.
        if (left.size() < 24) {
            out << std::string(24 - left.size(), ' ');
        } else {
            out << "\n" << std::string(24, ' ');
        }
        // Word-wrapped to 79 columns under the description column.
        std::istringstream words(option.help);
        std::string word;
        size_t column = 24;
        bool first = true;
        while (words >> word) {
            // The extra 1 is the blank before the word: at column 70 a word of 8 letters ends at
            // 79 and stays, one of 9 wraps. The first word of a line skips the test, so an
            // overlong word cannot cause endless empty lines.
            if (!first && column + 1 + word.size() > 79) {
                out << "\n" << std::string(24, ' ');
                column = 24;
                first = true;
            }
            if (!first) {
                out << ' ';
                ++column;
            }
            out << word;
            column += word.size();
            first = false;
        }
        out << "\n";
    }
    // The path is worked out from the current environment, so the help shows the file this user's
    // run would read.
    out << "\nThe same settings can be kept in " << SettingsFilePath()
        << ",\none \"key = value\" a line, keys named as the options (scale = 2, drive = "
           "d=/media/disc1);\noptions on the command line win.\n";
    out << "\nKeys and buttons in the game:\n"
           "  left button           go, look, take or use (the cursor shows which); in the panel,\n"
           "                        its buttons and the inventory\n"
           "  right button, Space   open and close the interface panel\n"
           "  Escape                skip a video or the credits, close the panel, leave a puzzle,\n"
           "                        give up at a disc prompt\n"
           "  Alt+Enter             full screen or window\n"
           "  Tab                   show or hide the scene's zones over the picture (press to\n"
           "                        switch; go green, look yellow, take red, use blue, dashed\n"
           "                        when switched off)\n"
           "  PrintScreen           save the frame shown as PNG in the installation folder's\n"
           "                        Screenshots folder (and at the window's scale when larger)\n"
           "With --edit-zones:\n"
           "  left button           pick the zone under the pointer and drag an edge, a corner\n"
           "                        or, from inside, the whole zone\n"
           "  arrow keys            pan a panorama while editing\n"
           "  Ctrl+E                switch between editing zones and playing\n"
           "  Ctrl+S                save the zones in zones.txt in the installation folder\n"
           "  Ctrl+R                the picked zone back to its built-in rectangle\n";
    return out.str();
}

// The settings file a first start writes: every key, commented out, as an example to edit.
std::string ExampleSettingsText() {
    std::ostringstream out;
    out << "# Settings of vorlanque, one \"key = value\" a line; remove the '#' to use one.\n"
           "# Options given on the command line win.\n";
    for (const OptionInfo& option : kOptions) {
        const std::string name = option.name;
        // These options concern a single run and are left out of the example. Except for help and
        // version, ApplyOption would still accept them from the file.
        if (name == "help" || name == "version" || name == "puzzle" || name == "autoplay" ||
            name == "script" || name == "frames" || name == "virtual-clock") {
            continue;
        }
        // Valued options show their placeholder, as in "# scale = N", which has to be replaced
        // when the line is put to use. Help texts must have no line breaks, because only their
        // beginning gets a '#'.
        out << "\n# " << option.help << "\n# " << name << " = "
            << (option.takesValue ? option.argument : "yes") << "\n";
    }
    return out.str();
}

bool ApplyOption(const std::string& name, const std::string& value, bool fromSettings,
                 ProgramOptions& o, std::string& error) {
    const OptionInfo* info = FindOption(name);
    // help and version are command line requests, so in the settings file they are treated as
    // unknown keys.
    if (!info || ((name == "help" || name == "version") && fromSettings)) {
        error = "unknown option '" + name + "'";
        return false;
    }
    // Fills in error and returns false, so a branch can report and leave in one statement. The
    // dashes appear only for command line options, matching what the user typed.
    auto bad = [&](const char* what) {
        error = "bad value '" + value + "' for " + (fromSettings ? "" : "--") + name + " (" + what +
                ")";
        return false;
    };
    bool flag = false;
    if (!info->takesValue) {
        if (!ParseFlag(value, fromSettings, flag)) {
            if (!fromSettings) {
                error = "option '--" + name + "' takes no value";
                return false;
            }
            return bad("true or false");
        }
        if (name == "help") o.help = flag;
        if (name == "version") o.version = flag;
        if (name == "demo") o.demo = flag;
        // Both names write the same field, so the last one applied wins. In the settings file
        // "windowed = no" asks for full screen.
        if (name == "fullscreen") o.fullscreen = flag ? 1 : 0;
        if (name == "windowed") o.fullscreen = flag ? 0 : 1;
        if (name == "headless") o.headless = flag;
        if (name == "virtual-clock") o.virtualClock = flag;
        if (name == "autoplay") o.autoplay = flag;
        if (name == "edit-zones") o.editZones = flag;
        return true;
    }
    if (name == "install") {
        if (value.empty()) return bad("a folder");
        o.install = value;
    } else if (name == "drive") {
        // The shortest valid text has three characters, such as "d=x"; "d=" without a path is
        // refused.
        if (value.size() < 3 || value[1] != '=' ||
            !std::isalpha(static_cast<unsigned char>(value[0])))
            return bad("L=PATH with a letter c to z");
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
        // isalpha lets a and b through, so they are turned away here. The letter has been lowered
        // by now, so "D=x" is stored as 'd' with "x".
        if (letter < 'c' || letter > 'z') return bad("L=PATH with a letter c to z");
        // Drives are added up, not replaced, in the order read: those of the settings file come
        // before those of the command line.
        o.drives.emplace_back(letter, value.substr(2));
    } else if (name == "scale") {
        if (!ParseNumber(value, 1, 16, o.scale)) return bad("1 to 16");
    } else if (name == "pixels") {
        if (value == "565") {
            // The pixel layouts are stored as their bit counts, 5 + 6 + 5 = 16 and 5 + 5 + 5 = 15,
            // as SetPixelLayoutChoice expects them.
            o.pixels = 16;
        } else if (value == "555") {
            o.pixels = 15;
        } else {
            return bad("565 or 555");
        }
    } else if (name == "fps") {
        if (!ParseNumber(value, 1, 1000, o.fps)) return bad("1 to 1000");
    } else if (name == "mouse") {
        std::string v = Lower(value);
        if (v == "absolute") {
            o.mouseRelative = false;
        } else if (v == "relative") {
            o.mouseRelative = true;
        } else {
            return bad("absolute or relative");
        }
    } else if (name == "puzzle") {
        if (!ParseNumber(value, 1, 20, o.puzzle)) return bad("1 to 20");
    } else if (name == "start") {
        if (value.empty()) return bad("a scene procedure's name");
        o.start = value;
    } else if (name == "script") {
        if (value.empty()) return bad("a file");
        o.script = value;
    } else if (name == "frames") {
        if (value.empty()) return bad("a folder");
        o.frames = value;
    } else if (name == "log-level") {
        std::string v = Lower(value);
        if (v == "error") {
            o.logLevel = LogLevel::Error;
        } else if (v == "warn" || v == "warning") {
            o.logLevel = LogLevel::Warn;
        } else if (v == "info") {
            o.logLevel = LogLevel::Info;
        } else if (v == "debug") {
            o.logLevel = LogLevel::Debug;
        } else {
            return bad("error, warn, info or debug");
        }
    }
    return true;
}

// Options are applied from left to right, and parsing stops at the first bad one with the earlier
// ones already stored. On false the caller should discard the options.
bool ParseCommandLine(const std::vector<std::string>& args, ProgramOptions& options,
                      std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option needs two dashes and at least one more character, so "-h", "--" and plain
        // words are all refused.
        if (arg.size() < 3 || arg[0] != '-' || arg[1] != '-') {
            error = "vorlanque: unknown option '" + arg + "' (see --help)";
            return false;
        }
        std::string name = arg.substr(2), value;
        bool inlineValue = false;
        // Only the first "=" separates, so "--drive=d=disc1.iso" gives the name "drive" and the
        // value "d=disc1.iso".
        size_t eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const OptionInfo* info = FindOption(name);
        if (!info) {
            error = "vorlanque: unknown option '--" + name + "' (see --help)";
            return false;
        }
        if (info->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = "vorlanque: option '--" + name + "' needs a value (" + info->argument + ")";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, even if it begins with dashes.
            value = args[++i];
        }
        std::string why;
        if (!ApplyOption(name, value, false, options, why)) {
            error = "vorlanque: " + why;
            return false;
        }
    }
    return true;
}

// Like the command line, this stops at the first bad line and leaves the earlier ones applied.
bool ParseSettingsText(const std::string& text, ProgramOptions& options, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches what an editor
        // shows.
        ++number;
        std::string line = Trim(raw);
        // A comment mark works only at the start of a line; after a value, '#' is part of that
        // value.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // The first "=" ends the key, so "drive = d=/media/disc1" keeps "d=/media/disc1" as its
        // value.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = "line " + std::to_string(number) + ": expected \"key = value\"";
            return false;
        }
        std::string key = Lower(Trim(line.substr(0, eq)));
        std::string value = Trim(line.substr(eq + 1));
        std::string why;
        if (!ApplyOption(key, value, true, options, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

std::string SettingsFilePath() {
    return XdgFolder("XDG_CONFIG_HOME", "/.config") + "/vorlanque/vorlanque.ini";
}

// An explicit --install goes first, then a current folder that already looks like an installation,
// then the user's data folder. An empty result means failure with error set, so the caller must
// test for it.
std::string ChooseInstallFolder(const ProgramOptions& options, std::string& error) {
    std::string folder;
    if (!options.install.empty()) {
        folder = options.install;
        if (!MakeFolders(folder)) {
            error = "cannot create the installation folder '" + folder + "'";
            return "";
        }
        // Resolved only after MakeFolders, because realpath needs the folder to exist.
        return Absolute(folder);
    }
    if (HasFolder(".", "data") || HasFolder(".", "drives")) return Absolute(".");
    folder = XdgFolder("XDG_DATA_HOME", "/.local/share") + "/vorlanque";
    if (!MakeFolders(folder)) {
        error = "cannot create the installation folder '" + folder + "'";
        return "";
    }
    return Absolute(folder);
}

// Earlier mappings are removed first, so the outcome depends only on the arguments. Drives found
// in the drives folder are mapped before those given as options; a bad option path fails the call
// with the earlier mappings already made.
bool SetUpPaths(const std::string& installFolder, const ProgramOptions& options,
                std::string& error) {
    PathResolver& paths = Paths();
    paths.UnmapAll();
    paths.SetInstallFolder(installFolder);
    std::string drives = FindEntry(installFolder, "drives");
    if (!drives.empty() && IsFolder(installFolder + "/" + drives)) {
        std::string base = installFolder + "/" + drives;
        for (char letter = 'c'; letter <= 'z'; ++letter) {
            // The folder d, else the image d.iso, d.cue or d.bin (names without case).
            const std::string name(1, letter);
            std::string entry = FindEntry(base, name);
            // A plain file named just "d" does not count as a drive folder, and the search goes on
            // with the images.
            if (!entry.empty() && IsFolder(base + "/" + entry)) {
                paths.MapDrive(letter, base + "/" + entry);
                continue;
            }
            // The list is in order of preference: with d.cue and d.bin both there, d.cue is mapped
            // and the break leaves d.bin alone.
            for (const char* extension : {".iso", ".cue", ".bin"}) {
                entry = FindEntry(base, name + extension);
                if (!entry.empty() && IsFile(base + "/" + entry)) {
                    paths.MapDrive(letter, base + "/" + entry);
                    break;
                }
            }
        }
    }
    for (const auto& [letter, folder] : options.drives) {
        if (!IsFolder(folder) && !IsFile(folder)) {
            error =
                std::string("--drive ") + letter + "=" + folder + ": no such folder or disc image";
            return false;
        }
        // The path was given relative to the folder the program was started in, so it has to be
        // made absolute before RunProgram enters the installation folder.
        paths.MapDrive(letter, Absolute(folder));
    }
    return true;
}

// Returns 0 after help or version, 2 for bad options, settings or scripts, 1 when a folder, the
// demo world or the display cannot be had, and otherwise the game's own code.
int RunProgram(int argc, char** argv, int (*gameEntry)()) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ProgramOptions options;
    std::string error;
    // --help and --version answer whatever the settings file holds.
    ProgramOptions probe;
    // The command line is parsed twice. This pass fills a throwaway set, so mistakes in it are
    // reported before the settings file is read or created.
    if (!ParseCommandLine(args, probe, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (probe.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (probe.version) {
        std::printf("%s\n", kVersion);
        return 0;
    }
    std::string settingsPath = SettingsFilePath();
    std::ifstream settings(settingsPath);
    // Runs on a first start, or when the file cannot be read. The stream stays failed, so the
    // example just written is not parsed in this run, and if the folder cannot be made the program
    // goes on with its defaults.
    if (!settings && MakeFolders(settingsPath.substr(0, settingsPath.rfind('/')))) {
        std::ofstream(settingsPath) << ExampleSettingsText();
    }
    if (settings) {
        std::ostringstream text;
        text << settings.rdbuf();
        if (!ParseSettingsText(text.str(), options, error)) {
            std::fprintf(stderr, "vorlanque: %s: %s\n", settingsPath.c_str(), error.c_str());
            return 2;
        }
    }
    // The second pass writes over what the settings file stored, which is how the command line
    // wins.
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    SetLogLevel(options.logLevel);
    // 0 stands for no puzzle, since the option itself accepts only 1 to 20.
    if (options.autoplay && options.puzzle == 0) {
        std::fprintf(stderr, "vorlanque: --autoplay needs --puzzle N\n");
        return 2;
    }
    if (options.autoplay && !options.script.empty()) {
        std::fprintf(stderr, "vorlanque: --autoplay and --script both give the input\n");
        return 2;
    }
    g_runOptions = options;

    std::string install;
    if (options.demo) {
        // The demo world and the player's saves in it live with the user's data, never in a
        // build tree; it is made again when the toolkit beside the program has changed.
        install = XdgFolder("XDG_DATA_HOME", "/.local/share") + "/vorlanque/demo";
        const std::string stamp = DemoToolkitStamp();
        const bool made = HasFolder(install, "data");
        // An empty stamp means the toolkit is missing; an existing world is then used as it is,
        // because it could not be made again.
        if (!made || (!stamp.empty() && ReadDemoStamp(install) != stamp)) {
            if (!MakeFolders(install)) {
                std::fprintf(stderr, "vorlanque: cannot create %s\n", install.c_str());
                return 1;
            }
            if (!MakeDemoWorld(install, error)) {
                std::fprintf(stderr, "vorlanque: %s\n", error.c_str());
                return 1;
            }
            // Written only after the generator has succeeded, so a failed attempt to renew the
            // world is tried again at the next start.
            WriteDemoStamp(install, stamp);
        }
        install = Absolute(install);
    } else {
        install = ChooseInstallFolder(options, error);
        if (install.empty()) {
            std::fprintf(stderr, "vorlanque: %s\n", error.c_str());
            return 1;
        }
    }
    if (!SetUpPaths(install, options, error)) {
        std::fprintf(stderr, "vorlanque: %s\n", error.c_str());
        return 2;
    }

    // The script, frame files and virtual clock exist only without a window.
    // Scripted input (and so the puzzle players of --autoplay) runs on the headless backend.
    bool headless = options.headless || !options.script.empty() || !options.frames.empty() ||
                    options.virtualClock || options.autoplay;
    if (headless) {
        HeadlessBackend::Options h;
        h.virtualClock = options.virtualClock;
        h.fps = options.fps;
        h.pixelBits = options.pixels == 15 ? 15 : 16;
        if (!options.frames.empty()) {
            if (!MakeFolders(options.frames)) {
                std::fprintf(stderr, "vorlanque: cannot create the frames folder '%s'\n",
                             options.frames.c_str());
                return 1;
            }
            // Made absolute after the folder was created and before the change of folder below; a
            // relative name would otherwise end up inside the installation folder.
            h.framesDir = Absolute(options.frames);
        }
        auto backend = std::make_unique<HeadlessBackend>(h);
        // Loaded before the change of folder, so a relative script name counts from where the
        // program was started.
        if (!options.script.empty() && !backend->LoadScriptFile(options.script, error)) {
            std::fprintf(stderr, "vorlanque: %s\n", error.c_str());
            return 2;
        }
        // The puzzle's player is the game side's "solve-puzzle" verb.
        if (options.autoplay &&
            !backend->LoadScriptText("solve-puzzle " + std::to_string(options.puzzle), error)) {
            std::fprintf(stderr, "vorlanque: %s\n", error.c_str());
            return 2;
        }
        // Ownership moves here only once the backend is ready; on the error returns above, the
        // local pointer frees it.
        g_ownedBackend = std::move(backend);
    } else {
        SdlBackend::Options s;
        s.fullscreen = options.fullscreen == 1;
        s.scale = options.scale;
        s.pixelBits = options.pixels == 15 ? 15 : 16;
        s.mouseRelative = options.mouseRelative;
        auto backend = std::make_unique<SdlBackend>(s);
        if (!backend->Start(error)) {
            std::fprintf(stderr,
                         "vorlanque: cannot open the display (%s); --headless runs without one\n",
                         error.c_str());
            return 1;
        }
        g_ownedBackend = std::move(backend);
    }
    SetCurrentBackend(g_ownedBackend.get());
    SetFramePacing(options.virtualClock ? 0 : options.fps);
    // A choice of 0 leaves InitFullScreen to ask the backend, which was built with 16 bits in that
    // case.
    SetPixelLayoutChoice(options.pixels);

    // From here on, relative paths refer to the installation folder. This must stay after the
    // steps that use paths typed by the user.
    if (chdir(install.c_str()) != 0) {
        std::fprintf(stderr, "vorlanque: cannot enter the installation folder %s\n",
                     install.c_str());
        return 1;
    }
    VL_LOG_INFO("installation folder %s, backend %s", install.c_str(), g_ownedBackend->Name());
    // Until this point SIGINT and SIGTERM keep their default action, so the program can still be
    // stopped at once while the demo world is being made.
    CatchQuitSignals();
    int code = gameEntry();
    // The shared pointer is cleared before the backend is destroyed, so that CurrentBackend is not
    // left with a dangling one.
    SetCurrentBackend(nullptr);
    g_ownedBackend.reset();
    return code;
}

// The flag is not reset, so after the first signal this stays true for the rest of the run.
bool QuitSignalled() {
    return g_quitSignal != 0;
}

const ProgramOptions& RunOptions() {
    return g_runOptions;
}

// The backend is a function static, so it outlives the caller and is the same object on later
// calls. It is not held in g_ownedBackend, so ExitProcess does not close it. If getcwd fails, "."
// stands in for the current folder.
void UseHeadlessForTools() {
    static HeadlessBackend tools;
    SetCurrentBackend(&tools);
    Paths().UnmapAll();
    char buffer[PATH_MAX];
    Paths().SetInstallFolder(getcwd(buffer, sizeof buffer) ? buffer : ".");
}

// There is one hook at a time: a new one replaces the last, and null removes it.
void SetExitHook(ExitHook hook) {
    g_exitHook = hook;
}

// Does not return. The hook runs first, while the backend still exists, and the flush has to be
// done by hand because _Exit is not required to write out buffered output.
void ExitProcess(int code) {
    if (g_exitHook) g_exitHook(code);
    std::fflush(nullptr);  // every open output stream
    // Give the display back (full-screen mode, relative mouse) before leaving; other threads
    // may still run, so no static destructors run (std::_Exit).
    if (g_ownedBackend) {
        g_ownedBackend->CloseAudio();
        SetCurrentBackend(nullptr);
        g_ownedBackend.reset();
    }
    std::_Exit(code);
}

}  // namespace vl::media
