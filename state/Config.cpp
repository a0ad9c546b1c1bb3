// The configuration file "vorlanque.cfg": two little-endian signed 32-bit settings.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/GameState.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "sound/MySound.h"
#include "state/Config.h"
#include "state/Disc.h"
#include "state/SaveIo.h"

namespace {

constexpr int32_t kMusicSlot = 2;
constexpr const char* kWriteProbe = "azerty.tst";

// Set once the settings of this run came from GameLoadConfig, so that a run that stopped
// before it (a failed start, Escape at the first disc prompt) leaves the file alone.
bool g_configLoaded = false;

// The folder is writable when a probe file can be created there (and removed again).
bool FolderWritable() {
    auto host = vl::media::Paths().ResolveForWrite(kWriteProbe);
    if (!host) return false;
    std::FILE* f = std::fopen(host->c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    std::remove(host->c_str());
    return true;
}

}  // namespace

void GameLoadConfig() {
    g_game.panSpeed = kConfigDefault;
    g_game.musicVolume = kConfigDefault;
    if (vl::media::Paths().Exists(kConfigFileName)) {
        FileHandle handle = vl::media::INVALID_FILE_HANDLE;
        if (FileOpen(kConfigFileName, vl::media::FILE_MODE_READ, &handle) == 0) {
            uint8_t bytes[kConfigFileSize] = {};
            uint32_t got = 0;
            if (FileRead(handle, bytes, sizeof bytes, &got) == 0) {
                ConfigParse(bytes, got, &g_game.panSpeed, &g_game.musicVolume);
            }
            FileClose(handle);
        }
    }
    g_configLoaded = true;
    SoundSetVolume(kMusicSlot, MusicVolumeLevel(g_game.musicVolume));
}

void GameSaveConfig() {
    if (!g_configLoaded) return;
    g_configLoaded = false;
    if (!FolderWritable()) return;
    FileHandle handle = vl::media::INVALID_FILE_HANDLE;
    if (FileOpen(kConfigFileName, vl::media::FILE_MODE_WRITE, &handle) != 0) return;
    uint8_t bytes[kConfigFileSize];
    ConfigEncode(g_game.panSpeed, g_game.musicVolume, bytes);
    uint32_t written = 0;
    FileWrite(handle, bytes, sizeof bytes, &written);
    FileClose(handle);
}

bool ConfigParse(const uint8_t* data, uint32_t size, int32_t* panSpeed, int32_t* musicVolume) {
    *panSpeed = kConfigDefault;
    *musicVolume = kConfigDefault;
    if (!data || size < kConfigFileSize) return false;
    // Values written by another program could be anything; the settings screen and the
    // volume curve only know 0 to 4.
    *panSpeed = std::clamp(static_cast<int32_t>(SaveGetWord(data)), 0, kConfigMax);
    *musicVolume = std::clamp(static_cast<int32_t>(SaveGetWord(data + 4)), 0, kConfigMax);
    return true;
}

void ConfigEncode(int32_t panSpeed, int32_t musicVolume, uint8_t out[8]) {
    SavePutWord(out, static_cast<uint32_t>(panSpeed));
    SavePutWord(out + 4, static_cast<uint32_t>(musicVolume));
}
