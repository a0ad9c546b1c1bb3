#include "media/WindowHelper.h"

#include "media/Entry.h"

namespace vl::media {

namespace {
// Built on first use, whatever the order of static initialisation.
WindowProcedure& Procedure() {
    static WindowProcedure procedure;
    return procedure;
}
// The window handle is opaque to the game; its address only has to be non-null and stable.
int g_windowToken = 0;
}  // namespace

void SetWindowProcedure(WindowProcedure procedure) {
    Procedure() = std::move(procedure);
}

bool HasWindowProcedure() {
    return static_cast<bool>(Procedure());
}

void* CreateGameWindow(const char* title) {
    if (!CurrentBackend().CreateMainWindow(title ? title : "")) return nullptr;
    return &g_windowToken;
}

void GetScreenSize(int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    CurrentBackend().ScreenSize(w, h);
    if (width) *width = w;
    if (height) *height = h;
}

bool WindowHelper::IsForeground(void*) {
    return CurrentBackend().IsForeground();
}

bool WindowHelper::IsMinimised(void*) {
    return CurrentBackend().IsMinimised();
}

int32_t WindowHelper::PumpOne(void*) {
    BackendEvent event;
    if (!CurrentBackend().PollEvent(event)) return 0;
    if (WindowProcedure& procedure = Procedure()) {
        procedure(event);
    } else if (event.type == BackendEvent::Type::CloseRequested) {
        ExitProcess(0);
    }
    return 1;
}

void WindowHelper::WaitWhileMinimised(void* window) {
    Backend& backend = CurrentBackend();
    while (backend.IsMinimised()) {
        backend.SleepMicroseconds(2000);
        PumpOne(window);
    }
}

}  // namespace vl::media
