#include "base/MyWind.h"

#include <cerrno>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/ScanCodes.h"
#include "media/Entry.h"

namespace {

vl::media::WindowHelper* g_helper = nullptr;

}  // namespace

void* WindCreate(void* /*instance*/) {
    return vl::media::CreateGameWindow("Les Vorlanque, le jeu");
}

int32_t WindInit() {
    // The procedure is in place before the window exists, so no event is handled without it.
    vl::media::SetWindowProcedure(WindProc);
    errno = 0;
    g_game.window = WindCreate(g_game.instance);
    if (!g_game.window) {
        ErrorReport(errno, "Window init Failure.", nullptr, "MyWind", __LINE__);
        return 1;
    }
    return ErrorCreate(g_helper, "Window Failure.", "MyWind", __LINE__);
}

int32_t WindShutdown() {
    delete g_helper;
    g_helper = nullptr;
    return 0;
}

vl::media::WindowHelper* WindGetHelper() {
    return g_helper;
}

namespace {

// What a close does before the process ends (the program's settings save), handed over at
// start-up.
void (*g_closeHook)() = nullptr;

// A termination signal is a close request, seen by the next pump of any loop.
void PollQuitSignal() {
    if (!vl::media::QuitSignalled()) return;
    vl::media::BackendEvent close;
    close.type = vl::media::BackendEvent::Type::CloseRequested;
    WindProc(close);
}

}  // namespace

void WindProc(const vl::media::BackendEvent& event) {
    using Type = vl::media::BackendEvent::Type;
    g_game.typedChar = 0;
    switch (event.type) {
        case Type::CloseRequested:
            // The window's close button, or SIGTERM or SIGINT: the settings are kept as at a
            // normal end, then the process ends at once with 0.
            if (g_closeHook) g_closeHook();
            vl::media::ExitProcess(0);
        case Type::Minimised:
            g_game.appActive = 0;
            break;
        case Type::Restored:
            g_game.appActive = 1;
            break;
        case Type::FocusGained:
        case Type::FocusLost: {
            // Activation itself does not matter, only whether the window is minimised.
            bool minimised = g_helper && g_game.window && g_helper->IsMinimised(g_game.window);
            g_game.appActive = minimised ? 0 : 1;
            break;
        }
        case Type::TextInput:
            g_game.typedChar = event.character;
            break;
        case Type::KeyDown:
            if (event.scanCode == SCAN_ESCAPE) g_game.aviPlaying = 0;
            break;
        case Type::KeyUp:
            break;
    }
}

void WindSetCloseHook(void (*beforeExit)()) {
    g_closeHook = beforeExit;
}

void WindPumpOne() {
    PollQuitSignal();
    if (g_helper) g_helper->PumpOne(g_game.window);
}

void WindPumpMessages() {
    PollQuitSignal();
    if (!g_helper || !g_game.window) return;
    while (g_helper->PumpOne(g_game.window)) {
    }
}
