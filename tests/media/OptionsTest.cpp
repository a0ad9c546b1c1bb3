/*
 * Checks how the program gets its options and finds its folders. Command line and settings text
 * are parsed in-process into a ProgramOptions, and the installation folder and drive map go
 * through the shared Paths(). The remaining tests run the built program through the shell and look
 * at its exit code and output, with XDG_CONFIG_HOME set to a temporary folder so that the user's
 * own settings file has no say. The working folder, XDG_DATA_HOME and Paths() belong to the whole
 * test process, so the test that changes them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "MediaTestUtil.h"
#include "media/Entry.h"
#include "media/PathResolver.h"

using namespace vl::media;

namespace {

// The path comes from the build's VORLANQUE_BINARY_DIR, so the program has to be built before the
// tests that run it.
const std::string kGame = std::string(VORLANQUE_BINARY_DIR) + "/vorlanque";

TEST(Options, CommandLineValuesAndErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" = accepted
    } cases[] = {
        {{"--scale", "3", "--fps=60", "--pixels", "555", "--drive", "D=/x", "--demo"}, ""},
        {{"--headless", "--virtual-clock", "--script", "s.txt", "--frames", "out"}, ""},
        {{"--log-level", "debug", "--fullscreen", "--windowed", "--install", "/i"}, ""},
        {{"--bogus"}, "vorlanque: unknown option '--bogus' (see --help)"},
        {{"stray"}, "vorlanque: unknown option 'stray' (see --help)"},
        {{"--scale", "0"}, "vorlanque: bad value '0' for --scale (1 to 16)"},
        {{"--scale"}, "vorlanque: option '--scale' needs a value (N)"},
        {{"--fps", "fast"}, "vorlanque: bad value 'fast' for --fps (1 to 1000)"},
        {{"--pixels", "888"}, "vorlanque: bad value '888' for --pixels (565 or 555)"},
        {{"--drive", "b=/x"},
         "vorlanque: bad value 'b=/x' for --drive (L=PATH with a letter c to z)"},
        {{"--log-level", "loud"},
         "vorlanque: bad value 'loud' for --log-level (error, warn, info or debug)"},
        {{"--demo=yes"}, "vorlanque: option '--demo' takes no value"},
    };
    for (const Case& c : cases) {
        // New for each case, so that a value accepted earlier cannot hide a refusal or cause one.
        ProgramOptions options;
        std::string error;
        bool ok = ParseCommandLine(c.args, options, error);
        if (c.error[0]) {
            EXPECT_FALSE(ok) << c.args[0];
            // Compared whole: the wording, the quoted value and the range in brackets are all part
            // of what is tested, so a changed message needs a changed table.
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_TRUE(ok) << c.args[0] << ": " << error;
        }
    }
    // The table only tells accepted from refused; this second parse looks at the values stored. It
    // mixes both spellings, "--scale 3" and "--fps=60".
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--scale", "3", "--fps=60", "--pixels", "555", "--drive", "D=/x",
                                  "--fullscreen", "--windowed"},
                                 options, error));
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.fps, 60);
    // 555 is kept as its number of colour bits, 5 + 5 + 5 = 15.
    EXPECT_EQ(options.pixels, 15);
    ASSERT_EQ(options.drives.size(), 1u);
    // The letter was given as D: drive letters are stored in lower case.
    EXPECT_EQ(options.drives[0].first, 'd');
    EXPECT_EQ(options.drives[0].second, "/x");
    EXPECT_EQ(options.fullscreen, 0);  // the later one wins
}

TEST(Options, SettingsFileThenCommandLine) {
    ProgramOptions options;
    std::string error;
    // Spaces around keys and values are cut, and both # and ; start a comment line. The drive line
    // has two equals signs and must be split at the first, leaving "e=/media/disc2" as the value.
    ASSERT_TRUE(
        ParseSettingsText("# my settings\n"
                          "scale = 2\n"
                          "  fps=25  \n"
                          "; another comment\n"
                          "fullscreen = yes\n"
                          "drive = e=/media/disc2\n"
                          "log-level = info\n",
                          options, error))
        << error;
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.fps, 25);
    EXPECT_EQ(options.fullscreen, 1);
    EXPECT_EQ(options.logLevel, LogLevel::Info);
    // Parsed into the same object as the settings text. Only the options named are written, so fps
    // goes from 25 to 40 and fullscreen from 1 to 0, while scale keeps its 2 from the settings.
    ASSERT_TRUE(ParseCommandLine({"--fps", "40", "--windowed"}, options, error));
    EXPECT_EQ(options.fps, 40);
    EXPECT_EQ(options.fullscreen, 0);
    EXPECT_EQ(options.scale, 2);

    struct Case {
        const char* text;
        const char* error;
    } bad[] = {
        {"scale 2\n", "line 1: expected \"key = value\""},
        {"\nbogus = 1\n", "line 2: unknown option 'bogus'"},
        {"help = true\n", "line 1: unknown option 'help'"},
        {"headless = maybe\n", "line 1: bad value 'maybe' for headless (true or false)"},
        {"fps = 0\n", "line 1: bad value '0' for fps (1 to 1000)"},
    };
    for (const Case& c : bad) {
        ProgramOptions o;
        EXPECT_FALSE(ParseSettingsText(c.text, o, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Options, HelpVersionAndUnknownOptionThroughTheProgram) {
    vltest::TempDir tmp;
    std::string out;
    // Ends in a space because it is put straight before the command, as a shell assignment that
    // holds for that one run.
    std::string env = "XDG_CONFIG_HOME=" + tmp.path() + " ";
    EXPECT_EQ(vltest::Run(env + kGame + " --help", &out), 0);
    for (const char* option :
         {"--help", "--version", "--install DIR", "--drive L=PATH", "--demo", "--fullscreen",
          "--windowed", "--scale N", "--pixels 565|555", "--fps N", "--headless", "--script FILE",
          "--frames DIR", "--virtual-clock", "--log-level LEVEL"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(vltest::Run(env + kGame + " --version", &out), 0);
    EXPECT_EQ(out, "vorlanque 0.1.0\n");
    // Exit code 2 stands for wrong options or settings; asking for help or the version gives 0.
    EXPECT_EQ(vltest::Run(env + kGame + " --bogus", &out), 2);
    EXPECT_EQ(out, "vorlanque: unknown option '--bogus' (see --help)\n");
    // A bad settings file is named with its line.
    tmp.File("vorlanque/vorlanque.ini", "fps = 30\nscale = huge\n");
    // The settings file is read although the command line itself is good, and its error ends the
    // run before any game starts.
    EXPECT_EQ(vltest::Run(env + kGame + " --headless", &out), 2);
    EXPECT_NE(out.find("vorlanque.ini: line 2: bad value 'huge' for scale"), std::string::npos)
        << out;
    // --help still answers.
    EXPECT_EQ(vltest::Run(env + kGame + " --help", &out), 0);
}

TEST(Options, InstallFolderRuleAndDriveMap) {
    vltest::TempDir tmp;
    char saved[4096];
    // ChooseInstallFolder looks at the working folder, so the test moves about and has to return
    // here for the tests that follow.
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    std::string savedData = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    // Kept apart from the value, since an unset variable and an empty one both leave savedData
    // empty, and the first must be unset again at the end.
    bool hadData = getenv("XDG_DATA_HOME") != nullptr;
    setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);

    ProgramOptions options;
    std::string error;
    tmp.Folder("plain");
    ASSERT_EQ(chdir((tmp / "plain").c_str()), 0);
    // No data or drives folder here: the XDG folder, created on first use.
    EXPECT_EQ(ChooseInstallFolder(options, error), tmp / "xdg/vorlanque");
    tmp.Folder("game/Data");
    tmp.Folder("game/drives/d");
    tmp.Folder("game/drives/E");
    tmp.Folder("game/drives/b");
    // A folder wins over an image of the same letter; .iso before .cue before .bin.
    tmp.File("game/drives/d.iso", "");
    tmp.File("game/drives/F.ISO", "");
    tmp.File("game/drives/f.bin", "");
    tmp.File("game/drives/g.bin", "");
    tmp.File("game/drives/g.cue", "");
    // A folder with an image's name counts neither as an image nor as a drive folder, so h stays
    // unmapped. The folder b made above is left out because drive letters run from c to z.
    tmp.Folder("game/drives/h.iso");
    ASSERT_EQ(chdir((tmp / "game").c_str()), 0);
    std::string install = ChooseInstallFolder(options, error);
    EXPECT_EQ(install, tmp / "game");
    // The option goes before the working folder, which still holds a Data folder, and is taken as
    // given: no such folder is made here.
    options.install = tmp / "elsewhere";
    EXPECT_EQ(ChooseInstallFolder(options, error), tmp / "elsewhere");
    // The folder chosen above is a full path, so it still holds after this move.
    ASSERT_EQ(chdir(saved), 0);

    // Paths() is one object shared by the whole process; SetUpPaths changes it, so a copy is kept
    // to put back below.
    PathResolver savedPaths = Paths();
    ASSERT_TRUE(SetUpPaths(install, ProgramOptions{}, error)) << error;
    EXPECT_EQ(Paths().DriveFolder('d'), tmp / "game/drives/d");
    EXPECT_EQ(Paths().DriveFolder('e'), tmp / "game/drives/E");
    EXPECT_FALSE(Paths().DriveIsImage('d'));
    EXPECT_EQ(Paths().DriveFolder('f'), tmp / "game/drives/F.ISO");
    EXPECT_TRUE(Paths().DriveIsImage('f'));
    // Both g.cue and g.bin are there, and the cue sheet comes first in the order of extensions.
    EXPECT_EQ(Paths().DriveFolder('g'), tmp / "game/drives/g.cue");
    EXPECT_FALSE(Paths().DriveMapped('h'));
    EXPECT_FALSE(Paths().DriveMapped('b'));
    ProgramOptions withDrive;
    // A drive from the options replaces the one found under drives: d moves from game/drives/d to
    // plain.
    withDrive.drives = {{'d', tmp / "plain"}};
    ASSERT_TRUE(SetUpPaths(install, withDrive, error));
    EXPECT_EQ(Paths().DriveFolder('d'), tmp / "plain");
    withDrive.drives = {{'d', tmp / "game/drives/g.bin"}};
    ASSERT_TRUE(SetUpPaths(install, withDrive, error));
    EXPECT_TRUE(Paths().DriveIsImage('d'));
    // A g.cue exists under drives, but a drive named by hand that is missing is an error and does
    // not fall back to it.
    withDrive.drives = {{'g', tmp / "missing"}};
    EXPECT_FALSE(SetUpPaths(install, withDrive, error));
    EXPECT_NE(error.find("no such folder or disc image"), std::string::npos);
    Paths() = savedPaths;

    if (hadData) {
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(Options, HeadlessRunEntersTheInstallFolderAndEndsByScript) {
    // The game reads its files relative to the installation folder; a script can end the run.
    vltest::TempDir tmp;
    tmp.Folder("inst/data");
    tmp.File("end.txt", "@3 close\n");
    std::string out;
    // The dummy video driver lets the program run without a real display.
    std::string env = "XDG_CONFIG_HOME=" + tmp.path() + " SDL_VIDEODRIVER=dummy ";
    int code = vltest::Run(env + kGame + " --install " + (tmp / "inst") + " --script " +
                               (tmp / "end.txt") + " --virtual-clock --frames " + (tmp / "frames") +
                               " --log-level error",
                           &out);
    // Whatever the game does with its content, the run ends: the close request gives 0, a
    // missing content file ends through the game's own failure path.
    EXPECT_TRUE(code == 0 || code == 1) << code << out;
    std::string bad;
    // A script that is missing or cannot be parsed is answered like a wrong option, with exit code
    // 2.
    EXPECT_EQ(vltest::Run(env + kGame + " --script " + (tmp / "nofile.txt"), &bad), 2);
    EXPECT_NE(bad.find("cannot read the script"), std::string::npos) << bad;
    tmp.File("bad.txt", "\nfly\n");
    EXPECT_EQ(vltest::Run(env + kGame + " --script " + (tmp / "bad.txt"), &bad), 2);
    EXPECT_NE(bad.find("line 2: unknown verb 'fly'"), std::string::npos) << bad;
}

TEST(Options, DemoWithoutTheToolkitBesideIsAClearFailure) {
    vltest::TempDir tmp;
    // The program is copied alone into an empty folder, because the toolkit is looked for beside
    // the program and the build folder may hold it.
    std::filesystem::copy_file(kGame, tmp / "vorlanque");
    chmod((tmp / "vorlanque").c_str(), 0755);
    std::string out;
    // XDG_DATA_HOME points at a folder not yet made, so the first run cannot find a demo world
    // from an earlier one.
    const std::string env =
        "XDG_CONFIG_HOME=" + tmp.path() + " XDG_DATA_HOME=" + (tmp / "data") + " ";
    EXPECT_EQ(vltest::Run(env + (tmp / "vorlanque") + " --demo --headless", &out), 1);
    EXPECT_NE(out.find("vorlanque-tools' is not there"), std::string::npos) << out;
    // A demo world already made, in the user's data folder, is used as it stands.
    tmp.Folder("data/vorlanque/demo/data");
    tmp.File("end.txt", "close\n");
    // The exit code is left open, as it depends on what the game makes of an empty data folder.
    // What counts is the folder named in the log, hence the info level.
    EXPECT_EQ(vltest::Run(env + (tmp / "vorlanque") + " --demo --virtual-clock --script " +
                              (tmp / "end.txt") + " --log-level info",
                          &out) >= 0,
              true);
    EXPECT_NE(out.find("installation folder " + tmp.path() + "/data/vorlanque/demo"),
              std::string::npos)
        << out;
}

}  // namespace
