/*
 * Passes the backend's pointer motion, buttons and position to the game while the device is
 * acquired and the window is in the foreground. The cursor functions are independent of that state
 * and share one process-wide show/hide count.
 */
#include "media/Mouse.h"

#include <atomic>

#include "media/Backend.h"

namespace vl::media {

namespace {
std::atomic<int32_t> g_cursorCount{0};
}

int32_t Mouse::Init(void*, void*) {
    acquired_ = true;
    // Discard the motion gathered before the device existed.
    int dx = 0, dy = 0;
    uint32_t buttons = 0;
    CurrentBackend().GetMouseMotion(dx, dy, buttons);
    return 0;
}

void Mouse::Close() {
    acquired_ = false;
}

void Mouse::GetMouseState(int32_t* dx, int32_t* dy, uint32_t* buttons) {
    int mx = 0, my = 0;
    uint32_t held = 0;
    if (acquired_) {
        Backend& backend = CurrentBackend();
        backend.GetMouseMotion(mx, my, held);
        // The motion was already read above, so what gathers in the background is dropped instead
        // of arriving as one jump later.
        if (!backend.IsForeground()) mx = my = 0, held = 0;
    }
    if (dx) *dx = mx;
    if (dy) *dy = my;
    if (buttons) *buttons = held & 3u;
}

bool Mouse::GetPointerPosition(int32_t* x, int32_t* y) {
    if (!acquired_) return false;
    Backend& backend = CurrentBackend();
    int px = 0, py = 0;
    if (!backend.IsForeground() || !backend.GetPointerPosition(px, py)) return false;
    if (x) *x = px;
    if (y) *y = py;
    return true;
}

int32_t ShowSystemCursor(bool show) {
    // Two hides from 0 give -2, so one show gives -1 and the cursor stays hidden until a second.
    int32_t count = show ? ++g_cursorCount : --g_cursorCount;
    CurrentBackend().ShowSystemCursor(count >= 0);
    return count;
}

int32_t SystemCursorCount() {
    return g_cursorCount.load();
}

void SetCursorPosition(int32_t x, int32_t y) {
    CurrentBackend().WarpCursor(x, y);
}

}  // namespace vl::media
