// The display library: one 640 x 480 16-bit mode with a primary surface and up to two back
// surfaces held in memory, presented through the backend. Every failure shows a box naming the
// step with the result code in words (OK returns the code, Cancel ends the process).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/MessageReporter.h"

namespace vl::media {

// Result codes: 0 is success; the display driver's standard values.
constexpr int32_t DD_OK = 0;
constexpr int32_t E_FAIL_RESULT = static_cast<int32_t>(0x80004005u);
constexpr int32_t E_NOTIMPL_RESULT = static_cast<int32_t>(0x80004001u);
constexpr int32_t E_INVALIDARG_RESULT = static_cast<int32_t>(0x80070057u);
constexpr int32_t E_OUTOFMEMORY_RESULT = static_cast<int32_t>(0x8007000Eu);
constexpr int32_t CO_E_NOTINITIALIZED_RESULT = static_cast<int32_t>(0x800401F0u);
constexpr int32_t MakeDisplayResult(int32_t code) {
    return static_cast<int32_t>(0x88760000u | static_cast<uint32_t>(code));
}
constexpr int32_t DDERR_SURFACEBUSY = MakeDisplayResult(430);
constexpr int32_t DDERR_SURFACELOST = MakeDisplayResult(450);
constexpr int32_t DDERR_WASSTILLDRAWING = MakeDisplayResult(540);
constexpr int32_t DDERR_NOTFLIPPABLE = MakeDisplayResult(582);
constexpr int32_t DDERR_WRONGMODE = MakeDisplayResult(587);
constexpr int32_t DDERR_GENERIC = E_FAIL_RESULT;

// The symbolic name of a result code, or null when the code is not in the table.
const char* DisplayResultName(int32_t code);
// Number of rows of the code table (100).
int DisplayResultCount();

// Surface identifiers.
constexpr int32_t SURFACE_PRIMARY = 1;
constexpr int32_t SURFACE_BACK1 = 2;
constexpr int32_t SURFACE_BACK2 = 3;

// The stored description of a surface.
struct SurfaceDesc {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // bytes per row
    void* pixels = nullptr;
    int32_t bitsPerPixel = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

// A surface: its pixels live in memory owned by the display device.
struct Surface {
    std::vector<uint16_t> pixels;
    SurfaceDesc desc;
    bool locked = false;
};

// What GethDC hands out: a view of the surface's pixels to draw into until ReleasehDC.
struct DeviceContext {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pixelBits = 16;
};

// The main loop's pace: Flip sleeps precisely until the next frame slot of `fps` frames a second
// (0 turns pacing off, as under the virtual clock, where presenting advances time itself).
void SetFramePacing(int fps);
int GetFramePacing();
// Pixel layouts the display offers: 0 = the backend's choice, 16 = 5-6-5 only, 15 = 5-5-5 only.
void SetPixelLayoutChoice(int pixelBits);
int GetPixelLayoutChoice();

// Drawn over what the next Flip presents, in a copy made after the game's frame is complete:
// the surfaces keep the game's own pixels. It serves that one frame; whoever wants it on the
// following frames arms it again before each flip.
using FrameOverlay = void (*)(uint16_t* pixels, int width, int height, int pitchPixels,
                              int pixelBits);
void SetNextFrameOverlay(FrameOverlay overlay);

class DisplayDevice {
  public:
    DisplayDevice();
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    // Stores the window and finds the display drivers (one: the backend); returns the count.
    int32_t EnumVideoCards(void* window);
    // *pixelFormat receives 15 (5-5-5), 16 (5-6-5), 24, 32, or 0.
    int32_t InitFullScreen(int32_t card, int32_t width, int32_t height, int32_t bitsPerPixel,
                           int32_t backCount, int32_t* pixelFormat);
    int32_t CloseDisplay();
    int32_t GetSurface(int32_t id, Surface** surface);
    int32_t GetSurfaceDesc(int32_t id, SurfaceDesc* desc);
    int32_t RestoreSurface(int32_t id);
    int32_t GethDC(int32_t id, DeviceContext** context);
    int32_t ReleasehDC(int32_t id, DeviceContext* context);
    // While the window is minimised: *pixels = null and 0 at once.
    int32_t LockSurface(int32_t id, void** pixels, int32_t* pitch);
    int32_t UnLockSurface(int32_t id);
    // Presents back surface 1 (paced to the frame rate); with two back surfaces and a copying
    // flip, the two are swapped afterwards.
    int32_t Flip(int32_t wait);
    int32_t FliptoGDISurface();
    int32_t ClearSurface(int32_t id);
    void ShowDisplayError(const char* caption, int32_t code);

    int32_t CardCount() const { return cardCount_; }
    const char* CardDescription(int index) const;
    const char* CardDriverName(int index) const;
    bool Initialised() const { return initialised_; }
    bool CopyFlip() const { return copyFlip_; }
    int32_t BackCount() const { return backCount_; }
    int32_t PixelBits() const { return pixelBits_; }
    // Frames presented since InitFullScreen.
    uint64_t FramesPresented() const { return framesPresented_; }

  private:
    Surface* SurfaceById(int32_t id);
    void SetSurfaceName(int32_t id);
    bool WindowMinimised();
    void ShowWithName(const char* prefix, int32_t code);

    void* window_ = nullptr;
    int32_t cardCount_ = 0;
    char* cardDescriptions_[4] = {};
    char* cardDriverNames_[4] = {};
    char surfaceName_[24] = {};
    const char* fallbackText_ = nullptr;
    char messageText_[64] = {};
    int32_t backCount_ = 0;
    bool copyFlip_ = false;
    int32_t width_ = 0, height_ = 0, bitsPerPixel_ = 0, bytesPerPixel_ = 0;
    int32_t pixelBits_ = 16;
    bool initialised_ = false;
    Surface* surfaces_[3] = {};
    DeviceContext context_;
    uint64_t framesPresented_ = 0;
    uint64_t nextFrameMicros_ = 0;
    std::vector<uint16_t> overlaid_;  // the frame presented with an overlay drawn over it
    MessageReporter reporter_;
};

}  // namespace vl::media
