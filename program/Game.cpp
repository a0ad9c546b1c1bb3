#include "program/Game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "interface/Interf.h"
#include "interface/Inventory.h"
#include "interface/MyFont.h"
#include "interface/Object.h"
#include "levels/Levels.h"
#include "levels/ZoneTables.h"
#include "media/Backend.h"
#include "media/Entry.h"
#include "media/Log.h"
#include "media/MessageReporter.h"
#include "panorama/MyWarp.h"
#include "platform/MyAVI.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "platform/MyTimer.h"
#include "puzzles/Puzzle6.h"
#include "puzzles/Puzzles.h"
#include "scene/HotspotOverlay.h"
#include "scene/PuzzleDispatch.h"
#include "scene/SceneEngine.h"
#include "scene/SceneMedia.h"
#include "scene/ZoneEditor.h"
#include "scene/ZoneFile.h"
#include "sound/MySound.h"
#include "sprites/ResourceSprite.h"
#include "state/Disc.h"
#include "state/GameVars.h"

GameState g_game;

namespace {

constexpr uint32_t kFrameBytes = 640 * 480 * 2;
constexpr uint64_t kInactiveSleepMicros = 2000;

int32_t StepSystemCursorHide() {
    SystemCursorHide();
    return 0;
}

int32_t StepLoadConfig() {
    GameLoadConfig();
    return 0;
}

void ToggleInterface() {
    if (g_game.interfaceOpen) {
        InterfaceClose();
    } else {
        InterfaceOpen();
    }
    g_game.interfaceOpen = g_game.interfaceOpen ? 0 : 1;
    // The panel's own open and close take the right button too; a held button toggles once.
    g_game.rightClickTaken = 1;
}

// The window's close request ends the process at once: the settings are kept, and the zone
// editor tells of changes left unsaved.
void KeepSettingsOnClose() {
    GameSaveConfig();
    ZoneEditorStop();
}

// Draws the frame's background, cursor and panel for the render mode, then flips.
int32_t DrawFrame() {
    uint16_t* surface = nullptr;
    int32_t status = Screen_GetBackSurface(&surface);
    if (status != 0) return status;
    // A minimised window locks without pixels: nothing to draw into.
    if (surface) {
        if (g_game.renderMode == RENDER_WARP) {
            if (g_game.interfaceOpen) {
                if (g_game.snapshot) Screen_CopyIn(g_game.snapshot, surface, 480, 1280);
            } else {
                int32_t panX = 0, panY = 0;
                if (ZoneEditorPanPoint(&panX, &panY)) {
                    WarpPanAt(panX, panY);
                } else {
                    WarpPan();
                }
                WarpDraw(surface);
            }
        } else {
            TgaDraw(surface);
        }
        if (!g_game.interfaceOpen) MouseDraw(surface);
    }
    status = Screen_ReleaseBackSurface();
    if (status != 0) return status;
    if (g_game.interfaceOpen) {
        InterfaceClick();
        status = InterfaceDraw(1);
        if (status != 0) return status;
    }
    HotspotsFrame();
    ZoneEditorArmOverlay();
    return Screen_Flip();
}

// The error record on stderr, for a failed start that no module has told about.
void TellStartupFailure() {
    const ErrorRecord& record = ErrorGet();
    VL_LOG_ERROR("the game did not start: %s%s%s (%s, line %d, code %d)",
                 record.diagnose ? record.diagnose : "no diagnosis", record.extraInfo ? " " : "",
                 record.extraInfo ? record.extraInfo : "", record.file ? record.file : "(NULL)",
                 record.line, record.code);
}

}  // namespace

void HandFloorsTheirHooks() {
    ErrorSetShutdownChain(GameShutdown);
    WindSetCloseHook(KeepSettingsOnClose);
    MouseSetCursorHooks(
        {ResourceSpriteLoadRequired, ResourceSpriteDraw, CursorSetDefault, CursorChooseFree});
    TgaSetPictureBuffer(WarpGetPicture);
    ResourceSpriteSetDataRoot(DataRoot);
    PuzzleSetModules(PuzzleModuleTable(), PuzzleFightSecondModules());
    SceneSetChainStart(&Script_Start);
    DiscSetCaptureQuery(SceneIsCapturing);
    ObjectSetStore(InventoryAdd);
    SceneSetHeldSprite(ObjectGetHeldSprite);
    ZoneOverridesSetLookup(levels::ZoneSceneInfoOf);
}

int32_t GameInitGlobals() {
    HandFloorsTheirHooks();
    // Each run tells each content failure once.
    vl::media::LogOnceReset();
    void* instance = g_game.instance;
    // A start without a shut-down in between (tests) hands the old block back first.
    MemFree(g_game.snapshot);
    g_game = GameState{};
    g_game.instance = instance;
    DiscReset();
    // The player's own zone rectangles, from the installation folder (the current folder).
    ZoneOverridesLoad(kZoneFileName);
    ZoneEditorStart(vl::media::RunOptions().editZones);
    g_game.snapshot = static_cast<uint16_t*>(MemAlloc(kFrameBytes));
    return g_game.snapshot ? 0 : 3;
}

int32_t GameStartup() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The four locks keep their keys and lights for the whole program run, not in the save.
    puzzles::Puzzle6ResetPanel();

    using Step = int32_t (*)();
    // Steps 1 to 6 run without a display; from step 7 on each is followed by Screen_Clear.
    static const Step kSteps[] = {
        GameInitGlobals,               // 1
        ErrorInit,                     // 2
        StepSystemCursorHide,          // 3
        MemInit,                       // 4
        KeybInit,                      // 5
        WindInit,                      // 6
        Screen_Init,                   // 7
        WarpInit,                      // 8
        FileInit,                      // 9
        [] { return SelectDisc(1); },  // 10
        AviInit,                       // 11
        TimerInit,                     // 12
        TgaInit,                       // 13
        ResourceSpriteStart,           // 14: sprite clip window reset
        ZoneStart,                     // 15
        FontStart,                     // 16
        SoundInit,                     // 17
        GameVarsStart,                 // 18
        MouseInit,                     // 19
        SceneStart,                    // 20
        ZoneStart,                     // 21
        ObjectInit,                    // 22
        InterfaceInit,                 // 23
        StepLoadConfig,                // 24
        StepSystemCursorHide,          // 25
    };
    int32_t number = 1;
    for (Step step : kSteps) {
        int32_t status = step();
        if (status != 0) return status;
        if (number >= 7) {
            status = Screen_Clear();
            if (status != 0) return status;
        }
        ++number;
    }
    return 0;
}

void GameShutdown() {
    GameSaveConfig();
    ZoneEditorStop();
    InterfaceShutdown();
    ObjectShutdown();
    ZoneStop();
    SceneStop();
    MouseShutdown();
    WarpShutdown();
    Screen_Shutdown();
    GameVarsStop();
    SoundShutdown();
    FontShutdown();
    FileShutdown();
    ResourceSpriteStop();
    TgaShutdown();
    TimerShutdown();
    WindShutdown();
    AviShutdown();
    KeybShutdown();
    MemShutdown();
    ErrorShutdown();
    SystemCursorShow();
    // The core's own block goes last, so that every module's state is gone after the chain.
    MemFree(g_game.snapshot);
    g_game.snapshot = nullptr;
}

int32_t GamePoll() {
    WindPumpMessages();
    if (!g_game.rightClickTaken && KeybIsDown(SCAN_SPACE)) {
        // The toggle happens on release, so a held Space toggles once.
        // The wait shows the frame already on screen again: the flip copies the finished
        // back surface, so nothing changes on screen, and the wait keeps the frame pace
        // instead of spinning.
        while (KeybIsDown(SCAN_SPACE)) {
            WindPumpMessages();
            Screen_Flip();
        }
        ToggleInterface();
    } else if (!g_game.rightClickTaken && g_game.rightDown) {
        ToggleInterface();
    } else if (g_game.interfaceOpen && KeybIsDown(SCAN_ESCAPE)) {
        InterfaceClose();
        g_game.interfaceOpen = 0;
    }
    return 1;
}

int32_t GameFrame() {
    GamePoll();
    if (!g_game.appActive) {
        // Nothing to do while minimised; give the processor back between polls.
        vl::media::CurrentBackend().SleepMicroseconds(kInactiveSleepMicros);
        return 0;
    }
    MouseUpdate();
    // While the zone editor holds the pointer the game picks no zone and takes no click.
    const bool editing = !g_game.interfaceOpen && ZoneEditorFrame();
    if (!g_game.interfaceOpen && !editing) CursorChooseFree();
    VoicePump();
    if (!g_game.interfaceOpen) {
        if (!editing) ZonePick();
        SceneTick();
    }
    if (g_game.renderMode == RENDER_NONE) {
        if (!g_game.interfaceOpen) return 0;
        // The panel was opened in the frame of a scene change: the scene waits for the panel
        // to close before it loads its picture, so the panel goes on over the frame on screen
        // instead of freezing until Space, the right button or Escape closes it.
        InterfaceClick();
        int32_t status = InterfaceDraw(1);
        if (status != 0) return status;
        return Screen_Flip();
    }
    return DrawFrame();
}

int32_t GameRun() {
    do {
        int32_t status = GameFrame();
        if (status != 0) return status;
    } while (!g_game.quit);
    GameEndSequence();
    return 0;
}

int GameMain() {
    // The instance handle of the original has no counterpart; any non-null token will do.
    g_game.instance = &g_game;
    // Until the fonts are in, a box reports the failure that stops the start: its Cancel ends
    // the program as a failure too.
    vl::media::SetCancelExitCode(1);
    const unsigned toldBefore = vl::media::LogErrorLines();
    if (GameStartup() != 0) {
        // The game shows nothing: the failure stays in the error record. Only the player's own
        // Escape at the first disc prompt is a normal end; every other failed start is one.
        const bool gaveUp = DiscPromptEscaped();
        if (!gaveUp && vl::media::LogErrorLines() == toldBefore) TellStartupFailure();
        GameShutdown();
        vl::media::SetCancelExitCode(0);
        return gaveUp ? 0 : 1;
    }
    if (FontInit() != 0) {
        ErrorShowFatal();
        FatalExit();
    }
    vl::media::SetCancelExitCode(0);
    const int32_t solo = vl::media::RunOptions().puzzle;
    if (solo != 0) {
        // One puzzle alone, as the mini-game menu starts it; the dispatcher logs its result.
        VL_LOG_INFO("puzzle %d started alone", solo);
        RunPuzzle(solo);
        GameShutdown();
        return 0;
    }
    const std::string& start = vl::media::RunOptions().start;
    if (!start.empty()) {
        if (!LevelStartAt(start.c_str())) {
            std::fprintf(stderr, "vorlanque: --start %s: no scene procedure of that name\n",
                         start.c_str());
            GameShutdown();
            return 2;
        }
        VL_LOG_INFO("started at %s", start.c_str());
    }
    if (GameRun() != 0) {
        ErrorShowFatal();
        FatalExit();
    }
    GameShutdown();
    return 0;
}
