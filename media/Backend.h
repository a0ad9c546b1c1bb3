// The one interface between the multimedia library and the machine. Two implementations:
// the SDL2 backend (a window, an audio device) and the headless backend (frames in memory,
// scripted input, an optional virtual clock, logged message boxes). The multimedia classes
// (DisplayDevice, SoundDevice, Keyboard, Mouse, Clock, FileManager, MessageReporter,
// WindowHelper) call only this; nothing above media/ knows which backend runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vl::media {

// A window or input event, already translated from the backend's own form.
struct BackendEvent {
    enum class Type {
        CloseRequested,  // the player closed the window: the game exits at once with code 0
        FocusGained,
        FocusLost,
        Minimised,
        Restored,
        TextInput,  // `character` holds one Windows-1252 byte
        KeyDown,    // `scanCode` holds the PC set-1 scan code
        KeyUp,
    };
    Type type = Type::CloseRequested;
    uint8_t character = 0;
    uint8_t scanCode = 0;
};

enum class MessageBoxAnswer { Ok, Cancel };

// Fills `frames` sample frames of interleaved 16-bit signed output at the device's format.
// Called on the audio thread (SDL) or from the clock's advance (headless).
using AudioCallback = std::function<void(int16_t* out, int frames)>;

struct AudioFormat {
    int rate = 22050;
    int channels = 1;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // --- window
    virtual const char* Name() const = 0;  // "sdl" or "headless"
    virtual bool CreateMainWindow(const std::string& title) = 0;
    // Removes one pending event; false when none is pending.
    virtual bool PollEvent(BackendEvent& event) = 0;
    virtual bool IsForeground() = 0;
    virtual bool IsMinimised() = 0;
    virtual void ShowSystemCursor(bool visible) = 0;
    // The host screen's size (the game's window covers it; the frame stays 640 x 480).
    virtual void ScreenSize(int& width, int& height) = 0;

    // --- display: one presentable frame of 16-bit pixels in the given layout
    // (pixelBits 16 = 5-6-5, 15 = 5-5-5), rows of pitchBytes.
    virtual void Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                         int pixelBits) = 0;
    // The display layouts offered (the display start picks the first); `--pixels` narrows it.
    virtual int PreferredPixelBits() = 0;
    // The size the frame is shown at on screen, in the screen's pixels (the window's scale, the
    // letterbox left out); false when nothing shows it larger or smaller than it is.
    virtual bool ShownFrameSize(int& width, int& height) {
        (void)width;
        (void)height;
        return false;
    }

    // --- input
    // Key states by set-1 scan code: bit 7 set while the key is down. Fresh at each call.
    virtual void GetKeyStates(uint8_t states[256]) = 0;
    // True once for a key pressed (and maybe released) since this key's tap was last taken, so
    // that a tap between two looks of a slow loop still counts; false without such a press.
    // A tap is kept this long for its key's next look: one made while nothing looked at the key
    // (a scene that never tests Escape) must not skip what comes a while later.
    static constexpr uint32_t kKeyTapKeepMillis = 1000;
    virtual bool TakeKeyTap(int scanCode) {
        (void)scanCode;
        return false;
    }
    // Pointer motion since the previous call, in game pixels, and the buttons held
    // (bit 0 first button, bit 1 second button).
    virtual void GetMouseMotion(int& dx, int& dy, uint32_t& buttons) = 0;

    // --- clock
    virtual uint64_t NowMicroseconds() = 0;
    virtual void SleepMicroseconds(uint64_t micros) = 0;

    // --- audio output: a single stream fed by the multimedia library's own mixer.
    // False when there is no audio device (the game then runs silently).
    virtual bool OpenAudio(const AudioFormat& format, AudioCallback callback) = 0;
    virtual void CloseAudio() = 0;
    virtual bool AudioOpen() const = 0;
    // The callback never runs between Lock and Unlock.
    virtual void LockAudio() = 0;
    virtual void UnlockAudio() = 0;
    // Output sample frames actually played since OpenAudio (drives play positions).
    virtual uint64_t AudioFramesPlayed() = 0;

    // --- message boxes: modal, OK and Cancel
    virtual MessageBoxAnswer ShowMessageBox(const std::string& caption,
                                            const std::string& text) = 0;
    // A box with the single OK button and a warning icon.
    virtual void ShowWarningBox(const std::string& caption, const std::string& text) {
        ShowMessageBox(caption, text);
    }
    // Where the system pointer lies over the picture, in game pixels (0..639, 0..479, clamped
    // at the letterbox), when the pointer follows it; false when the game's pointer moves by
    // relative motion (the headless backend, `--mouse relative`).
    virtual bool GetPointerPosition(int& x, int& y) {
        (void)x;
        (void)y;
        return false;
    }
    // Moves the host cursor (kept still while the pointer is read as relative motion).
    virtual void WarpCursor(int x, int y) {
        (void)x;
        (void)y;
    }
};

// The host's monotonic clock in microseconds (the backends' real time).
uint64_t SteadyMicroseconds();

// The backend of this process, set by the entry point (or a test) before the game starts.
Backend& CurrentBackend();
void SetCurrentBackend(Backend* backend);
bool HasCurrentBackend();

}  // namespace vl::media
