/*
 * Stands in for a real window, mouse, keyboard and sound device, with input coming from calls or
 * from a script timed in presented frames. Present counts a frame, moves the virtual clock, mixes
 * the audio that has fallen due and then runs the script lines due at that frame. Input changes
 * update the polled state at once, and many also queue an event for PollEvent. Audio has no thread
 * of its own here: methods that read or move the clock call Mix, which asks the callback for
 * whatever the elapsed time requires.
 */
#include "media/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "media/Entry.h"
#include "media/FramePng.h"
#include "media/Log.h"
#include "media/SdlBackend.h"

namespace vl::media {

namespace {

// Kinds of action held back until a later frame; the value stored beside one is a button, a scan
// code or a character, and kClose does not use it.
enum DeferredKind { kReleaseButton = 0, kKeyUp = 1, kTypeChar = 2, kClose = 3 };

HeadlessFrameObserver g_frameObserver = nullptr;

}  // namespace

// The observer is shared by the whole process, and setting one replaces the last; null turns the
// calls off.
void SetHeadlessFrameObserver(HeadlessFrameObserver observer) {
    g_frameObserver = observer;
}

// Null when the current backend is of another kind, so callers must test the result.
HeadlessBackend* CurrentHeadless() {
    return dynamic_cast<HeadlessBackend*>(&CurrentBackend());
}

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(const Options& options) : options_(options) {
    // Present and SleepMicroseconds divide by fps, so it must be positive from here on.
    if (options_.fps <= 0) options_.fps = 30;
    if (options_.pixelBits != 15) options_.pixelBits = 16;
    realOrigin_ = SteadyMicroseconds();
    // Start the virtual clock away from zero, as a real counter would be.
    virtualNow_ = 1000000;
}

// Taking the audio lock makes destruction wait for a mix running on another thread.
HeadlessBackend::~HeadlessBackend() {
    CloseAudio();
}

bool HeadlessBackend::CreateMainWindow(const std::string& title) {
    title_ = title;
    windowCreated_ = true;
    return true;
}

// The script runs before the queue is looked at, so an event posted by a line that is due now can
// be returned by this same call. Events come out one a call, oldest first, and event is left
// untouched when there is none.
bool HeadlessBackend::PollEvent(BackendEvent& event) {
    RunScript();
    Mix();
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// A minimised window does not count as foreground, whatever the last focus change said.
bool HeadlessBackend::IsForeground() {
    return foreground_ && !minimised_;
}

bool HeadlessBackend::IsMinimised() {
    return minimised_;
}

void HeadlessBackend::ShowSystemCursor(bool visible) {
    cursorVisible_ = visible;
}

void HeadlessBackend::ScreenSize(int& width, int& height) {
    width = options_.screenWidth;
    height = options_.screenHeight;
}

// A null or malformed picture is not stored, but the call still counts as a frame and moves the
// virtual clock, so script timing does not depend on the pixels.
void HeadlessBackend::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                              int pixelBits) {
    if (pixels && width > 0 && height > 0 && pitchBytes >= width * 2) {
        // The copy is packed, without the padding that pitchBytes may leave at the end of each
        // source row.
        lastFrame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            const uint16_t* row = reinterpret_cast<const uint16_t*>(
                reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitchBytes);
            std::copy(row, row + width, lastFrame_.begin() + static_cast<long>(y) * width);
        }
        lastFrameBits_ = pixelBits;
        if (options_.keepAllFrames) allFrames_.push_back(lastFrame_);
        if (g_frameObserver) g_frameObserver(lastFrame_);
    }
    // Counted before WritePng, which puts this number in the file name.
    ++frameCount_;
    if (!options_.framesDir.empty() && pixels) {
        WritePng(pixels, width, height, pitchBytes, pixelBits);
    }
    if (options_.virtualClock) {
        // The remainder is carried over so that rounding never builds up: at 30 fps the steps are
        // 33333, 33333 and 33334 microseconds, exactly 100000 for three frames.
        uint64_t total = 1000000u + presentRemainder_;
        uint64_t step = total / static_cast<uint64_t>(options_.fps);
        presentRemainder_ = total % static_cast<uint64_t>(options_.fps);
        virtualNow_ += step;
    }
    // Sound for the time just passed is mixed before the script acts, so a line's effects cannot
    // reach back into it.
    Mix();
    RunScript();
}

// A failed write is only logged; the run goes on without that picture.
void HeadlessBackend::WritePng(const uint16_t* pixels, int width, int height, int pitchBytes,
                               int bits) {
    char name[64];
    std::snprintf(name, sizeof name, "/frame-%06llu.png",
                  static_cast<unsigned long long>(frameCount_.load()));
    std::string path = options_.framesDir + name;
    if (!WriteFramePng(path, pixels, width, height, pitchBytes, bits))
        VL_LOG_WARN("cannot write frame %s", path.c_str());
}

void HeadlessBackend::GetKeyStates(uint8_t states[256]) {
    std::copy(keys_, keys_ + 256, states);
}

// Reports a press even if the key is up again by the time it is asked for. Each press is handed
// out once, and one older than kKeyTapKeepMillis is used up too but answers false.
bool HeadlessBackend::TakeKeyTap(int scanCode) {
    if (scanCode < 0 || scanCode > 255 || !keyTapUnread_[scanCode]) return false;
    keyTapUnread_[scanCode] = false;
    return ClockNow() - keyDownMicros_[scanCode] <= uint64_t{kKeyTapKeepMillis} * 1000;
}

// Reading takes the motion away, so each movement is delivered once.
void HeadlessBackend::GetMouseMotion(int& dx, int& dy, uint32_t& buttons) {
    dx = motionX_;
    dy = motionY_;
    motionX_ = motionY_ = 0;
    // A button pressed and released between two reads would be missing from buttons_, so the
    // unread press is added for one read.
    buttons = buttons_ | unreadPresses_;
    unreadPresses_ = 0;
}

// Reads the time without moving it. The class uses this internally, so that its own bookkeeping
// does not change the virtual clock. Both clocks are offset by one second.
uint64_t HeadlessBackend::ClockNow() {
    if (options_.virtualClock) return virtualNow_.load();
    return SteadyMicroseconds() - realOrigin_ + 1000000u;
}

uint64_t HeadlessBackend::NowMicroseconds() {
    uint64_t now;
    if (options_.virtualClock) {
        // Every read moves time on a little, so that a loop waiting on the clock ends.
        now = virtualNow_.fetch_add(options_.readStepMicros);
    } else {
        now = ClockNow();
    }
    Mix();
    return now;
}

// With the virtual clock nothing really waits; the time is just added.
void HeadlessBackend::SleepMicroseconds(uint64_t micros) {
    if (options_.virtualClock) {
        virtualNow_ += micros;
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
    }
    // Nothing is presented while the window is minimised, so the script's frames are counted
    // from the time slept instead; otherwise a script could never restore the window.
    if (minimised_) {
        minimisedSleepMicros_ += micros;
        const uint64_t frameMicros = 1000000u / static_cast<uint64_t>(options_.fps);
        // The rest below one frame is kept for the next sleep: at 30 fps a frame is 33333
        // microseconds, so sleeping 100000 counts three frames and keeps 1. The script itself runs
        // at the next PollEvent or Present.
        while (minimisedSleepMicros_ >= frameMicros) {
            minimisedSleepMicros_ -= frameMicros;
            ++frameCount_;
        }
    }
    Mix();
}

// Has no effect on the real clock, which cannot be pushed forward.
void HeadlessBackend::AdvanceClock(uint64_t micros) {
    if (!options_.virtualClock) return;
    virtualNow_ += micros;
    Mix();
}

// A refused format returns before anything changes, so a stream that is already open carries on.
bool HeadlessBackend::OpenAudio(const AudioFormat& format, AudioCallback callback) {
    std::lock_guard<std::recursive_mutex> lock(audioMutex_);
    if (format.rate <= 0 || format.rate > 192000 || format.channels < 1 || format.channels > 2 ||
        !callback) {
        return false;
    }
    format_ = format;
    callback_ = std::move(callback);
    // Mix measures elapsed time from here, so this and framesPlayed_ must be reset together;
    // otherwise the new stream would owe too many or too few frames.
    audioStartMicros_ = ClockNow();
    framesPlayed_ = 0;
    samples_.clear();
    keptStart_ = 0;
    keptCount_ = 0;
    audioOpen_ = true;
    return true;
}

// The kept samples survive closing and stay readable through AudioSamples until the next
// successful OpenAudio.
void HeadlessBackend::CloseAudio() {
    std::lock_guard<std::recursive_mutex> lock(audioMutex_);
    audioOpen_ = false;
    callback_ = nullptr;
}

bool HeadlessBackend::AudioOpen() const {
    std::lock_guard<std::recursive_mutex> lock(audioMutex_);
    return audioOpen_;
}

// lockDepth_ changes only while the mutex is held. It is needed because the mutex is recursive:
// Mix on the same thread would get the lock again, and only the depth tells it to stay out. Each
// call needs its UnlockAudio.
void HeadlessBackend::LockAudio() {
    audioMutex_.lock();
    ++lockDepth_;
}

void HeadlessBackend::UnlockAudio() {
    --lockDepth_;
    audioMutex_.unlock();
}

uint64_t HeadlessBackend::AudioFramesPlayed() {
    // Brings the count up to the clock first; while the audio is locked this does nothing and the
    // older count is returned.
    Mix();
    return framesPlayed_.load();
}

// Returns the kept samples oldest first, with the channels interleaved as the callback wrote them.
std::vector<int16_t> HeadlessBackend::AudioSamples() {
    std::lock_guard<std::recursive_mutex> lock(audioMutex_);
    std::vector<int16_t> ordered;
    ordered.reserve(keptCount_);
    // A full ring can start in the middle: with 8 samples and keptStart_ 3, the first part is the
    // 5 from index 3 on and the second the 3 at the front.
    const size_t first = std::min(keptCount_, samples_.size() - keptStart_);
    ordered.insert(ordered.end(), samples_.begin() + static_cast<long>(keptStart_),
                   samples_.begin() + static_cast<long>(keptStart_ + first));
    ordered.insert(ordered.end(), samples_.begin(),
                   samples_.begin() + static_cast<long>(keptCount_ - first));
    return ordered;
}

void HeadlessBackend::KeepSamples(const int16_t* data, size_t count) {
    // A ring of the last maxKeptSamples samples: the oldest are overwritten, never moved.
    const size_t capacity = options_.maxKeptSamples;
    if (capacity == 0) return;
    // More than a whole ring would overwrite itself, so only the newest samples are used.
    if (count > capacity) {
        data += count - capacity;
        count = capacity;
    }
    while (count > 0) {
        // Until the buffer has reached its capacity it simply grows, and keptStart_ stays 0.
        if (samples_.size() < capacity) {
            const size_t take = std::min(count, capacity - samples_.size());
            samples_.insert(samples_.end(), data, data + take);
            keptCount_ += take;
            data += take;
            count -= take;
            continue;
        }
        const size_t end = (keptStart_ + keptCount_) % capacity;
        // A piece stops at the end of the buffer; the next round of the loop continues at the
        // front.
        const size_t take = std::min(count, capacity - end);
        std::copy(data, data + take, samples_.begin() + static_cast<long>(end));
        // Whatever does not add to the count has overwritten the oldest samples, so the start
        // moves by that much. With a full ring of 8 starting at 0, 3 new samples give grow 0 and
        // move the start to 3.
        const size_t grow = std::min(take, capacity - keptCount_);
        keptCount_ += grow;
        keptStart_ = (keptStart_ + (take - grow)) % capacity;
        data += take;
        count -= take;
    }
}

// Calls the callback until the frames played match the clock. mixing_ stops a nested call, as when
// the callback itself reads the time through NowMicroseconds.
void HeadlessBackend::Mix() {
    std::unique_lock<std::recursive_mutex> lock(audioMutex_, std::try_to_lock);
    // Busy elsewhere, or locked by this thread's LockAudio, or already mixing: the next
    // advance of the clock catches up, since the due count comes from the clock.
    if (!lock.owns_lock() || lockDepth_ > 0 || !audioOpen_ || mixing_) return;
    mixing_ = true;
    uint64_t elapsed = ClockNow() - audioStartMicros_;
    // Worked out from the whole elapsed time, not added up call by call, so rounding does not
    // accumulate: half a second at 22050 Hz is 11025 frames.
    uint64_t due = elapsed * static_cast<uint64_t>(format_.rate) / 1000000u;
    std::vector<int16_t> chunk;
    while (framesPlayed_ < due && audioOpen_) {
        // Long gaps are split into pieces: 11025 frames become five of 2048 and one of 785.
        int frames = static_cast<int>(std::min<uint64_t>(due - framesPlayed_, 2048));
        // Zeroed first, so whatever the callback leaves unwritten is silence.
        chunk.assign(static_cast<size_t>(frames) * static_cast<size_t>(format_.channels), 0);
        callback_(chunk.data(), frames);
        KeepSamples(chunk.data(), chunk.size());
        framesPlayed_ += static_cast<uint64_t>(frames);
    }
    mixing_ = false;
}

// Never waits for a user: it logs and records the box, then takes the oldest queued answer, or Ok
// when none is queued.
MessageBoxAnswer HeadlessBackend::ShowMessageBox(const std::string& caption,
                                                 const std::string& text) {
    VL_LOG_WARN("message box \"%s\": %s", caption.c_str(), text.c_str());
    std::lock_guard<std::mutex> lock(boxesMutex_);
    boxes_.push_back({caption, text, false});
    if (answers_.empty()) return MessageBoxAnswer::Ok;
    MessageBoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void HeadlessBackend::ShowWarningBox(const std::string& caption, const std::string& text) {
    VL_LOG_WARN("message box \"%s\": %s", caption.c_str(), text.c_str());
    std::lock_guard<std::mutex> lock(boxesMutex_);
    // The true marks a warning in the record; such a box uses up no queued answer.
    boxes_.push_back({caption, text, true});
}

// Returns a copy made under the lock, so the caller can go through it while new boxes are being
// recorded.
std::vector<HeadlessBackend::LoggedBox> HeadlessBackend::MessageBoxes() const {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    return boxes_;
}

void HeadlessBackend::QueueMessageBoxAnswer(MessageBoxAnswer answer) {
    std::lock_guard<std::mutex> lock(boxesMutex_);
    answers_.push_back(answer);
}

// --- input

void HeadlessBackend::InjectEvent(const BackendEvent& event) {
    events_.push_back(event);
}

void HeadlessBackend::SetKey(uint8_t scanCode, bool down) {
    // Only a change from up to down counts as a new tap; a repeated down still queues an event but
    // does not renew the tap's time.
    if (down && keys_[scanCode] == 0) {
        keyTapUnread_[scanCode] = true;
        keyDownMicros_[scanCode] = ClockNow();
    }
    keys_[scanCode] = down ? 0x80 : 0;
    BackendEvent event;
    event.type = down ? BackendEvent::Type::KeyDown : BackendEvent::Type::KeyUp;
    event.scanCode = scanCode;
    events_.push_back(event);
}

void HeadlessBackend::AddMouseMotion(int dx, int dy) {
    // Bounded, so that no script can overflow the motion not yet read.
    motionX_ = static_cast<int>(std::clamp<int64_t>(int64_t{motionX_} + dx, -1000000, 1000000));
    motionY_ = static_cast<int>(std::clamp<int64_t>(int64_t{motionY_} + dy, -1000000, 1000000));
    // The tracked pointer stops at the edges while the unread motion does not, so the two can
    // differ after a push past an edge.
    pointerX_ = std::clamp(pointerX_ + dx, 0, 640);
    pointerY_ = std::clamp(pointerY_ + dy, 0, 480);
}

void HeadlessBackend::SetButtons(uint32_t buttons) {
    // Bit 0 is the left button and bit 1 the right. Unlike Press, this records no unread press, so
    // a short change between two reads goes unseen.
    buttons_ = buttons & 3u;
}

// IsMinimised changes at once, while the event waits its turn in the queue.
void HeadlessBackend::SetMinimised(bool minimised) {
    minimised_ = minimised;
    BackendEvent event;
    event.type = minimised ? BackendEvent::Type::Minimised : BackendEvent::Type::Restored;
    events_.push_back(event);
}

// The source supplies the game's own pointer position for MouseTo; when it is empty or returns
// false, the position tracked here is used.
void HeadlessBackend::SetPointerSource(std::function<bool(int& x, int& y)> source) {
    pointerSource_ = std::move(source);
}

// The game receives relative motion, so the target is turned into a distance from where the
// pointer will be once pending motion is read. With the pointer at 100, 20 unread and a target of
// 300, 180 is added, and the 200 then unread lead to 300.
void HeadlessBackend::MouseTo(int x, int y) {
    int cx = pointerX_, cy = pointerY_;
    if (pointerSource_) {
        int px = 0, py = 0;
        if (pointerSource_(px, py)) {
            // The motion not yet read is still on its way to the game's pointer.
            cx = px + motionX_;
            cy = py + motionY_;
        }
    }
    AddMouseMotion(x - cx, y - cy);
    // Set outright, because the step was measured from the source's position, which may differ
    // from the tracked one.
    pointerX_ = std::clamp(x, 0, 640);
    pointerY_ = std::clamp(y, 0, 480);
}

void HeadlessBackend::MouseMove(int dx, int dy) {
    AddMouseMotion(dx, dy);
}

void HeadlessBackend::Press(int button) {
    buttons_ |= 1u << (button & 1);
    unreadPresses_ |= 1u << (button & 1);
}

void HeadlessBackend::Release(int button) {
    buttons_ &= ~(1u << (button & 1));
}

void HeadlessBackend::KeyDown(uint8_t scanCode) {
    SetKey(scanCode, true);
}

void HeadlessBackend::KeyUp(uint8_t scanCode) {
    SetKey(scanCode, false);
}

void HeadlessBackend::Type(const std::string& raw) {
    // Scripts are UTF-8 text as a rule; bytes that are not are taken as Windows-1252 already.
    std::string text = IsValidUtf8(raw) ? Utf8ToWindows1252(raw) : raw;
    // Typing starts after the characters already queued: "abc" typed at frame 10 is due at 10, 11
    // and 12, and a second call at frame 11 starts at 13.
    uint64_t frame = std::max<uint64_t>(frameCount_, typeFrame_);
    for (unsigned char c : text) {
        deferred_.push_back({frame, kTypeChar, c});
        ++frame;
    }
    typeFrame_ = frame;
    // Sends the first character now if its frame has come, without waiting for the next script
    // run.
    RunDeferred();
}

void HeadlessBackend::Click(int button) {
    Press(button);
    // Holding the button for two frames lets code that polls once a frame see it down.
    deferred_.push_back({frameCount_ + 2, kReleaseButton, button & 1});
}

void HeadlessBackend::KeyPress(uint8_t scanCode) {
    KeyDown(scanCode);
    deferred_.push_back({frameCount_ + 2, kKeyUp, scanCode});
}

// Only queues the request; whether the program ends is up to whoever reads the event.
void HeadlessBackend::Close() {
    BackendEvent event;
    event.type = BackendEvent::Type::CloseRequested;
    events_.push_back(event);
}

// --- script

bool HeadlessBackend::LoadScriptFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string inner;
    if (!LoadScriptText(text.str(), inner)) {
        error = path + ": " + inner;
        return false;
    }
    return true;
}

bool HeadlessBackend::LoadScriptText(const std::string& text, std::string& error) {
    std::vector<ScriptLine> lines;
    // Parsed into a local list, so a script with errors leaves the loaded one running.
    if (!ParseInputScript(text, lines, error)) return false;
    script_ = std::move(lines);
    next_ = 0;
    extraWait_ = 0;
    // The largest value stands for no line waiting, so the first line can be tried at the current
    // frame.
    lastTryFrame_ = UINT64_MAX;
    scriptFailed_ = false;
    scriptError_.clear();
    // A script loaded in mid-run counts a non-absolute first line from the current frame, not from
    // frame 0.
    int64_t base = static_cast<int64_t>(frameCount_.load());
    if (!script_.empty()) {
        const ScriptLine& first = script_[0];
        dueFrame_ =
            first.timing == ScriptLine::Timing::Absolute ? first.frames : base + first.frames;
    }
    return true;
}

// Also true when no script is loaded. Deferred releases, characters or a close may still be
// pending.
bool HeadlessBackend::ScriptDone() const {
    return next_ >= script_.size();
}

// Setting scriptFailed_ keeps RunScript from running further lines until another script is loaded.
void HeadlessBackend::ScriptFailure(const std::string& message) {
    scriptFailed_ = true;
    scriptError_ = message;
    VL_LOG_ERROR("script %s", message.c_str());
    if (options_.exitOnScriptError) ExitProcess(3);
}

// Carries out the actions whose frame has come, in the order they were queued, with at most one
// typed character a call, so late characters do not arrive in a bunch.
void HeadlessBackend::RunDeferred() {
    uint64_t frame = frameCount_;
    bool typedThisCall = false;
    for (size_t i = 0; i < deferred_.size();) {
        Deferred d = deferred_[i];
        if (d.frame > frame || (d.kind == kTypeChar && typedThisCall)) {
            ++i;
            continue;
        }
        // The next entry slides into position i, which is why i is not advanced here.
        deferred_.erase(deferred_.begin() + static_cast<long>(i));
        switch (d.kind) {
            case kReleaseButton:
                Release(d.value);
                break;
            case kKeyUp:
                KeyUp(static_cast<uint8_t>(d.value));
                break;
            case kTypeChar: {
                BackendEvent event;
                event.type = BackendEvent::Type::TextInput;
                event.character = static_cast<uint8_t>(d.value);
                events_.push_back(event);
                typedThisCall = true;
                break;
            }
            // kClose is handled here.
            default:
                Close();
                break;
        }
    }
}

void HeadlessBackend::RunScript() {
    // Releases due now come before the new lines, so a button let go at this frame can be pressed
    // again by a line of the same frame.
    RunDeferred();
    while (next_ < script_.size() && !scriptFailed_) {
        uint64_t frame = frameCount_;
        if (static_cast<int64_t>(frame) < dueFrame_) break;
        if (lastTryFrame_ == frame) break;  // waiting: asked again at the next frame
        if (!RunLine(script_[next_])) {
            // Without this mark a waiting line would be tried again at every PollEvent within the
            // frame.
            lastTryFrame_ = frame;
            break;
        }
        lastTryFrame_ = UINT64_MAX;
        ++next_;
        if (next_ < script_.size()) {
            const ScriptLine& line = script_[next_];
            // Counted from the frame at which the line really ran, so a line held up by waiting
            // delays the relative ones after it. If "wait 5" runs at frame 40 and the next line is
            // relative by 10, that line is due at 55. An absolute line ignores the wait.
            int64_t base = static_cast<int64_t>(frame) + extraWait_;
            extraWait_ = 0;
            switch (line.timing) {
                case ScriptLine::Timing::Absolute:
                    dueFrame_ = line.frames;
                    break;
                case ScriptLine::Timing::Relative:
                    dueFrame_ = base + line.frames;
                    break;
                default:
                    // Due at the same frame unless a wait was added, so the loop can run it in
                    // this very call.
                    dueFrame_ = base;
                    break;
            }
        }
    }
    // Catches what the lines have just deferred for the current frame, such as "exit-after 0".
    RunDeferred();
}

// False means only that the line must be tried again at a later frame. An unknown verb returns
// true, and the failure is recorded through ScriptFailure.
bool HeadlessBackend::RunLine(const ScriptLine& line) {
    const std::string& v = line.verb;
    const auto& a = line.args;
    auto num = [&](size_t i) { return static_cast<int>(std::strtol(a[i].c_str(), nullptr, 10)); };
    // A missing argument, or one other than "right", means the left button.
    auto buttonOf = [&](size_t i) { return (a.size() > i && a[i] == "right") ? 1 : 0; };
    uint64_t frame = frameCount_;
    if (v == "mouse-to") {
        MouseTo(num(0), num(1));
    } else if (v == "mouse-move") {
        MouseMove(num(0), num(1));
    } else if (v == "press") {
        Press(buttonOf(0));
    } else if (v == "release") {
        Release(buttonOf(0));
    } else if (v == "click") {
        Click(buttonOf(0));
    } else if (v == "key-down" || v == "key-up" || v == "key") {
        uint8_t code = ScanCodeFromName(a[0]).value_or(0);
        if (v == "key-up") {
            KeyUp(code);
        } else if (v == "key") {
            KeyPress(code);
        } else {
            KeyDown(code);
        }
    } else if (v == "type") {
        Type(line.rest);
    } else if (v == "wait") {
        extraWait_ += num(0);
    } else if (v == "close" || v == "end") {
        Close();
    } else if (v == "exit-after") {
        // Only schedules the close, so the lines that follow keep running until then.
        deferred_.push_back({frame + static_cast<uint64_t>(num(0)), kClose, 0});
    } else if (v == "minimise") {
        SetMinimised(true);
    } else if (v == "restore") {
        SetMinimised(false);
    } else if (v == "focus-lost" || v == "focus-gained") {
        foreground_ = v == "focus-gained";
        BackendEvent event;
        event.type = foreground_ ? BackendEvent::Type::FocusGained : BackendEvent::Type::FocusLost;
        events_.push_back(event);
    } else {
        // The built-in verbs are matched first, so an extension sees only the others and cannot
        // replace one. When it answers Wait it is called again with the same line, so it must cope
        // with repeated calls.
        const ScriptExtension& extension = GetScriptExtension();
        ScriptVerbResult result = extension ? extension(v, a, *this) : ScriptVerbResult::Unknown;
        if (result == ScriptVerbResult::Wait) return false;
        if (result == ScriptVerbResult::Unknown) {
            ScriptFailure("line " + std::to_string(line.lineNumber) + ": unknown verb '" + v + "'");
        }
    }
    return true;
}

}  // namespace vl::media
