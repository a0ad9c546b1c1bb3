// Data paths, disc location and the disc prompt. The content discs each carry a folder
// "vorlanque" at the root of their drive with a marker file disk1.dat to disk3.dat; the data
// root of the current disc is "%c:\vorlanque\" (always ending with a backslash).
#pragma once

#include <cstdint>

// Folder and file names the content paths are built from.
inline constexpr const char* kDirLevel = "level";
inline constexpr const char* kDirSprites = "sprites\\";
inline constexpr const char* kDirWarp = "warp\\";
inline constexpr const char* kDirMisc = "misc\\";
inline constexpr const char* kDirVideo = "video\\";
inline constexpr const char* kDirData = "data\\";
inline constexpr const char* kDirImages = "Images\\";
inline constexpr const char* kDirPuzzles = "Puzzles";
inline constexpr const char* kDirSounds = "Sounds\\";
inline constexpr const char* kDirVoices = "voix\\";
inline constexpr const char* kConfigFileName = "vorlanque.cfg";

// Finds the drive of disc n (1 to 3) in the letter order c to z, with the disc prompt when no
// drive holds it. 0, 3 for a bad number or Escape at the first prompt, or a display status.
// The scene engine's "reading zones only" state (SceneIsCapturing), handed over at start-up:
// while it holds, SelectDisc neither scans drives nor prompts.
void DiscSetCaptureQuery(bool (*capturing)());
int32_t SelectDisc(int32_t disc);
// Writes the data root of the current disc, "%c:\vorlanque\", into out (at least 16 chars).
void DataRoot(char* out);
// Data root + "Puzzles", in a static buffer refreshed by each call.
const char* PuzzlesRoot();
// The music slot's volume for a setting 0 to 4: setting x 25 + 10.
int32_t MusicVolumeLevel(int32_t setting);

// Disc state, for tests and tools.
int32_t DiscCurrent();
// The lower-case letter disc n was last found on, 0 when never found.
char DiscLetter(int32_t disc);
int32_t DiscPromptDone();
// True once the player has given up with Escape at the first prompt of the run.
bool DiscPromptEscaped();
// Back to the start values (no letters, disc 1, prompt not done).
void DiscReset();
// Makes a drive letter the one of disc n and disc n current, without scanning (tools).
void DiscSetLetter(int32_t disc, char letter);
