/*
 * Drives the display through a fixed cycle: Screen_GetBackSurface locks, the caller draws,
 * Screen_ReleaseBackSurface unlocks and Screen_Flip presents. The lock also publishes the
 * surface's row stride in g_game.screenPitch, which Screen_CopyIn and Screen_CopyOut step by, so
 * those belong between lock and release. Screen_Init must come first, with g_game.window set;
 * without a device, locking, releasing and flipping return 2.
 */
#include "platform/MyScreen.h"

#include <cstring>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/DisplayDevice.h"

namespace {

// The visible bytes of a row, 640 pixels of 2 bytes; the stride from row to row can be larger.
constexpr int32_t kRowBytes = 1280;
constexpr int32_t kRows = 480;
constexpr const char* kSource = "MyScreen";

struct ScreenState {
    vl::media::DisplayDevice* device = nullptr;
    bool displayOpen = false;
    bool backLocked = false;
};
ScreenState g_screen;

// A display failure: 2, with the screen's diagnosis recorded.
int32_t Refuse(int32_t code, int32_t line) {
    // The caller passes its own __LINE__, so the record points at the failed call rather than at
    // this helper.
    ErrorReport(code, "Screen Failure.", nullptr, kSource, line);
    return 2;
}

// Rows of bytesPerRow bytes, each pointer stepping by its own stride.
void CopyRows(const void* source, void* destination, int32_t rows, int32_t bytesPerRow,
              int32_t sourceStep, int32_t destinationStep) {
    if (!source || !destination) return;
    auto* src = static_cast<const uint8_t*>(source);
    auto* dst = static_cast<uint8_t*>(destination);
    for (int32_t y = 0; y < rows; ++y) {
        // Nothing is clipped: both buffers must have room for all the rows, and they must not
        // overlap, as memcpy requires.
        std::memcpy(dst, src, static_cast<size_t>(bytesPerRow));
        src += sourceStep;
        dst += destinationStep;
    }
}

int32_t ClearOnce() {
    uint16_t* pixels = nullptr;
    int32_t status = Screen_GetBackSurface(&pixels);
    if (status != 0) return status;
    if (pixels) {
        auto* row = reinterpret_cast<uint8_t*>(pixels);
        // Steps by the pitch but clears only the visible bytes. With a pitch of 1536, row 2 starts
        // at byte 3072 and the 256 bytes after each row are left alone.
        for (int32_t y = 0; y < kRows; ++y, row += g_game.screenPitch) {
            std::memset(row, 0, kRowBytes);
        }
    }
    status = Screen_ReleaseBackSurface();
    if (status != 0) return status;
    return Screen_Flip();
}

}  // namespace

int32_t Screen_Init() {
    if (int32_t status = ErrorCreate(g_screen.device, "Screen init Failure.", kSource, __LINE__)) {
        return status;
    }
    if (g_screen.device->EnumVideoCards(g_game.window) == 0) {
        ErrorReport(0, "Screen init Failure.", nullptr, kSource, __LINE__);
        return 2;
    }
    // Set before the mode is tried, so after a failed InitFullScreen it is Initialised that tells
    // Screen_Shutdown whether there is a display to close.
    g_screen.displayOpen = true;
    int32_t pixelFormat = 0;
    int32_t code = g_screen.device->InitFullScreen(0, 640, 480, 16, 1, &pixelFormat);
    if (code != 0) {
        ErrorReport(code, "Screen init Failure.", nullptr, kSource, __LINE__);
        return 2;
    }
    g_game.pixelBits = pixelFormat;
    // A starting value; each lock that yields an address replaces it with the surface's real
    // pitch.
    g_game.screenPitch = kRowBytes;
    return Screen_Clear();
}

int32_t Screen_Shutdown() {
    // After a failure the screen is left as it is, so nothing hides what went wrong.
    if (g_screen.device && g_screen.displayOpen && ErrorGet().file == nullptr) Screen_Clear();
    if (!g_screen.device) return 0;
    // A lock still held has to be given up while the display and the device exist.
    if (g_screen.backLocked) Screen_ReleaseBackSurface();
    if (g_screen.displayOpen) {
        if (g_screen.device->Initialised()) g_screen.device->CloseDisplay();
        g_screen.displayOpen = false;
    }
    delete g_screen.device;
    g_screen = ScreenState{};
    return 0;
}

vl::media::DisplayDevice* Screen_GetDevice() {
    return g_screen.device;
}

int32_t Screen_GetBackSurface(uint16_t** pixels) {
    if (pixels) *pixels = nullptr;
    if (!g_screen.device) return Refuse(0, __LINE__);
    void* address = nullptr;
    int32_t pitch = 0;
    int32_t code = g_screen.device->LockSurface(vl::media::SURFACE_BACK1, &address, &pitch);
    if (code != 0) return Refuse(code, __LINE__);
    if (address) g_game.screenPitch = pitch;
    // Set even when the address is null, because the lock itself succeeded and still has to be
    // released.
    g_screen.backLocked = true;
    if (pixels) *pixels = static_cast<uint16_t*>(address);
    return 0;
}

int32_t Screen_ReleaseBackSurface() {
    if (!g_screen.device) return Refuse(0, __LINE__);
    int32_t code = g_screen.device->UnLockSurface(vl::media::SURFACE_BACK1);
    if (code != 0) return Refuse(code, __LINE__);
    g_screen.backLocked = false;
    return 0;
}

int32_t Screen_Flip() {
    if (!g_screen.device) return Refuse(0, __LINE__);
    int32_t code = g_screen.device->Flip(0);
    if (code != 0) return Refuse(code, __LINE__);
    return 0;
}

int32_t Screen_FlipToGDI() {
    if (!g_screen.device) return Refuse(0, __LINE__);
    int32_t code = g_screen.device->FliptoGDISurface();
    if (code != 0) return Refuse(code, __LINE__);
    return 0;
}

int32_t Screen_Clear() {
    // One full lock, clear, release and flip for each page; a failure in the first ends the call
    // with the second not done.
    int32_t status = ClearOnce();
    if (status != 0) return status;
    return ClearOnce();
}

void Screen_CopyIn(const void* source, void* destination, int32_t rows, int32_t bytesPerRow) {
    CopyRows(source, destination, rows, bytesPerRow, bytesPerRow, g_game.screenPitch);
}

void Screen_CopyOut(const void* source, void* destination, int32_t rows, int32_t bytesPerRow) {
    CopyRows(source, destination, rows, bytesPerRow, g_game.screenPitch, bytesPerRow);
}

bool Screen_BackLocked() {
    return g_screen.backLocked;
}
