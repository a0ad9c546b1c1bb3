// The files installed beside the programs: the man pages must name every option and command the
// programs' own help lists, the desktop entry must match the window the game opens, and the
// icons must have the sizes of their theme folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/Entry.h"
#include "media/SdlBackend.h"
#include "tools/PngIo.h"

namespace {

// The files are read from the source tree, so the tests need no installation.
const std::string kDist = std::string(VORLANQUE_SOURCE_DIR) + "/dist";

// A file that cannot be opened gives an empty string, which the callers' checks then turn into a
// failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects standard output and ignores the exit status. A program that cannot be run gives an
// empty string, so callers must check that they got something.
std::string RunForOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The macro line's arguments, double quotes grouping words.
std::vector<std::string> MacroArguments(const std::string& rest) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i >= rest.size()) break;
        std::string arg;
        // Spaces inside the quotes are kept, since they carry the gaps between words in the
        // alternating-font macros. A quote left open runs to the end of the line; i then passes
        // the end and the loop stops.
        if (rest[i] == '"') {
            size_t end = rest.find('"', i + 1);
            if (end == std::string::npos) end = rest.size();
            arg = rest.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = rest.find(' ', i);
            if (end == std::string::npos) end = rest.size();
            arg = rest.substr(i, end - i);
            i = end;
        }
        args.push_back(arg);
    }
    return args;
}

// The words a man page shows, without its fonts: one line, single spaces.
std::string ManPageText(const std::string& source) {
    // These macros switch fonts from one argument to the next and join them without a space, so
    // .BR vorlanque (6) shows as vorlanque(6). Arguments of other macros are joined with one
    // space.
    static const std::set<std::string> kAlternating = {"BI", "IB", "BR", "RB", "IR", "RI"};
    std::istringstream in(source);
    std::string line, text;
    while (std::getline(in, line)) {
        // The macro's name is dropped and its arguments stay as text. A macro without arguments,
        // such as .TP, leaves a blank that is collapsed below.
        if (!line.empty() && line[0] == '.') {
            size_t space = line.find(' ');
            std::string macro = line.substr(1, space == std::string::npos ? line.npos : space - 1);
            std::vector<std::string> args =
                MacroArguments(space == std::string::npos ? "" : line.substr(space + 1));
            const char* glue = kAlternating.count(macro) ? "" : " ";
            line.clear();
            for (size_t k = 0; k < args.size(); ++k) line += (k ? glue : "") + args[k];
        }
        text += line + " ";
    }
    // The escapes go before the blanks are collapsed, because removing one can leave two spaces
    // side by side. With the whole page on one line, a search also finds phrases that the source
    // breaks across lines.
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// Every "--word" of a help text.
std::set<std::string> Flags(const std::string& help) {
    std::set<std::string> flags;
    // A letter or digit must follow the two dashes, so a plain dash rule does not count as a flag.
    std::regex flag(R"(--[a-z0-9][a-z0-9-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), flag);
         it != std::sregex_iterator(); ++it) {
        flags.insert(it->str());
    }
    return flags;
}

TEST(ManPages, NameEveryOptionOfTheGameWithItsArgumentAndEveryKey) {
    const std::string page = ManPageText(ReadFile(kDist + "/man/vorlanque.6"));
    ASSERT_FALSE(page.empty());
    std::istringstream help(vl::media::HelpText());
    std::string line;
    int options = 0, keys = 0;
    bool inKeys = false;
    // Captures the flag and, after a single space, its argument. Two spaces start the description,
    // so a flag without an argument is captured alone.
    std::regex option(R"(^  (--\S+( \S+)?))");
    std::regex key(R"(^  (\S.*?)(  |$))");
    while (std::getline(help, line)) {
        // The heading splits the help in two: indented lines before it are read as options, those
        // after it as keys.
        if (line.rfind("Keys and buttons", 0) == 0) inKeys = true;
        std::smatch m;
        if (!inKeys && std::regex_search(line, m, option)) {
            ++options;
            EXPECT_NE(page.find(m[1].str()), std::string::npos) << "vorlanque.6 lacks " << m[1];
        } else if (inKeys && std::regex_search(line, m, key)) {
            ++keys;
            EXPECT_NE(page.find(m[1].str()), std::string::npos) << "vorlanque.6 lacks " << m[1];
        }
    }
    // Without these minimums, a changed help layout that matches neither pattern would let the
    // test pass without comparing anything.
    EXPECT_GE(options, 10);
    EXPECT_GE(keys, 3);
    // This second pass also catches flags that stand inside descriptions, which the line patterns
    // do not capture.
    for (const std::string& flag : Flags(vl::media::HelpText())) {
        EXPECT_NE(page.find(flag), std::string::npos) << "vorlanque.6 lacks " << flag;
    }
}

TEST(ManPages, NameEveryCommandOfTheToolsWithItsArgumentsAndEveryFlag) {
    const std::string page = ManPageText(ReadFile(kDist + "/man/vorlanque-tools.1"));
    ASSERT_FALSE(page.empty());
    const std::string help =
        RunForOutput(std::string(VORLANQUE_BINARY_DIR) + "/vorlanque-tools help");
    std::istringstream lines(help);
    std::string line;
    int commands = 0;
    // A command line: two spaces, the command's words, its arguments up to the first optional
    // one, then two spaces or the end before the description.
    std::regex command(R"(^  ([a-z][^\[]*?)\s*(\[|  |$))");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, command)) continue;
        ++commands;
        EXPECT_NE(page.find(m[1].str()), std::string::npos) << "vorlanque-tools.1 lacks " << m[1];
    }
    // Guards against an empty or reformatted help, including a tools program that could not be
    // run.
    EXPECT_GE(commands, 30);
    for (const std::string& flag : Flags(help)) {
        EXPECT_NE(page.find(flag), std::string::npos) << "vorlanque-tools.1 lacks " << flag;
    }
}

TEST(ManPages, CarryTheProgramsVersion) {
    std::string version = RunForOutput(std::string(VORLANQUE_BINARY_DIR) + "/vorlanque --version");
    while (!version.empty() && version.back() == '\n') version.pop_back();
    ASSERT_FALSE(version.empty());
    for (const char* page : {"vorlanque.6", "vorlanque-tools.1", "vorlanque-setup.1"}) {
        std::istringstream source(ReadFile(kDist + "/man/" + page));
        std::string header;
        std::getline(source, header);
        // The quotes belong to the search, so a version such as 1.2 is not found inside 1.2.3.
        EXPECT_NE(header.find("\"" + version + "\""), std::string::npos) << page << ": " << header;
    }
}

TEST(ManPages, TheTextOfThePageDropsFontsAndQuotes) {
    // The quoted " N" keeps its leading space, which separates it from the option. The result ends
    // in a blank because one is added after each source line.
    EXPECT_EQ(ManPageText(".BI \\-\\-scale \" N\"\n.TP\nsee\n.BR vorlanque (6) ,\n"),
              "--scale N see vorlanque(6), ");
    EXPECT_EQ(ManPageText(".BI \"hnm decode \" \"FILE OUT\" \" \\fR[\\fB\\-\\-raw\\fR]\"\n"),
              "hnm decode FILE OUT [--raw] ");
}

std::map<std::string, std::string> DesktopEntry(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadFile(path));
    std::string line;
    bool main = false;
    while (std::getline(in, line)) {
        // Keys of other groups are left out, so an Exec line in one of them cannot replace the
        // main entry's.
        if (!line.empty() && line[0] == '[') main = line == "[Desktop Entry]";
        size_t eq = line.find('=');
        // The split is at the first equals sign, so a value may contain more of them.
        if (main && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(DesktopEntry, StartsTheGameUnderItsIconAndMatchesTheWindowClass) {
    auto keys = DesktopEntry(kDist + "/vorlanque.desktop");
    EXPECT_EQ(keys["Exec"], "vorlanque");
    EXPECT_EQ(keys["Icon"], "vorlanque");
    EXPECT_EQ(keys["StartupWMClass"], vl::media::kGameWindowClass);
}

TEST(DesktopEntry, TheSdlBackendGivesTheWindowTheGamesClassUnlessTheUserSetOne) {
    // The dummy driver lets SDL start without a display, and removing the class variable keeps the
    // caller's environment from deciding the first half of the test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    {
        vl::media::SdlBackend sdl;
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        ASSERT_NE(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
        // Start leaves the class in the process environment, where it outlasts the backend. The
        // second half therefore overwrites it before starting another one.
        EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "ZELK");
    }
    setenv("SDL_VIDEO_X11_WMCLASS", "Mine", 1);
    {
        vl::media::SdlBackend sdl;
        std::string error;
        ASSERT_TRUE(sdl.Start(error)) << error;
        EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "Mine");
    }
    // The environment is shared by the whole process, so the class must not stay set for later
    // tests.
    unsetenv("SDL_VIDEO_X11_WMCLASS");
}

TEST(Icons, HaveTheSizesOfTheirThemeFolders) {
    for (int size : {48, 256}) {
        RgbaImage image;
        std::string error;
        ASSERT_TRUE(
            PngRead(kDist + "/icons/vorlanque-" + std::to_string(size) + ".png", image, &error))
            << error;
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        // Transparent corners: the icon is a rounded square.
        EXPECT_EQ(image.At(0, 0)[3], 0);
    }
    // A missing file fails here too, as its text is empty.
    EXPECT_NE(ReadFile(kDist + "/icons/vorlanque.svg").find("<svg"), std::string::npos);
}

}  // namespace
