// The SDL2 backend: one window showing the 640 x 480 frame scaled with its aspect kept
// (nearest neighbour), Alt+Enter toggling full screen; SDL scancodes turned into PC set-1 scan
// codes; relative pointer motion measured in game pixels; one audio device fed by a callback;
// OK/Cancel message boxes (logged and answered OK under the dummy video driver).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "media/Backend.h"
#include "media/FrameScaler.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vl::media {

// The set-1 scan code of an SDL scancode (0 when the key has none).
uint8_t SdlScancodeToSet1(int sdlScancode);
// The same by SDL's key name ("Escape", "Keypad *", "Up"...), for tests.
uint8_t SdlKeyNameToSet1(const char* sdlKeyName);
// Where the 640 x 480 frame lands in a window of the given size: the largest picture with the
// frame's aspect, centred (the rest is black).
void FrameViewport(int windowWidth, int windowHeight, int& x, int& y, int& width, int& height);
// UTF-8 text to Windows-1252 bytes; characters the code page lacks are dropped.
std::string Utf8ToWindows1252(const std::string& utf8);
// True when the text is whole UTF-8 sequences only.
bool IsValidUtf8(const std::string& text);

// The game window's class; the desktop entry's StartupWMClass names it, so that desktops put the
// running window under the launcher's icon.
inline constexpr char kGameWindowClass[] = "ZELK";

class SdlBackend : public Backend {
  public:
    struct Options {
        bool fullscreen = false;
        int scale = 0;  // window size = frame x scale; 0: the largest that fits the screen
        int pixelBits = 16;
        // The original's feel: the pointer moves by relative motion, the system pointer
        // captured while the window has the focus. Otherwise the pointer follows the system's.
        bool mouseRelative = false;
    };

    SdlBackend();
    explicit SdlBackend(const Options& options);
    ~SdlBackend() override;

    // Starts SDL's video and events; false with a reason when there is no display. The window's
    // class is kGameWindowClass unless SDL_VIDEO_X11_WMCLASS is already set.
    bool Start(std::string& error);

    const char* Name() const override { return "sdl"; }
    bool CreateMainWindow(const std::string& title) override;
    bool PollEvent(BackendEvent& event) override;
    bool IsForeground() override;
    bool IsMinimised() override;
    void ShowSystemCursor(bool visible) override;
    void ScreenSize(int& width, int& height) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                 int pixelBits) override;
    int PreferredPixelBits() override { return options_.pixelBits; }
    bool ShownFrameSize(int& width, int& height) override;
    void GetKeyStates(uint8_t states[256]) override;
    void GetMouseMotion(int& dx, int& dy, uint32_t& buttons) override;
    uint64_t NowMicroseconds() override;
    void SleepMicroseconds(uint64_t micros) override;
    bool OpenAudio(const AudioFormat& format, AudioCallback callback) override;
    void CloseAudio() override;
    bool AudioOpen() const override { return audioDevice_ != 0; }
    void LockAudio() override;
    void UnlockAudio() override;
    uint64_t AudioFramesPlayed() override { return framesPlayed_.load(); }
    MessageBoxAnswer ShowMessageBox(const std::string& caption, const std::string& text) override;
    void ShowWarningBox(const std::string& caption, const std::string& text) override;
    void WarpCursor(int x, int y) override;
    bool GetPointerPosition(int& x, int& y) override;
    bool TakeKeyTap(int scanCode) override;

    bool Fullscreen() const { return fullscreen_; }
    void ToggleFullscreen();
    uint64_t FramesPresented() const { return framesPresented_; }
    // Frames actually uploaded and shown: a frame like the one on screen is skipped.
    uint64_t FramesShown() const { return framesShown_; }
    // Queues a button event as the window system would send it, without touching SDL's own
    // button state (tests of presses shorter than a frame).
    void QueueMouseButton(int button, bool down);
    void QueueKey(uint8_t set1Code, bool down);  // likewise for a key, by its set-1 code
    void QueueClose();                           // the window's close button

  private:
    static void AudioTrampoline(void* self, uint8_t* stream, int bytes);
    void Translate();  // moves SDL's pending events into events_
    bool DummyVideo() const;
    void UpdateRelativeMode();
    bool UseWindowSurface() const;
    bool SameAsShown(const uint16_t* pixels, int width, int height, int pitchBytes, int bits,
                     int outW, int outH);
    void PresentToSurface(const uint16_t* pixels, int width, int height, int pitchBytes, int bits);

    Options options_;
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureBits_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool cursorVisible_ = true;
    std::deque<BackendEvent> events_;
    double motionRestX_ = 0, motionRestY_ = 0;
    uint32_t pressedSinceRead_ = 0;  // buttons pressed since the last motion read (1 left, 2 right)
    uint32_t pressTicks_ = 0;        // when the last of them was pressed (SDL ticks)
    uint32_t keyDownTicks_[256] = {};  // when each set-1 key was last pressed (0: never)
    bool keyTapUnread_[256] = {};      // pressed since its tap was last taken
    uint64_t framesPresented_ = 0;
    uint64_t framesShown_ = 0;
    // The frame on screen (rows packed), its layout and the output size it was shown at.
    std::vector<uint8_t> shown_;
    int shownBits_ = 0, shownWidth_ = 0, shownHeight_ = 0, shownOutW_ = 0, shownOutH_ = 0;
    bool screenStale_ = true;
    // Without an accelerated renderer: frames drawn by our scaler into the window's surface.
    bool surfacePath_ = false;
    int surfaceW_ = 0, surfaceH_ = 0;
    FrameScaler scaler_;

    uint32_t audioDevice_ = 0;
    int audioChannels_ = 1;
    AudioCallback callback_;
    std::atomic<uint64_t> framesPlayed_{0};
};

}  // namespace vl::media
