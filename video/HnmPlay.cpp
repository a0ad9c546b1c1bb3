// The cut-scene player. Three threads share the playback: the reader fills the ring from the
// file, the 10 ms sound clock counts the sound segments played, and the main thread decodes,
// shows and paces the frames. Positions are 64-bit counts of bytes written and consumed, each
// written by one side only; the reader runs one pass per resume, handshaken through a
// condition variable, and is always joined before the player returns.
#include "video/HnmPlay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Clock.h"
#include "media/DisplayDevice.h"
#include "media/FileManager.h"
#include "media/Log.h"
#include "media/MessageReporter.h"
#include "media/Mouse.h"
#include "media/SoundDevice.h"
#include "media/WindowHelper.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyMouse.h"
#include "platform/MyScreen.h"
#include "platform/MyTga.h"
#include "platform/MyTimer.h"
#include "sound/Apc.h"
#include "sound/MySound.h"
#include "sprites/ResourceSprite.h"
#include "video/HnmContainer.h"
#include "video/HnmDecoder.h"

namespace {

constexpr uint32_t kRingSize = 524288;
constexpr uint32_t kReaderMinGap = 16384;
constexpr uint32_t kReadPiece = 1024;
// The largest frame the ring can always deliver in one piece (the reader leaves gaps smaller
// than kReaderMinGap unfilled).
constexpr uint32_t kMaxFrame = kRingSize - kReaderMinGap - 8;
constexpr int32_t kSegments = 64;
constexpr int32_t kAheadLimit = 32;
constexpr uint32_t kSilentFrameMs = 66;
constexpr uint32_t kStartWaitMs = 2000;
// Passes of the reader in a row that deliver nothing before the file counts as exhausted.
constexpr int kIdlePassLimit = 3;

HnmCreditsHook g_creditsHook = nullptr;
HnmPlayStats g_stats;

struct Player {
    HnmHeader header;
    vl::media::FileManager* files = nullptr;
    FileHandle file = vl::media::INVALID_FILE_HANDLE;
    uint32_t passBytes = 0;  // frame bytes of one pass over the file

    uint8_t* ring = nullptr;
    uint32_t overflow = 0;  // bytes after the ring's end for a frame that wraps

    // Shared with the reader.
    std::atomic<uint64_t> written{0};   // reader only
    std::atomic<uint64_t> consumed{0};  // main only
    std::atomic<bool> stop{false};      // main only
    std::atomic<bool> readerStarted{false};
    uint32_t bytesLeft = 0;  // reader only (set before it starts)
    bool firstFill = true;   // reader only

    std::thread reader;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable passDone;
    uint64_t passesAsked = 0;   // under mutex
    uint64_t passesDone = 0;    // under mutex
    bool readerExited = false;  // under mutex
    int idlePasses = 0;         // under mutex
    bool lastPassIdle = false;  // under mutex

    // Pictures.
    std::vector<uint16_t> bitmaps[2];
    int toggle = 0;
    int showWidth = 0, showHeight = 0;

    // Sound.
    vl::media::SoundDevice* sound = nullptr;
    int32_t handle = 0;
    int32_t rate = 22050, channels = 1;
    int32_t segmentSize = 0;
    uint32_t segmentTenthsMs = 0;
    int32_t writeSegment = 0;
    uint32_t segmentsWritten = 0;
    std::atomic<uint32_t> segmentsPlayed{0};  // sound clock only
    int32_t lastSegment = 0;                  // sound clock only
    ApcStream apc;

    std::thread soundClock;
    std::mutex clockMutex;
    std::condition_variable clockWake;
    bool clockStop = false;  // under clockMutex

    uint32_t framesPlayed = 0;
    HnmFrameBlocks blocks;
    const uint8_t* frame = nullptr;  // the current frame, whole in memory
    uint32_t frameSize = 0;
};

void Show(const char* caption, const char* text) {
    if (vl::media::MessageReporter* reporter = ErrorGetReporter()) {
        reporter->Show(caption, text);
    } else {
        VL_LOG_WARN("hnm: %s: %s", caption, text);
    }
}

uint32_t Now() {
    if (vl::media::Clock* clock = TimerGet()) return clock->GetTime();
    vl::media::Clock local;
    return local.GetTime();
}

// A short pause inside the waits, so that they pump and poll without spinning the core.
void Breathe() {
    if (vl::media::HasCurrentBackend()) {
        vl::media::CurrentBackend().SleepMicroseconds(500);
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// --- the reading thread

// Reads `count` bytes at ring offset `at`; the first fill in one call, later ones in pieces.
uint32_t ReadInto(Player& p, uint32_t at, uint32_t count, bool onePiece) {
    uint32_t total = 0;
    while (total < count) {
        const uint32_t piece = onePiece ? count - total : std::min(kReadPiece, count - total);
        uint32_t got = 0;
        p.files->Read(p.file, p.ring + at + total, piece, &got);
        total += got;
        if (got < piece) break;  // the file is shorter than its header says
    }
    return total;
}

// One pass: tops the ring up from the file, starting the file again at its first frame
// when a pass over it is complete. Returns the bytes delivered.
uint32_t ReaderPass(Player& p) {
    if (p.bytesLeft == 0) {
        uint32_t position = 0;
        p.files->SeekSet(p.file, static_cast<uint32_t>(kHnmHeaderSize), &position);
        p.bytesLeft = p.passBytes;
    }
    const uint64_t written = p.written.load(std::memory_order_relaxed);
    const uint64_t consumed = p.consumed.load(std::memory_order_acquire);
    const uint32_t available = static_cast<uint32_t>(written - consumed);
    if (available >= kRingSize) return 0;
    const uint32_t w = static_cast<uint32_t>(written % kRingSize);
    const uint32_t r = static_cast<uint32_t>(consumed % kRingSize);
    uint32_t planned;
    if (available == 0 || r < w) {
        planned = kRingSize - w;  // up to the ring's end
    } else {
        planned = r - w;  // the gap behind the frame being read
        if (planned < kReaderMinGap) return 0;
    }
    if (planned > p.bytesLeft) planned = p.bytesLeft;
    const uint32_t got = ReadInto(p, w, planned, p.firstFill);
    p.firstFill = false;
    p.bytesLeft = got < planned ? 0 : p.bytesLeft - got;
    p.written.store(written + got, std::memory_order_release);
    return got;
}

void ReaderMain(Player* player) {
    Player& p = *player;
    uint64_t served = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.wake.wait(lock, [&] {
                return p.stop.load(std::memory_order_acquire) || p.passesAsked != served;
            });
            if (p.stop.load(std::memory_order_acquire)) break;
            served = p.passesAsked;
        }
        const uint32_t got = ReaderPass(p);
        p.readerStarted.store(true, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.lastPassIdle = got == 0;
            p.idlePasses = got == 0 ? p.idlePasses + 1 : 0;
            p.passesDone = served;
        }
        p.passDone.notify_all();
    }
    std::lock_guard<std::mutex> lock(p.mutex);
    p.readerExited = true;
    p.passDone.notify_all();
}

void ResumeReader(Player& p) {
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        ++p.passesAsked;
    }
    p.wake.notify_one();
}

// Resumes the reader and waits for its pass. False when the file has nothing more to give.
bool ReaderStep(Player& p) {
    uint64_t asked;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        asked = ++p.passesAsked;
    }
    p.wake.notify_one();
    std::unique_lock<std::mutex> lock(p.mutex);
    p.passDone.wait(lock, [&] { return p.passesDone >= asked || p.readerExited; });
    return !p.readerExited && p.idlePasses < kIdlePassLimit;
}

uint32_t Available(const Player& p) {
    return static_cast<uint32_t>(p.written.load(std::memory_order_acquire) -
                                 p.consumed.load(std::memory_order_relaxed));
}

bool WaitBytes(Player& p, uint32_t need) {
    while (Available(p) < need) {
        if (!ReaderStep(p)) return false;
    }
    return true;
}

// The frame at the read position, whole in memory (a wrapped tail completed in the overflow
// area). False, with the reason logged, when the stream cannot give a valid frame.
bool WaitFrame(Player& p) {
    if (!WaitBytes(p, 5)) {
        VL_LOG_WARN("hnm: the file ends before its next frame");
        return false;
    }
    const uint32_t r =
        static_cast<uint32_t>(p.consumed.load(std::memory_order_relaxed) % kRingSize);
    uint8_t* start = p.ring + r;
    if (kRingSize - r < 4) std::memcpy(p.ring + kRingSize, p.ring, 4 - (kRingSize - r));
    const uint32_t frameSize = HnmFrameSize(HnmFrameWord(start));
    if (frameSize < 4 || frameSize > kMaxFrame || frameSize - 1 > p.overflow) {
        VL_LOG_WARN("hnm: frame of %u bytes does not fit the player's ring", frameSize);
        return false;
    }
    if (!WaitBytes(p, frameSize + 1)) {
        VL_LOG_WARN("hnm: the file ends inside a frame");
        return false;
    }
    if (r + frameSize > kRingSize) {
        std::memcpy(p.ring + kRingSize, p.ring, r + frameSize - kRingSize);
    }
    p.frame = start;
    p.frameSize = frameSize;
    return true;
}

// The block walk of the current frame; unknown blocks are reported one by one.
bool FindBlocks(Player& p) {
    const HnmWalk walk = HnmFindBlocks(p.frame, p.frameSize, p.blocks);
    for (int i = 0; i < p.blocks.unknownBlocks; ++i) {
        Show(kHnmSearchBlockCaption, kHnmSearchBlockText);
    }
    if (walk != HnmWalk::kOk) {
        VL_LOG_WARN("hnm: corrupt frame %u", p.framesPlayed);
        return false;
    }
    return true;
}

bool DecodeInto(Player& p) {
    const uint16_t* previous = p.bitmaps[p.toggle].data();
    uint16_t* output = p.bitmaps[1 - p.toggle].data();
    if (p.blocks.video == nullptr) {  // nothing new: the picture stays as it was
        std::memcpy(output, previous, p.bitmaps[0].size() * 2);
        return true;
    }
    if (!HnmDecodeFrame(p.blocks.video, p.blocks.videoSize, previous, output)) {
        VL_LOG_WARN("hnm: frame %u: %s", p.framesPlayed, HnmDecodeErrorText());
        return false;
    }
    return true;
}

// Copies the picture decoded one pass earlier onto the back surface, 1:1 at (0, 0).
void ShowBitmap(Player& p) {
    vl::media::DisplayDevice* display = Screen_GetDevice();
    if (display == nullptr) return;
    vl::media::DeviceContext* context = nullptr;
    if (display->GethDC(vl::media::SURFACE_BACK1, &context) != 0 || context == nullptr) {
        Show("Erreur", "hDC return error");
        return;
    }
    if (context->pixels != nullptr) {
        const std::vector<uint16_t>& shown = p.bitmaps[p.toggle];
        const int width = std::min(p.showWidth, context->width);
        const int height = std::min(p.showHeight, context->height);
        // The pictures are decoded in the layout the file's depth names; the surface has the
        // display's. The copy converts where they differ (the pictures themselves stay as
        // decoded: the next frame is predicted from them).
        const int decoded = p.header.depth == 15 ? 15 : 16;
        const int display = g_game.pixelBits == 15 ? 15 : 16;
        for (int y = 0; y < height; ++y) {
            uint16_t* row =
                reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(context->pixels) +
                                            static_cast<ptrdiff_t>(y) * context->pitch);
            std::memcpy(row, shown.data() + y * kHnmFrameWidth, static_cast<size_t>(width) * 2);
            if (decoded == 16 && display == 15) Convert565To555(row, width);
            if (decoded == 15 && display == 16) Convert555To565(row, static_cast<uint32_t>(width));
        }
    }
    display->ReleasehDC(vl::media::SURFACE_BACK1, context);
}

// --- sound

void DecodeSound(Player& p, int16_t* out, int32_t bytes) {
    int32_t status = ADPCMERR_OK;
    if (p.blocks.soundKind == kHnmSoundFirst) {
        status = ApcOpenStream(p.blocks.sound, p.blocks.soundSize, &p.apc);
    } else {
        ApcStreamSetData(&p.apc, p.blocks.sound, p.blocks.soundSize);
    }
    int32_t frames = p.blocks.soundKind == kHnmSoundFirst
                         ? (2 * static_cast<int32_t>(p.blocks.soundSize) - 64) / p.channels
                         : 2 * static_cast<int32_t>(p.blocks.soundSize) / p.channels;
    const int32_t room = bytes / (2 * p.channels);
    // The track's own channel count may differ from the header's: never more frames than the
    // locked bytes hold in it.
    const int32_t trackRoom = bytes / (p.apc.stereo ? 4 : 2);
    frames = std::clamp(frames, 0, std::min(room, trackRoom));
    int16_t* cursor = out;
    if (status == ADPCMERR_OK && frames > 0) {
        int32_t missing = 0;
        status = ApcDecode(&cursor, &p.apc, frames, &missing);
    }
    if (status != ADPCMERR_OK) {
        char text[kApcErrorTextSize];
        ApcErrorText(status, text);
        Show("Error", text);
        cursor = out;
    }
    // Whatever the stream did not deliver, and the rest of the segment, is silence.
    int16_t* end = out + static_cast<ptrdiff_t>(room) * p.channels;
    if (cursor < end) std::memset(cursor, 0, static_cast<size_t>(end - cursor) * 2);
}

// The write segment moves; the written counter follows it by the forward distance, so that
// written - played is how far the sound is filled ahead of what is heard.
void SetWriteSegment(Player& p, int32_t segment) {
    p.segmentsWritten += static_cast<uint32_t>((segment - p.writeSegment + kSegments) % kSegments);
    p.writeSegment = segment;
}

void AdvanceSegment(Player& p) {
    SetWriteSegment(p, (p.writeSegment + 1) % kSegments);
}

// The frame's sound into the next segment of the looping buffer (nothing without a block).
void FrameSound(Player& p, int32_t segments) {
    if (p.blocks.sound == nullptr || p.handle == 0 || p.segmentSize <= 0) return;
    void* address = nullptr;
    int32_t locked = 0;
    if (p.sound->LockSoundBuffer(p.handle, p.writeSegment * p.segmentSize, segments * p.segmentSize,
                                 &address, &locked) == 0 &&
        address != nullptr) {
        DecodeSound(p, static_cast<int16_t*>(address), locked);
        p.sound->UnlockSoundBuffer(p.handle);
    }
    AdvanceSegment(p);
}

void SoundClockMain(Player* player) {
    Player& p = *player;
    std::unique_lock<std::mutex> lock(p.clockMutex);
    while (!p.clockStop) {
        p.clockWake.wait_for(lock, std::chrono::milliseconds(10));
        if (p.clockStop) break;
        int32_t play = 0, write = 0;
        if (p.sound->GetSoundPosition(p.handle, &play, &write) != 0) continue;
        const int32_t segment = (play & ~1023) / p.segmentSize;
        if (segment != p.lastSegment) {
            const uint32_t forward =
                static_cast<uint32_t>((segment - p.lastSegment + kSegments) % kSegments);
            p.segmentsPlayed.fetch_add(forward, std::memory_order_release);
            p.lastSegment = segment;
        }
    }
}

// --- the stages of a playback

bool Open(Player& p, const char* path) {
    p.files = FileGetManager();
    if (p.files == nullptr) return false;
    if (p.files->Open(path, vl::media::FILE_MODE_READ, &p.file) != 0) return false;
    uint8_t raw[kHnmHeaderSize] = {};
    uint32_t got = 0;
    p.files->Read(p.file, raw, kHnmHeaderSize, &got);
    HnmParseHeader(raw, got, p.header);
    if (!HnmHeaderMagicOk(p.header)) Show(kHnmErrorCaption, kHnmBadVersionText);
    if (!HnmHeaderFrameSizeOk(p.header)) Show(kHnmErrorCaption, kHnmBadHeaderText);
    p.rate = 22050;
    p.channels = 1;
    p.toggle = 0;
    HnmDecoderInit(p.header.depth == 15 ? 15 : 16);
    if (Screen_GetDevice() == nullptr) Show("Erreur", "hDC return error");
    p.showWidth = std::clamp<int>(p.header.width, 0, kHnmFrameWidth);
    p.showHeight = std::clamp<int>(p.header.height, 0, kHnmFrameHeight);
    for (auto& bitmap : p.bitmaps) bitmap.assign(kHnmFrameWidth * kHnmFrameHeight, 0);
    // One pass reads what both the header and the file itself hold.
    uint32_t length = 0;
    p.files->GetLen(p.file, &length);
    const uint32_t size = std::min(p.header.fileSize, length);
    p.passBytes = size > kHnmHeaderSize ? size - static_cast<uint32_t>(kHnmHeaderSize) : 0;
    return p.passBytes > 0;
}

bool StartReader(Player& p) {
    // maxFrameSize sizes the overflow area; a zero or oversized claim falls back to the
    // largest frame the ring can carry.
    uint32_t largest = p.header.maxFrameSize;
    if (largest == 0 || largest > kMaxFrame) largest = kMaxFrame;
    p.overflow = std::max<uint32_t>(largest, 4);
    p.ring = static_cast<uint8_t*>(MemAlloc(kRingSize + p.overflow));
    if (p.ring == nullptr) return false;
    p.written.store(0);
    p.consumed.store(0);
    p.framesPlayed = 0;
    p.bytesLeft = p.passBytes;
    p.firstFill = true;
    try {
        p.reader = std::thread(ReaderMain, &p);
    } catch (...) {
        Show("Erreur InitThread", "THandle NULL");
        return false;
    }
    ResumeReader(p);
    // Pumping while the first fill runs; the wait itself is on the reader, not on the clock.
    while (!p.readerStarted.load(std::memory_order_acquire) && !p.stop.load()) {
        WindPumpOne();
        std::unique_lock<std::mutex> lock(p.mutex);
        p.passDone.wait_for(lock, std::chrono::milliseconds(1), [&] {
            return p.readerStarted.load(std::memory_order_acquire) || p.readerExited;
        });
    }
    return true;
}

// Steps past the current frame; sets stop at frameCount or at a final frameWord of 0.
void NextFrame(Player& p) {
    p.consumed.fetch_add(p.frameSize, std::memory_order_release);
    ResumeReader(p);
    bool more = p.framesPlayed < p.header.frameCount;
    if (more) {
        if (!WaitBytes(p, 4)) {
            more = false;
        } else {
            const uint64_t at = p.consumed.load(std::memory_order_relaxed);
            uint8_t word[4];
            for (int i = 0; i < 4; ++i) word[i] = p.ring[(at + i) % kRingSize];
            more = HnmFrameWord(word) != 0;
        }
    }
    if (!more) {
        p.framesPlayed = 0;
        p.stop.store(true, std::memory_order_release);
    }
}

void StopReader(Player& p) {
    if (!p.reader.joinable()) return;
    p.stop.store(true, std::memory_order_release);
    { std::lock_guard<std::mutex> lock(p.mutex); }
    p.wake.notify_all();
    p.reader.join();
}

void StopSoundClock(Player& p) {
    if (!p.soundClock.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(p.clockMutex);
        p.clockStop = true;
    }
    p.clockWake.notify_all();
    p.soundClock.join();
}

void Close(Player& p) {
    StopReader(p);
    if (p.ring != nullptr) MemFree(p.ring);
    p.ring = nullptr;
    if (p.handle != 0) p.sound->StopSoundBuffer(p.handle);
    StopSoundClock(p);
    if (p.handle != 0) p.sound->ReleaseSoundBuffer(p.handle);
    p.handle = 0;
    if (p.file != vl::media::INVALID_FILE_HANDLE) p.files->Close(p.file);
    p.file = vl::media::INVALID_FILE_HANDLE;
}

// Sound set-up from the first frame: the segment size, the looping buffer and its first 32
// segments. Without a sound device or a first sound block the cut-scene plays silently.
void StartSound(Player& p) {
    if (p.blocks.soundKind == kHnmSoundFirst) {
        p.channels = HnmHeaderChannels(p.header);
        const int32_t rate = HnmHeaderSampleRate(p.header);
        p.rate = rate > 0 ? rate : 22050;
    }
    if (p.blocks.sound != nullptr && p.blocks.soundSize > 32) {
        p.segmentSize = ((static_cast<int32_t>(p.blocks.soundSize) - 32) / 32) * 4;
    }
    p.segmentSize -= p.segmentSize % (2 * p.channels);
    if (p.segmentSize > 0) {
        p.segmentTenthsMs = static_cast<uint32_t>(static_cast<int64_t>(p.segmentSize) * 10000 /
                                                  (p.rate * p.channels * 2));
    }
    p.writeSegment = 0;
    p.segmentsWritten = 0;
    p.segmentsPlayed.store(0);
    p.lastSegment = 0;
    // A device that plays nothing (no output opened) would never move the sound's position,
    // and the cut-scene would wait on it: without output the cut-scene keeps its own time.
    p.sound = SoundAvailable() ? SoundGetDevice() : nullptr;
    if (p.sound == nullptr || p.segmentSize <= 0 ||
        static_cast<int64_t>(p.segmentSize) * kSegments > 64 * 1024 * 1024) {
        return;
    }
    int32_t handle = 0;
    if (p.sound->GetSoundBuffer(0, p.rate, p.segmentSize * kSegments, 16, p.channels, &handle, 0) !=
        0) {
        return;
    }
    p.handle = handle;
    FrameSound(p, kAheadLimit);
}

}  // namespace

void HnmSetCreditsHook(HnmCreditsHook hook) {
    g_creditsHook = hook;
}

const HnmPlayStats& HnmLastPlayStats() {
    return g_stats;
}

int32_t HnmPlay(const char* path) {
    Player p;
    int32_t result = 0;
    if (!Open(p, path) || !StartReader(p)) {
        Close(p);
        return 0;
    }
    bool ok = WaitFrame(p) && FindBlocks(p) && DecodeInto(p);
    if (ok) {
        StartSound(p);
        p.toggle = 1 - p.toggle;
        NextFrame(p);
        if (p.handle != 0) {
            try {
                p.soundClock = std::thread(SoundClockMain, &p);
            } catch (...) {
                Show("Timer Error", "timeSetEvent Error");
            }
            p.sound->PlaySoundBuffer(p.handle, 1);
            SetWriteSegment(p, kAheadLimit);
            const uint32_t start = Now();
            int32_t play = 0, write = 0;
            while (Now() - start < kStartWaitMs) {
                p.sound->GetSoundPosition(p.handle, &play, &write);
                if (play != 0) break;
                WindPumpOne();
                // A player who skips must not wait for a slow sound output to start first.
                if (KeybIsDown(SCAN_ESCAPE)) {
                    ok = false;
                    result = 1;
                    break;
                }
                Breathe();
            }
        }
    }
    vl::media::DisplayDevice* display = Screen_GetDevice();
    g_stats = HnmPlayStats{};
    g_stats.frameTenthsMs = p.segmentTenthsMs;
    while (ok && !p.stop.load(std::memory_order_relaxed)) {
        const uint32_t t = Now();
        const uint64_t busyStart = vl::media::SteadyMicroseconds();
        if (!WaitFrame(p) || !FindBlocks(p) || !DecodeInto(p)) break;
        ShowBitmap(p);
        FrameSound(p, 1);
        uint16_t* surface = nullptr;
        if (Screen_GetBackSurface(&surface) == 0) {
            if (g_game.creditsRolling && g_creditsHook != nullptr && surface != nullptr) {
                g_game.creditsRolling = g_creditsHook(surface);
            }
            Screen_ReleaseBackSurface();
        }
        p.toggle = 1 - p.toggle;
        if (display != nullptr) display->Flip(1);
        g_stats.busyMicros += vl::media::SteadyMicroseconds() - busyStart;
        ++g_stats.framesShown;
        if (p.blocks.sound == nullptr || p.handle == 0) {
            // No sound to follow: the frame's own duration, or the fixed pace of silent files.
            const uint32_t frameMs =
                p.handle == 0 && p.segmentTenthsMs > 0 ? p.segmentTenthsMs / 10 : kSilentFrameMs;
            while (Now() - t < frameMs) Breathe();
        }
        if (p.handle != 0 &&
            p.segmentsWritten - p.segmentsPlayed.load(std::memory_order_acquire) > kAheadLimit) {
            while ((Now() - t) * 10 < p.segmentTenthsMs) {
                WindPumpOne();
                Breathe();
            }
        }
        ++p.framesPlayed;
        NextFrame(p);
        int32_t dx = 0, dy = 0;
        uint32_t buttons = 0;
        if (vl::media::Mouse* mouse = MouseGetDevice()) mouse->GetMouseState(&dx, &dy, &buttons);
        if (KeybIsDown(SCAN_ESCAPE)) {
            p.stop.store(true, std::memory_order_release);
            result = 1;
        }
    }
    Close(p);
    return result;
}
