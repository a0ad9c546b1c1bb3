// The panorama loader's TGA path over arbitrary file images: never writes past the 2048 x 768
// picture buffer, whatever the header claims.
#include <cstddef>
#include <cstdint>

#include "base/GameState.h"
#include "panorama/MyWarp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        g_game = GameState{};
        return WarpInit() == 0;
    }();
    if (!started) return 0;
    // The display layout follows the first byte's low bit, so both conversions run.
    g_game.pixelBits = size > 0 && (data[0] & 1) ? 15 : 16;
    WarpLoadTgaMemory(data, size);
    return 0;
}
