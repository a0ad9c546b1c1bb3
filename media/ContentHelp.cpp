/*
 * Builds the messages a player gets when a disc or a data file cannot be found, from the present
 * state of the drive mapping and the installation folder. NoDiscHelp returns its text for the
 * caller to show, while TellMissingDataFile writes to the log itself.
 */
#include "media/ContentHelp.h"

#include <cctype>
#include <cstring>

#include "media/Entry.h"
#include "media/Log.h"
#include "media/PathResolver.h"

namespace vl::media {

namespace {

// The first letter from d on that no folder is mapped to: the one to suggest mapping.
char FreeLetter() {
    for (char letter = 'd'; letter <= 'z'; ++letter) {
        if (!Paths().DriveMapped(letter)) return letter;
    }
    // With every letter from d to z mapped, d is suggested all the same, so the example in the
    // help text always has a letter.
    return 'd';
}

// True for "data" in any case followed by either slash: "DATA\x" passes, "database" fails at its
// fifth character. The length test comes first so that path[4] exists.
bool InDataFolder(const char* path) {
    if (!path || std::strlen(path) < 5) return false;
    for (int i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i])) != "data"[i]) return false;
    }
    return path[4] == '\\' || path[4] == '/';
}

}  // namespace

std::string NoDiscHelp(int disc) {
    const std::string number = std::to_string(disc);
    std::string text = "disc " + number + " is in no drive: looked for its marker vorlanque\\disk" +
                       number + ".dat";
    std::string drives;
    // Starts at c, one letter before those FreeLetter suggests, so that a mapped c is listed too.
    for (char letter = 'c'; letter <= 'z'; ++letter) {
        if (!Paths().DriveMapped(letter)) continue;
        drives += drives.empty() ? " on drive " : ", drive ";
        drives += std::string(1, letter) + " (" + Paths().DriveFolder(letter) + ")";
    }
    text += drives.empty() ? ", but no drive is mapped" : drives;
    const std::string mapping = std::string(1, FreeLetter()) + "=/media/disc" + number;
    text +=
        ". Map a drive to the disc (a copy of its files, where it is mounted, or its ISO image) "
        "with --drive " +
        mapping + ", or the line \"drive = " + mapping + "\" in " + SettingsFilePath();
    if (Paths().Exists("data\\CD#" + number + ".TGA")) {
        text += "; the game waits at the disc's picture, and a key looks again";
    }
    return text;
}

void TellMissingDataFile(const char* gamePath) {
    if (!InDataFolder(gamePath) || Paths().Exists(gamePath)) return;
    // The key is the path in lower case, so one file asked for in different spellings is told
    // once, while another missing file still gets its own message.
    std::string key = std::string("data file ") + gamePath;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string& install = Paths().InstallFolder();
    if (!Paths().Exists("data")) {
        LogOnce(LogLevel::Error, key.c_str(),
                "%s is missing: the installation folder %s has no data folder. Copy the data "
                "folder of the installed game (in the folder it was installed into on Windows, "
                "with the music zik01.wav to zik27.wav and the disc pictures CD#1.TGA to "
                "CD#3.TGA) into %s, or play the demo world with --demo",
                gamePath, install.c_str(), install.c_str());
        return;
    }
    LogOnce(LogLevel::Error, key.c_str(),
            "%s is missing from the data folder of %s: copy it from the data folder of the "
            "installed game (in the folder it was installed into on Windows)",
            gamePath, install.c_str());
}

}  // namespace vl::media
