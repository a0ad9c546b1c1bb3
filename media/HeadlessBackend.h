// The backend without a window or audio device: frames stay in memory (and can be written as
// PNG files), input comes from a script of timed events (InputScript.h) or from the test API,
// the clock may be virtual, message boxes are logged and answered OK (or as queued).
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "media/Backend.h"
#include "media/InputScript.h"

namespace vl::media {

class HeadlessBackend : public Backend, private ScriptContext {
  public:
    struct Options {
        // Virtual clock: each present advances it by 1000 / fps ms, each read by readStep us,
        // each sleep by its length, at once.
        bool virtualClock = false;
        int fps = 30;
        uint64_t readStepMicros = 1000;
        std::string framesDir;       // frame-000001.png ... when not empty
        bool keepAllFrames = false;  // keep every presented frame in memory
        int screenWidth = 640, screenHeight = 480;
        int pixelBits = 16;  // the layout the display offers
        // A script line failing at run time ends the process with code 3 (through ExitProcess).
        bool exitOnScriptError = true;
        // Samples kept for AudioSamples(); older ones are dropped (the counter keeps going).
        size_t maxKeptSamples = 22050u * 60u * 4u;
    };

    HeadlessBackend();
    explicit HeadlessBackend(const Options& options);
    ~HeadlessBackend() override;

    // --- the Backend interface
    const char* Name() const override { return "headless"; }
    bool CreateMainWindow(const std::string& title) override;
    bool PollEvent(BackendEvent& event) override;
    bool IsForeground() override;
    bool IsMinimised() override;
    void ShowSystemCursor(bool visible) override;
    void ScreenSize(int& width, int& height) override;
    void Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                 int pixelBits) override;
    int PreferredPixelBits() override { return options_.pixelBits; }
    void GetKeyStates(uint8_t states[256]) override;
    bool TakeKeyTap(int scanCode) override;
    void GetMouseMotion(int& dx, int& dy, uint32_t& buttons) override;
    uint64_t NowMicroseconds() override;
    void SleepMicroseconds(uint64_t micros) override;
    bool OpenAudio(const AudioFormat& format, AudioCallback callback) override;
    void CloseAudio() override;
    bool AudioOpen() const override;
    void LockAudio() override;
    void UnlockAudio() override;
    uint64_t AudioFramesPlayed() override;
    MessageBoxAnswer ShowMessageBox(const std::string& caption, const std::string& text) override;
    void ShowWarningBox(const std::string& caption, const std::string& text) override;

    // --- script
    bool LoadScriptFile(const std::string& path, std::string& error);
    bool LoadScriptText(const std::string& text, std::string& error);
    bool ScriptDone() const;
    bool ScriptFailed() const { return scriptFailed_; }
    const std::string& ScriptError() const { return scriptError_; }
    // Where the game's pointer is, so "mouse-to" can make the exact motion (else the backend
    // follows its own estimate, starting at 320, 240, kept within 0..640 x 0..480).
    void SetPointerSource(std::function<bool(int& x, int& y)> source);

    // --- test API
    uint64_t FrameCount() const { return frameCount_; }
    const std::vector<uint16_t>& LastFrame() const { return lastFrame_; }
    int LastFramePixelBits() const { return lastFrameBits_; }
    const std::vector<std::vector<uint16_t>>& AllFrames() const { return allFrames_; }
    struct LoggedBox {
        std::string caption;
        std::string text;
        bool warning = false;
    };
    std::vector<LoggedBox> MessageBoxes() const;
    void QueueMessageBoxAnswer(MessageBoxAnswer answer);
    std::vector<int16_t> AudioSamples();
    const std::string& WindowTitle() const { return title_; }
    bool CursorVisible() const { return cursorVisible_; }

    void InjectEvent(const BackendEvent& event);
    void SetKey(uint8_t scanCode, bool down);
    void AddMouseMotion(int dx, int dy);
    void SetButtons(uint32_t buttons);
    void SetForeground(bool foreground) { foreground_ = foreground; }
    void SetMinimised(bool minimised);
    // Moves the virtual clock (no effect on the real one).
    void AdvanceClock(uint64_t micros);

  private:
    // ScriptContext
    void MouseTo(int x, int y) override;
    void MouseMove(int dx, int dy) override;
    void Press(int button) override;
    void Release(int button) override;
    void KeyDown(uint8_t scanCode) override;
    void KeyUp(uint8_t scanCode) override;
    void Type(const std::string& text) override;
    void Click(int button) override;
    void KeyPress(uint8_t scanCode) override;
    void Close() override;
    uint64_t Frame() const override { return frameCount_; }

    void RunScript();
    bool RunLine(const ScriptLine& line);  // false: wait and try again next frame
    void RunDeferred();
    void ScriptFailure(const std::string& message);
    void Mix();
    void WritePng(const uint16_t* pixels, int width, int height, int pitchBytes, int bits);
    uint64_t ClockNow();

    Options options_;
    std::string title_;
    bool windowCreated_ = false;
    bool foreground_ = true;
    bool minimised_ = false;
    bool cursorVisible_ = true;

    std::deque<BackendEvent> events_;
    uint8_t keys_[256] = {};
    // A key pressed since its tap was last taken, and when (the backend's clock).
    bool keyTapUnread_[256] = {};
    uint64_t keyDownMicros_[256] = {};
    int motionX_ = 0, motionY_ = 0;
    uint32_t buttons_ = 0;
    // Buttons pressed since the last read: a press released before the game looked is still
    // seen down once, as a quick click is on a real mouse.
    uint32_t unreadPresses_ = 0;
    int pointerX_ = 320, pointerY_ = 240;
    std::function<bool(int&, int&)> pointerSource_;

    // script state
    std::vector<ScriptLine> script_;
    size_t next_ = 0;
    int64_t dueFrame_ = 0;  // frame at which script_[next_] runs
    int64_t extraWait_ = 0;
    uint64_t lastTryFrame_ = UINT64_MAX;
    bool scriptFailed_ = false;
    std::string scriptError_;
    struct Deferred {
        uint64_t frame;
        int kind;  // 0 release button, 1 key up, 2 type char, 3 close
        int value;
    };
    std::vector<Deferred> deferred_;
    uint64_t typeFrame_ = 0;  // next frame free for a typed character

    // frames
    std::atomic<uint64_t> frameCount_{0};
    std::vector<uint16_t> lastFrame_;
    int lastFrameBits_ = 16;
    std::vector<std::vector<uint16_t>> allFrames_;

    // clock
    std::atomic<uint64_t> virtualNow_{0};
    uint64_t presentRemainder_ = 0;
    uint64_t minimisedSleepMicros_ = 0;
    uint64_t realOrigin_ = 0;

    // audio
    mutable std::recursive_mutex audioMutex_;
    int lockDepth_ = 0;
    bool mixing_ = false;
    bool audioOpen_ = false;
    AudioFormat format_;
    AudioCallback callback_;
    uint64_t audioStartMicros_ = 0;
    std::atomic<uint64_t> framesPlayed_{0};
    std::vector<int16_t> samples_;  // a ring: keptCount_ samples from keptStart_ on
    size_t keptStart_ = 0;
    size_t keptCount_ = 0;
    void KeepSamples(const int16_t* data, size_t count);

    // Boxes may come from the cut-scene player's reading thread too.
    mutable std::mutex boxesMutex_;
    std::vector<LoggedBox> boxes_;
    std::deque<MessageBoxAnswer> answers_;
};

// Called with every frame any headless backend of the process presents (tests hash a whole
// run's frames with it without keeping them); null for none.
using HeadlessFrameObserver = void (*)(const std::vector<uint16_t>& frame);
void SetHeadlessFrameObserver(HeadlessFrameObserver observer);

// The current backend when it is the headless one (the game side sets its pointer source and
// reads frames through it), else null.
HeadlessBackend* CurrentHeadless();

}  // namespace vl::media
