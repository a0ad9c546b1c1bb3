// Key states by PC set-1 scan code (extended keys have 0x80 added), polled fresh at each call.
#pragma once

#include <cstdint>

namespace vl::media {

// Library codes of the keyboard start.
constexpr int32_t KEYB_ERR_CREATE_SYSTEM = 2048;
constexpr int32_t KEYB_ERR_CREATE_DEVICE = 2049;
constexpr int32_t KEYB_ERR_DATA_FORMAT = 2050;
constexpr int32_t KEYB_ERR_COOPERATIVE = 2051;
constexpr int32_t KEYB_ERR_ACQUIRE = 2052;

class Keyboard {
  public:
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Needs a current backend; the window may still be null (the keyboard starts first).
    int32_t Init(void* instance, void* window);
    void Close();
    // 1 when the key's state byte has bit 7 set, else 0.
    int32_t GetKeyState(int32_t scanCode);
    // 1 when any key is down.
    int32_t GetAllKeyState();

  private:
    // The backend's states while acquired and in the foreground; false (states untouched) else.
    bool ReadStates(uint8_t states[256]);

    bool acquired_ = false;
};

}  // namespace vl::media
