#include "state/Disc.h"

#include <cstdio>

#include "base/GameState.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Clock.h"
#include "media/ContentHelp.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"

namespace {

// After a key at the prompt the drive gets this long to spin up before the next scan.
constexpr uint32_t kPromptSettleMs = 4000;

struct DiscState {
    char letters[3] = {0, 0, 0};
    int32_t currentDisc = 1;
    int32_t promptDone = 0;
    // The player gave up at the first prompt (the one start-up end that is no failure).
    bool escaped = false;
};
DiscState g_disc;
char g_puzzlesRoot[256];

// True when the marker of the disc opens for reading on the drive.
bool MarkerOpens(char letter, int32_t disc) {
    char path[64];
    std::snprintf(path, sizeof path, "%c:\\vorlanque\\disk%d.dat", letter, disc);
    std::FILE* f = vl::media::Paths().OpenForRead(path);
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Shows the picture of disc n until a key is pressed. 0 to scan again, 3 when the first
// prompt of the run is escaped, or the failing load or display status.
int32_t DiscPrompt(int32_t disc) {
    WindPumpMessages();
    int32_t status = Screen_Clear();
    if (status != 0) return status;
    char path[64];
    std::snprintf(path, sizeof path, "%sCD#%d.TGA", kDirData, disc);
    status = TgaLoad(path);
    if (status != 0) return status;
    for (;;) {
        uint16_t* surface = nullptr;
        status = Screen_GetBackSurface(&surface);
        if (status != 0) return status;
        if (surface) TgaDraw(surface);
        status = Screen_ReleaseBackSurface();
        if (status != 0) return status;
        status = Screen_Flip();
        if (status != 0) return status;
        // The window's messages: its close button ends the program here as anywhere.
        WindPumpMessages();
        if (!g_disc.promptDone && KeybIsDown(SCAN_ESCAPE)) {
            g_disc.promptDone = 1;
            g_disc.escaped = true;
            return 3;
        }
        if (KeybAnyDown()) {
            status = Screen_Clear();
            if (status != 0) return status;
            vl::media::Clock clock;
            uint32_t start = clock.GetTime();
            // Slept through rather than spun: the wait is long and needs no processor.
            while (clock.GetTime() - start < kPromptSettleMs) {
                vl::media::CurrentBackend().SleepMicroseconds(1000);
            }
            return 0;
        }
    }
}

}  // namespace

namespace {
// Whether the scene engine is reading a scene's zones without running it (SceneIsCapturing),
// handed over at start-up.
bool (*g_capturing)() = nullptr;
}  // namespace

void DiscSetCaptureQuery(bool (*capturing)()) {
    g_capturing = capturing;
}

int32_t SelectDisc(int32_t disc) {
    if (disc < 1 || disc > 3) return 3;
    // Reading a scene's zones must not scan drives or prompt.
    if (g_capturing && g_capturing()) return 0;
    int32_t status = 0;
    bool told = false;
    for (;;) {
        char found = 0;
        for (char letter = 'c'; letter <= 'z'; ++letter) {
            if (MarkerOpens(letter, disc)) {
                found = letter;
                break;
            }
        }
        if (found) {
            g_disc.letters[disc - 1] = found;
            break;
        }
        // The picture alone does not say where the port looks for discs.
        if (!told) VL_LOG_WARN("%s", vl::media::NoDiscHelp(disc).c_str());
        told = true;
        status = DiscPrompt(disc);
        if (status != 0) break;
    }
    if (status == 0) g_disc.currentDisc = disc;
    g_disc.promptDone = 1;
    return status;
}

void DataRoot(char* out) {
    std::snprintf(out, 16, "%c:\\vorlanque\\", g_disc.letters[g_disc.currentDisc - 1]);
}

const char* PuzzlesRoot() {
    char root[16];
    DataRoot(root);
    std::snprintf(g_puzzlesRoot, sizeof g_puzzlesRoot, "%s%s", root, kDirPuzzles);
    return g_puzzlesRoot;
}

int32_t MusicVolumeLevel(int32_t setting) {
    return setting * 25 + 10;
}

int32_t DiscCurrent() {
    return g_disc.currentDisc;
}

char DiscLetter(int32_t disc) {
    if (disc < 1 || disc > 3) return 0;
    return g_disc.letters[disc - 1];
}

int32_t DiscPromptDone() {
    return g_disc.promptDone;
}

bool DiscPromptEscaped() {
    return g_disc.escaped;
}

void DiscReset() {
    g_disc = DiscState{};
}

void DiscSetLetter(int32_t disc, char letter) {
    if (disc < 1 || disc > 3) return;
    g_disc.letters[disc - 1] = letter;
    g_disc.currentDisc = disc;
}
