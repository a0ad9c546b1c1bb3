// The scene media commands: they build the content paths from the current disc's data root
// and level, and hide which format a picture or a video has.
#include "scene/SceneMedia.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "panorama/Overlay.h"
#include "platform/MyAVI.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "scene/Music.h"
#include "scene/SceneEngine.h"
#include "sound/MySound.h"
#include "state/Disc.h"
#include "state/GameVars.h"
#include "video/HnmDecoder.h"
#include "video/HnmPlay.h"

namespace {

// Voice lines share one sound slot and one channel, so at most one line is loaded and heard at a
// time.
constexpr int32_t kVoiceSlot = 1;
constexpr int32_t kVoiceChannel = 1;
constexpr int32_t kMusicChannel = 2;

// Ring of ten voice lines. Only state tells whether an entry is in use, and a freed entry keeps
// its old name.
VoiceEntry g_voices[kVoiceQueueSize];
// Index of the entry to play next. It rests at 10 after the last entry has been played, so Queue
// and VoicePump both fold 10 back to 0 before indexing.
int32_t g_voiceNext = 0;
// 1 from the pump that starts a line until a later pump finds the channel silent. VoiceFlush waits
// on it.
int32_t g_voiceStarted = 0;
int32_t g_voiceLooping = 0;

bool Exists(const char* path) {
    return vl::media::Paths().Exists(path);
}

// Game variable 0 holds the level. It is read again for each path, so a level change takes effect
// at the next load.
int32_t Level() {
    return VarGet(0);
}

// For loaders that answer 0 on success: any other status is treated as fatal.
void LoadOrDie(int32_t status) {
    if (status != 0) {
        ErrorShowFatal();
        FatalExit();
    }
}

// Takes the first free entry from the play position onwards, so lines are heard in the order they
// were queued. With g_voiceNext at 8 and entries 8 and 9 in use, the new line goes to entry 0,
// which the pump reaches after 9.
void Queue(const char* name, int32_t state) {
    int32_t index = g_voiceNext == kVoiceQueueSize ? 0 : g_voiceNext;
    for (int32_t tried = 0; tried < kVoiceQueueSize; ++tried) {
        VoiceEntry& entry = g_voices[index];
        if (entry.state == 0) {
            std::snprintf(entry.name, sizeof(entry.name), "%s", name);
            entry.state = state;
            return;
        }
        index = (index + 1) % kVoiceQueueSize;
    }
    // All ten in use: the line is dropped.
}

// The game's sound is shut down before the AVI plays and set up again after it. TgaLoad here is
// the same loader LoadPicture uses for stills, which is one reason PlayVideo reloads the scene's
// picture afterwards.
int32_t PlayAvi(const char* path) {
    SoundShutdown();
    char root[32], picture[300];
    DataRoot(root);
    std::snprintf(picture, sizeof(picture), "%smisc\\tvvide.tga", root);
    int32_t status = TgaLoad(picture);
    if (status != 0) return status;
    // Drawing and flipping twice puts the picture on both surfaces of a swapped pair, so neither
    // shows the old scene.
    for (int i = 0; i < 2; ++i) {
        uint16_t* frame = nullptr;
        if ((status = Screen_GetBackSurface(&frame)) != 0) return status;
        if (frame != nullptr) TgaDraw(frame);
        if ((status = Screen_ReleaseBackSurface()) != 0) return status;
        if ((status = Screen_Flip()) != 0) return status;
    }
    if ((status = Screen_FlipToGDI()) != 0) return status;
    if ((status = AviPlay(path)) != 0) return status;
    return SoundInit();
}

}  // namespace

// The first character of each name is the digit of the level folder holding the clip;
// PlayRandomClip builds the path from it, so a new entry must start with its level's digit.
const char* const kClipsLevels12[kClipCountLevels12] = {
    "1N02V01", "1C01V01", "1E03V01", "1E03V02", "1J02V01", "1K01V01", "1B03V01", "1N02V02",
    "1N03V01", "1N03V04", "1E01V03", "1A06V01", "1B02V01", "1A02V01", "1E05V01", "2T02V02",
    "2N03V01", "2N03V03", "2R01V01", "2R01V02", "2R02V01", "2R02V02", "2R02V03", "2R02V04",
    "2J03V02", "2T03V01", "2T03V02", "2T03V03", "2V02V01", "2X02V02", "2X05V01", "2Y02V02",
    "2R04V01", "2J03V04", "2L02V02", "2N03V02", "2Q02V01", "2R03V01", "2J03V01", "2R04V02",
    "2T02V01", "2X01V01", "2Y03V01"};

const char* const kClipsLevels345[kClipCountLevels345] = {
    "3N03V01", "3E03V01", "3G05V01",  "3G05V02", "3H02V01",     "3A03V01",     "3N03V02",
    "3O03V01", "3Z03V01", "3E04V03",  "3B03V01", "3B03V02",     "3E01V01",     "3E03V02",
    "3E04V02", "3A06V01", "3Q04V01",  "3S02V01", "3Z03V02",     "3o02v01 bis", "3o02v01",
    "4R01V01", "4E04V01", "4E04V02",  "4E05V01", "4E05V02",     "4G01V02",     "4G02V01",
    "4I02V01", "4L02V01", "4L02V01B", "4L02V03", "4E03V01",     "4R01V02",     "4R01V03",
    "4V02V01", "4J04V01", "4G01V01",  "4J03V02", "4E03V02",     "4L01V01",     "4V02V02",
    "4V03V01", "4l02v02", "4j03v01",  "4g05v01", "4l02v02 bis", "4j03v01 bis", "5N01V01",
    "5A01V02", "5A20V01", "5A20V01A", "5A20V02", "5A20V05",     "5J03V02",     "5J04V02",
    "5J04V03", "5L01V01", "5A01V01",  "5N03V01", "5P01V01",     "5R01V04",     "5X03V01",
    "5Y01V01", "5Y03V01", "5J03V03",  "5G05V02", "5H02V01",     "5J03V01",     "5B03V01",
    "5J04V01", "5O01V01", "5T03V01"};

// Loads a panorama from the level's warp folder: "cABC" on level 3 gives level3\warp\ABC under the
// data root. The overlays and currentPicture get the full name with its "c", so the stored name
// can be passed back here for a reload.
void LoadWarp(const char* name) {
    if (SceneIsCapturing()) return;
    char root[32], path[256];
    DataRoot(root);
    // Panorama scenes are named "c" + the file name.
    const char* file = name[0] != '\0' ? name + 1 : name;
    std::snprintf(path, sizeof(path), "%s%s%d\\%s%s", root, "level", Level(), "warp\\", file);
    LoadOrDie(WarpLoad(path, 0));
    OverlayLoadAll(name);
    std::snprintf(g_game.currentPicture, sizeof(g_game.currentPicture), "%s", name);
    g_game.renderMode = RENDER_WARP;
}

// Prefers an .hnm picture and falls back to .tga. WarpLoad gets the path without extension, and 1
// where LoadWarp passes 0. Both formats end in RENDER_STILL, so later code need not know which was
// found.
void LoadPicture(const char* name) {
    if (SceneIsCapturing()) return;
    char root[32], path[256];
    DataRoot(root);
    std::snprintf(path, sizeof(path), "%s%s%d\\%s%s.%s", root, "level", Level(), "Images\\", name,
                  "hnm");
    int32_t status;
    if (Exists(path)) {
        std::snprintf(path, sizeof(path), "%s%s%d\\%s%s", root, "level", Level(), "Images\\", name);
        status = WarpLoad(path, 1);
    } else {
        std::snprintf(path, sizeof(path), "%s%s%d\\%s%s.%s", root, "level", Level(), "Images\\",
                      name, "tga");
        status = TgaLoad(path);
    }
    LoadOrDie(status);
    std::snprintf(g_game.currentPicture, sizeof(g_game.currentPicture), "%s", name);
    g_game.renderMode = RENDER_STILL;
}

int32_t SetViewAngles(float alpha, float beta) {
    WRP_Alpha = alpha;
    WRP_Beta = beta;
    return 0;
}

// The first file found wins. The first two tries ignore the data root and are relative to the
// current folder.
int32_t PlayVideoFile(const char* name) {
    char root[32], path[300];
    DataRoot(root);
    const int32_t level = Level();
    for (int tryNumber = 1; tryNumber <= 4; ++tryNumber) {
        switch (tryNumber) {
            case 1:
                std::snprintf(path, sizeof(path), "%s.hns", name);
                break;
            case 2:
                std::snprintf(path, sizeof(path), "Data\\%s.hns", name);
                break;
            case 3:
                std::snprintf(path, sizeof(path), "%slevel%d\\video\\%s.hns", root, level, name);
                break;
            default:
                std::snprintf(path, sizeof(path), "%smisc\\%s.hns", root, name);
                break;
        }
        if (Exists(path)) {
            HnmPlay(path);  // Escape or not, a cut-scene ends well
            return 0;
        }
    }
    std::snprintf(path, sizeof(path), "%slevel%d\\video\\%s.avi", root, level, name);
    if (Exists(path)) return PlayAvi(path);
    // Serves callers that pass a complete path, as PlayRandomClip does. The earlier tries only
    // append to such a name, giving for instance "x.avi.hns".
    if (Exists(name)) return PlayAvi(name);
    return 0;  // a missing video is skipped
}

int32_t PlayVideo(const char* name) {
    if (SceneIsCapturing()) return 0;
    VL_LOG_INFO("video %s", name);
    WindPumpMessages();  // keys typed before the video are not taken by it
    // Lets the queued lines finish before the video; a looping line is cut off instead.
    VoiceFlush();
    SoundStop(kMusicChannel);
    const int32_t status = PlayVideoFile(name);
    MusicRestart();
    // Prepares the decoder again for the screen's pixel format before a picture is reloaded, since
    // LoadPicture may need an .hnm file.
    HnmDecoderInit(g_game.pixelBits == 15 ? 15 : 16);
    if (!g_game.interfaceOpen) {
        // A copy is needed because LoadWarp and LoadPicture write their argument into
        // currentPicture; given that field itself, snprintf would read and write the same buffer,
        // which is undefined.
        char picture[256];
        std::snprintf(picture, sizeof(picture), "%s", g_game.currentPicture);
        if (g_game.renderMode == RENDER_WARP) {
            LoadWarp(picture);
        } else if (g_game.renderMode == RENDER_STILL) {
            LoadPicture(picture);
        }
    }
    return status;
}

int32_t PlayRandomClip() {
    const int32_t level = Level();
    // Cleared for the call so that PlayVideo reloads the scene's picture after the clip, and set
    // again below.
    g_game.interfaceOpen = 0;
    const char* clip = nullptr;
    if (level == 1 || level == 2) {
        clip = kClipsLevels12[std::rand() % kClipCountLevels12];
    } else if (level >= 3 && level <= 5) {
        clip = kClipsLevels345[std::rand() % kClipCountLevels345];
    }
    int32_t status = 0;
    if (clip != nullptr) {
        char root[32], path[300];
        DataRoot(root);
        // The folder comes from the clip and not from the current level: "2T02V02" drawn on level
        // 1 is looked for in Level2.
        std::snprintf(path, sizeof(path), "%s\\Level%c\\video\\%s.avi", root, clip[0], clip);
        status = PlayVideo(path);
    }
    g_game.interfaceOpen = 1;
    return status;
}

void QueueVoice(const char* name) {
    if (SceneIsCapturing()) return;
    Queue(name, 1);
}

// Queues only while the channel is silent, so repeated calls during a playing line do not pile up
// copies of it.
int32_t QueueLoopingVoice(const char* name) {
    if (SceneIsCapturing()) return 0;
    if (SoundIsPlaying(kVoiceChannel)) return 1;
    Queue(name, 2);
    return 0;
}

// Starts at most one line per call and returns at once while one is playing, leaving
// g_voiceStarted at 1.
void VoicePump() {
    if (SoundIsPlaying(kVoiceChannel)) return;
    if (g_voiceNext == kVoiceQueueSize) g_voiceNext = 0;
    g_voiceStarted = 0;
    VoiceEntry& entry = g_voices[g_voiceNext];
    if (entry.state == 0) return;
    char root[32], path[400];
    DataRoot(root);
    std::snprintf(path, sizeof(path), "%slevel%d\\voix\\%.255s.wav", root, Level(), entry.name);
    if (!Exists(path)) std::snprintf(path, sizeof(path), "%sSounds\\%.255s.wav", root, entry.name);
    // SoundLoad answers non-zero on success, the reverse of the picture loaders. The loop flag is
    // set both ways because the one slot serves single and looping lines in turn.
    if (SoundLoad(kVoiceSlot, path)) {
        if (entry.state == 2) {
            SoundSetLoop(kVoiceSlot, 1);
            g_voiceLooping = 1;
        } else {
            SoundSetLoop(kVoiceSlot, 0);
        }
        g_voiceStarted = 1;
        SoundPlaySlot(kVoiceSlot, kVoiceChannel);
    }
    // Done after a failed load too, so a line that cannot be loaded is skipped and not tried again
    // at every pump.
    entry.state = 0;
    ++g_voiceNext;
}

// With two lines queued, the first pump starts one, later pumps return early until it ends, the
// next starts the other, and the last finds an empty entry and ends the loop. A looping line would
// never end, so it is cleared as soon as it is seen.
void VoiceFlush() {
    do {
        if (g_voiceLooping) {
            VoiceClear();
            return;
        }
        VoicePump();
        // The line is heard through the mixer, which advances with the clock.
        if (g_voiceStarted && vl::media::HasCurrentBackend()) {
            vl::media::CurrentBackend().SleepMicroseconds(1000);
        }
    } while (g_voiceStarted);
    VoiceClear();
}

// Leaves the queue alone: the next pump starts the following line. VoiceClear also drops the
// waiting lines.
void StopVoice() {
    SoundStop(kVoiceChannel);
    g_voiceLooping = 0;
}

// g_voiceNext stays where it is, which is harmless because Queue fills from that position.
void VoiceClear() {
    StopVoice();
    for (VoiceEntry& entry : g_voices) entry.state = 0;
}

// The live array in storage order; play order starts at VoiceQueueNext, which can be 10.
const VoiceEntry* VoiceQueueEntries() {
    return g_voices;
}
int32_t VoiceQueueNext() {
    return g_voiceNext;
}
int32_t VoiceStarted() {
    return g_voiceStarted;
}
int32_t VoiceLooping() {
    return g_voiceLooping;
}

void VoiceQueueReset() {
    for (VoiceEntry& entry : g_voices) entry = VoiceEntry{};
    g_voiceNext = 0;
    g_voiceStarted = 0;
    g_voiceLooping = 0;
}
