// The platform's entry point: reads the port's options (and the settings file), chooses the
// backend, maps the drives, changes into the installation folder and calls the game's program
// entry. Every immediate end of the process goes through ExitProcess.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "media/Log.h"

namespace vl::media {

// Returns the process exit code: the game's, 0 for --help and --version, 2 for a bad option.
int RunProgram(int argc, char** argv, int (*gameEntry)());

// For the toolkit: a headless backend on the real clock, paths from the current folder.
void UseHeadlessForTools();

// Ends the process with the code. Tests may install a hook that throws or records instead.
[[noreturn]] void ExitProcess(int code);
using ExitHook = void (*)(int code);
void SetExitHook(ExitHook hook);

// --- the options, exposed for tests and tools

struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::string install;
    std::vector<std::pair<char, std::string>> drives;  // by letter; a later entry wins
    bool demo = false;
    int fullscreen = -1;  // -1 not given, 0 windowed, 1 full screen
    int scale = 0;        // 0: the largest that fits
    int pixels = 0;       // 0 the backend's, 16 (5-6-5), 15 (5-5-5)
    int fps = 30;
    bool headless = false;
    std::string script;
    std::string frames;
    bool virtualClock = false;
    LogLevel logLevel = LogLevel::Warn;
    bool mouseRelative = false;  // --mouse relative
    int puzzle = 0;              // --puzzle N: the puzzle run alone, 0 for the whole game
    bool autoplay = false;
    bool editZones = false;  // --edit-zones: the zone editor in the running game
    std::string start;       // --start PROCEDURE: the scene procedure the game starts at
};

// True once SIGTERM or SIGINT has come (the game's pump turns it into a close request).
bool QuitSignalled();

// The options the running program was started with (defaults before RunProgram).
const ProgramOptions& RunOptions();

// Sets one option by its name without dashes ("scale", "drive", "virtual-clock"...). Flags take
// an empty value on the command line, or true/false/yes/no/on/off/1/0 in the settings file.
// False with the reason in `error`.
bool ApplyOption(const std::string& name, const std::string& value, bool fromSettings,
                 ProgramOptions& options, std::string& error);
// The command line (without the program name). False with the full message in `error`
// ("vorlanque: unknown option '--bogus' (see --help)").
bool ParseCommandLine(const std::vector<std::string>& args, ProgramOptions& options,
                      std::string& error);
// "key = value" lines, '#' or ';' comments, blank lines. False with "line N: ..." in `error`.
bool ParseSettingsText(const std::string& text, ProgramOptions& options, std::string& error);
// $XDG_CONFIG_HOME/vorlanque/vorlanque.ini, else ~/.config/vorlanque/vorlanque.ini.
std::string SettingsFilePath();
// The installation folder by the rule: --install, else the current folder when it holds a data
// or drives folder, else $XDG_DATA_HOME/vorlanque (~/.local/share/vorlanque), created on first
// use. An absolute path, or "" with `error`.
std::string ChooseInstallFolder(const ProgramOptions& options, std::string& error);
// Fills the resolver: install folder, drives/<letter> folders found there, then --drive.
bool SetUpPaths(const std::string& installFolder, const ProgramOptions& options,
                std::string& error);
// The text of --help.
std::string HelpText();
// The folder holding the running executable.
std::string ExecutableFolder();

}  // namespace vl::media
