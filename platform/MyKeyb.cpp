/*
 * Owns the single keyboard device and answers key queries through it; without a device both
 * queries return 0, as if no key were down.
 */
#include "platform/MyKeyb.h"

#include <new>

#include "base/GameState.h"
#include "base/MyError.h"

namespace {
vl::media::Keyboard* g_keyboard = nullptr;
}

int32_t KeybInit() {
    if (g_keyboard) return 0;
    g_keyboard = new (std::nothrow) vl::media::Keyboard;
    // Init needs the instance and window already in g_game. A device that fails is deleted, so a
    // later KeybInit can try again.
    if (!g_keyboard || g_keyboard->Init(g_game.instance, g_game.window) != 0) {
        delete g_keyboard;
        g_keyboard = nullptr;
        ErrorReport(0, "Direct Input init Failure.", nullptr, "MyKeyb", __LINE__);
        return 2;
    }
    return 0;
}

int32_t KeybShutdown() {
    if (g_keyboard) g_keyboard->Close();
    delete g_keyboard;
    g_keyboard = nullptr;
    return 0;
}

int32_t KeybIsDown(int32_t scanCode) {
    return g_keyboard ? g_keyboard->GetKeyState(scanCode) : 0;
}

int32_t KeybAnyDown() {
    return g_keyboard ? g_keyboard->GetAllKeyState() : 0;
}

vl::media::Keyboard* KeybGetDevice() {
    return g_keyboard;
}
