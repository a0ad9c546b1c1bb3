// The game window seen through the backend: creation, foreground and minimised tests, the
// message pump that hands backend events to the window procedure the game registers.
#pragma once

#include <cstdint>
#include <functional>

#include "media/Backend.h"

namespace vl::media {

// The window procedure: the game's MyWind registers it; PumpOne calls it for each event.
using WindowProcedure = std::function<void(const BackendEvent&)>;
void SetWindowProcedure(WindowProcedure procedure);
// Without a registered procedure, a close request ends the process with code 0.
bool HasWindowProcedure();

// Creates the game window (title "Les Vorlanque, le jeu" by default) through the backend and
// returns an opaque non-null handle, or null when the backend cannot make one.
void* CreateGameWindow(const char* title = "Les Vorlanque, le jeu");
// The host screen's size in pixels.
void GetScreenSize(int32_t* width, int32_t* height);

class WindowHelper {
  public:
    // True when the game window has the input focus.
    bool IsForeground(void* window);
    // Removes one pending event and hands it to the window procedure; 0 when none was pending.
    int32_t PumpOne(void* window);
    // While the window is minimised: sleep 2 ms and pump one event.
    void WaitWhileMinimised(void* window);
    bool IsMinimised(void* window);
};

}  // namespace vl::media
