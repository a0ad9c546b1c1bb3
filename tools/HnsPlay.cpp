// `hns play FILE`: a cut-scene in a window, through the game's own player and modules.
#include "tools/HnsPlay.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/PathResolver.h"
#include "media/SdlBackend.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "program/Game.h"
#include "sound/MySound.h"
#include "video/HnmPlay.h"

namespace fs = std::filesystem;

namespace {

// Returns 1 so that a caller can report and leave in one statement; a wrong argument count exits
// with 2 instead.
int Fail(const std::string& text) {
    std::fprintf(stderr, "vorlanque-tools hns: %s\n", text.c_str());
    return 1;
}

}  // namespace

int32_t HnsModulesStart() {
    // This replaces the snapshot pointer without freeing it, so HnsModulesStop must come between
    // two starts.
    g_game = GameState{};
    using Step = int32_t (*)();
    static const Step kSteps[] = {GameInitGlobals, ErrorInit, KeybInit,  WindInit,
                                  Screen_Init,     FileInit,  TimerInit, SoundInit};
    for (Step step : kSteps) {
        if (const int32_t status = step(); status != 0) return status;
    }
    return 0;
}

void HnsModulesStop() {
    // The modules stop in the reverse of their order in kSteps.
    SoundShutdown();
    TimerShutdown();
    FileShutdown();
    Screen_Shutdown();
    WindShutdown();
    KeybShutdown();
    ErrorShutdown();
    MemFree(g_game.snapshot);
    g_game.snapshot = nullptr;
}

int HnsPlayCommand(const ToolArgs& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "vorlanque-tools hns: play takes FILE\n");
        return 2;
    }
    const fs::path path(args[0]);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Fail(args[0] + ": no such file");

    vl::media::SdlBackend sdl;
    std::string error;
    if (!sdl.Start(error)) return Fail("no display: " + error);
    // sdl is local to this function, so the backend that was current, or null, is remembered and
    // put back before sdl goes away.
    vl::media::Backend* previous =
        vl::media::HasCurrentBackend() ? &vl::media::CurrentBackend() : nullptr;
    vl::media::SetCurrentBackend(&sdl);
    vl::media::Paths().UnmapAll();
    // The player takes a game path, so the file's folder becomes drive z: films/a.hns is opened as
    // z:\a.hns. The path is made absolute first because a bare file name has an empty parent.
    vl::media::Paths().MapDrive('z', fs::absolute(path).parent_path().string());

    int result = 0;
    if (HnsModulesStart() != 0) {
        // The record is read here, before HnsModulesStop runs ErrorShutdown.
        const ErrorRecord& record = ErrorGet();
        result = Fail(std::string("cannot start: ") +
                      (record.diagnose ? record.diagnose : "start-up failure"));
    }
    if (result == 0) {
        const std::string gamePath = "z:\\" + path.filename().string();
        const int32_t escaped = HnmPlay(gamePath.c_str());
        std::printf("%s\n", escaped ? "stopped with Escape" : "played to its end");
    }
    // Runs after a failed start too, and while sdl is still the current backend.
    HnsModulesStop();
    vl::media::SetCurrentBackend(previous);
    return result;
}
