#include "media/Keyboard.h"

#include "media/Backend.h"

namespace vl::media {

int32_t Keyboard::Init(void*, void*) {
    // The backend's key states are always available; nothing here can fail.
    acquired_ = true;
    return 0;
}

void Keyboard::Close() {
    acquired_ = false;
}

bool Keyboard::ReadStates(uint8_t states[256]) {
    if (!acquired_) return false;
    Backend& backend = CurrentBackend();
    // In the background the device gives no keys (a quiet miss, not a box per frame).
    if (!backend.IsForeground()) return false;
    backend.GetKeyStates(states);
    return true;
}

int32_t Keyboard::GetKeyState(int32_t scanCode) {
    if (scanCode < 0 || scanCode > 255) return 0;
    uint8_t states[256] = {};
    if (!ReadStates(states)) return 0;
    // A tap the loop's looks fell between counts once, as if the key were still down.
    const bool tapped = CurrentBackend().TakeKeyTap(scanCode);
    return (states[scanCode] & 0x80) || tapped ? 1 : 0;
}

int32_t Keyboard::GetAllKeyState() {
    uint8_t states[256] = {};
    if (!ReadStates(states)) return 0;
    bool any = false;
    for (int code = 0; code < 256; ++code) {
        any = CurrentBackend().TakeKeyTap(code) || any;
        any = any || (states[code] & 0x80) != 0;
    }
    return any ? 1 : 0;
}

}  // namespace vl::media
