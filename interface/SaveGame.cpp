#include "interface/SaveGame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/MyError.h"
#include "interface/Inventory.h"
#include "interface/Object.h"
#include "media/PathResolver.h"
#include "panorama/MyWarp.h"
#include "scene/Music.h"
#include "scene/SceneEngine.h"
#include "sound/MySound.h"
#include "state/GameVars.h"
#include "state/SaveIo.h"

namespace {

constexpr int32_t kHeaderSize = 32;
constexpr int32_t kNameSize = 20;

// The save is first written beside its target under a name the listing of "Games" skips
// (it begins with a dot), then renamed over the old save once it is complete.
std::string TempPathFor(const char* path) {
    std::string p(path);
    size_t cut = p.find_last_of("\\/");
    size_t base = cut == std::string::npos ? 0 : cut + 1;
    return p.substr(0, base) + "." + p.substr(base) + ".tmp";
}

void RemoveGameFile(const std::string& gamePath) {
    if (auto host = vl::media::Paths().Resolve(gamePath)) std::remove(host->c_str());
}

// An installation folder made on first use has no "Games" folder yet; the first save makes it.
// A save cut short (the power gone while writing) leaves its hidden temporary file behind: the
// next save removes every one of them, since no other save is being written then.
void PrepareSaveFolder(const char* path) {
    if (std::strncmp(path, "Games\\", 6) != 0) return;
    std::error_code ec;
    if (auto games = vl::media::Paths().Resolve("Games");
        games && vl::media::Paths().Exists("Games")) {
        for (const auto& entry : std::filesystem::directory_iterator(*games, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 5 && name[0] == '.' &&
                name.compare(name.size() - 4, 4, ".tmp") == 0) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
        return;
    }
    const std::string& install = vl::media::Paths().InstallFolder();
    if (install.empty()) return;
    std::filesystem::create_directory(std::filesystem::path(install) / "Games", ec);
}

// The header's scene name and view angles from where the player stands now.
void PutCurrentPlace(uint8_t* header) {
    char name[256] = {};
    SceneGetName(name);
    std::memcpy(header + 4, name, std::min<size_t>(std::strlen(name), kNameSize - 1));
    uint32_t bits = 0;
    std::memcpy(&bits, &WRP_Alpha, 4);
    SavePutWord(header + 24, bits);
    std::memcpy(&bits, &WRP_Beta, 4);
    SavePutWord(header + 28, bits);
}

int32_t WriteAll(const char* path) {
    uint8_t header[kHeaderSize] = {};
    SavePutWord(header, kSaveMagic);
    PutCurrentPlace(header);

    FileHandle file = -1;
    if (FileOpen(path, 2, &file) != 0) return 1;
    uint32_t written = 0;
    if (FileWrite(file, header, kHeaderSize, &written) != 0 || written != kHeaderSize) {
        FileClose(file);
        return 1;
    }
    if (VarWrite(file) != 0 || ObjectSave(file) != 0 || InventorySave(file) != 0) return 1;
    return FileClose(file) == 0 ? 0 : 1;
}

}  // namespace

void StartLevel(int32_t level) {
    VarReset();
    ObjectReset();
    InventoryClear();
    VarSet(0, level);
}

int32_t GameSave(const char* path) {
    if (path == nullptr || path[0] == '\0') return 1;
    PrepareSaveFolder(path);
    std::string temp = TempPathFor(path);
    if (WriteAll(temp.c_str()) != 0) {
        RemoveGameFile(temp);
        return 1;
    }
    auto from = vl::media::Paths().Resolve(temp);
    auto to = vl::media::Paths().ResolveForWrite(path);
    if (!from || !to || std::rename(from->c_str(), to->c_str()) != 0) {
        RemoveGameFile(temp);
        return 1;
    }
    return 0;
}

int32_t GameLoad(const char* path) {
    if (path == nullptr || FileExist(path) != 0) return 1;
    FileHandle file = -1;
    if (FileOpen(path, 1, &file) != 0) return 1;
    FileSaveReader source(file);
    return GameLoadFrom(source);
}

int32_t GameLoadBytes(const uint8_t* data, uint32_t size) {
    MemorySaveReader source(data, size);
    return GameLoadFrom(source);
}

int32_t GameLoadFrom(SaveReader& source) {
    uint8_t header[kHeaderSize] = {};
    uint32_t got = 0;
    if (source.Read(header, 4, &got) != 0) {
        source.Close();
        return 1;
    }
    if (got < 4 || SaveGetWord(header) != kSaveMagic) {
        source.Close();
        ErrorMessage("Sauvegarde incompatible avec le jeu.");
        return 1;
    }
    // Fields a short file does not reach keep their values: the current scene and angles.
    PutCurrentPlace(header);
    uint8_t rest[kHeaderSize - 4];
    if (source.Read(rest, sizeof rest, &got) != 0) {
        source.Close();
        return 1;
    }
    std::memcpy(header + 4, rest, got < sizeof rest ? got : sizeof rest);
    if (VarRead(source) != 0 || ObjectLoad(source) != 0 || InventoryLoad(source) != 0) return 1;
    if (source.Close() != 0) return 1;
    // The hand is not saved: it keeps an object only when the loaded state still says held.
    int32_t held = ObjectGetHeld();
    if (held != kObjectNone && ObjectGetState(held) != OBJECT_HELD) ObjectSetHeld(kObjectNone);

    uint32_t bits = SaveGetWord(header + 24);
    std::memcpy(&WRP_Alpha, &bits, 4);
    bits = SaveGetWord(header + 28);
    std::memcpy(&WRP_Beta, &bits, 4);
    char name[kNameSize];
    std::memcpy(name, header + 4, kNameSize);
    name[kNameSize - 1] = '\0';
    if (SceneProc proc = SceneFind(name)) {
        SoundStop(2);
        MusicForget();
        SceneGoto(proc);
    }
    return 0;
}
