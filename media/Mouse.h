// Relative pointer motion in game pixels and the two buttons; the platform cursor.
#pragma once

#include <cstdint>

namespace vl::media {

// Library codes of the mouse start (there is no 2058).
constexpr int32_t MOUSE_ERR_CREATE_SYSTEM = 2054;
constexpr int32_t MOUSE_ERR_CREATE_DEVICE = 2055;
constexpr int32_t MOUSE_ERR_DATA_FORMAT = 2056;
constexpr int32_t MOUSE_ERR_COOPERATIVE = 2057;
constexpr int32_t MOUSE_ERR_ACQUIRE = 2059;

class Mouse {
  public:
    Mouse() = default;
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    int32_t Init(void* instance, void* window);
    void Close();
    // Motion since the previous read (one unit = one game pixel); buttons: bit 0 first,
    // bit 1 second. No device, or the window in the background: 0, 0 and no buttons.
    void GetMouseState(int32_t* dx, int32_t* dy, uint32_t* buttons);
    // The system pointer's place over the picture in game pixels, when the game's pointer
    // follows it (false for relative motion, without a device, or in the background).
    bool GetPointerPosition(int32_t* x, int32_t* y);

  private:
    bool acquired_ = false;
};

// The platform cursor, counted like the system's: shown while the count is >= 0 (start 0).
// One show (true) or hide (false) call; returns the new count.
int32_t ShowSystemCursor(bool show);
int32_t SystemCursorCount();
// Puts the platform cursor at a screen position. The pointer is read as relative motion, so
// this only keeps the host cursor still; the game's own pointer is not moved.
void SetCursorPosition(int32_t x, int32_t y);

}  // namespace vl::media
