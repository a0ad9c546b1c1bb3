// The multimedia library's sound device: the sound drivers ("cards") and up to 255 sound
// buffers by handle (1 to 255), played by our own mixer over the backend's audio output.
// Every failure shows a message box (OK goes on, Cancel ends the process) and returns a code.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace vl::media {

class Mixer;
class MessageReporter;

// Status bits of GetSoundStatus.
constexpr uint32_t kSoundStatusPlaying = 0x1;
constexpr uint32_t kSoundStatusLooping = 0x4;

class SoundDevice {
  public:
    static constexpr int kMaxCards = 16;
    static constexpr int kMaxHandles = 256;  // handle 0 is never given out

    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Lists the drivers: a primary driver entry, then each real device (the backend's audio
    // output when it can be opened). Returns the card count.
    int32_t EnumSoundCards(void* window);
    // Sets card `card`'s output format.
    int32_t InitSoundCard(int32_t card, int32_t frequency, int32_t bits, int32_t channels);
    // Releases every driver and buffer and empties the handle table.
    int32_t CloseSoundDevice();

    // requested 0 with an out place: the lowest free handle; otherwise the requested handle.
    int32_t GetSoundBufferHandle(int32_t requested, int32_t* outHandle);
    void FreeSoundBufferHandle(int32_t handle);
    // A PCM buffer of `bytes` bytes (8 or 16 bits, 1 or 2 channels). With an out place the
    // lowest free handle is taken and stored there, otherwise `requested`.
    int32_t GetSoundBuffer(int32_t card, int32_t frequency, int32_t bytes, int32_t bits,
                           int32_t channels, int32_t* outHandle, int32_t requested);
    int32_t ReleaseSoundBuffer(int32_t handle);
    // Locks `bytes` bytes from `offset`; a range that wraps past the end of the buffer gives
    // only the part up to the end, with its size in *lockedSize. The bytes are heard after
    // UnlockSoundBuffer.
    int32_t LockSoundBuffer(int32_t handle, int32_t offset, int32_t bytes, void** address,
                            int32_t* lockedSize);
    int32_t UnlockSoundBuffer(int32_t handle);
    // Byte positions of the play and write cursors. Safe to call from another thread.
    int32_t GetSoundPosition(int32_t handle, int32_t* playPosition, int32_t* writePosition);
    int32_t SetSoundFrequency(int32_t handle, int32_t frequency);
    // Attenuation in hundredths of a decibel, 0 (full) to -10000 (silent).
    int32_t SetSoundVolume(int32_t handle, int32_t volume);
    int32_t PlaySoundBuffer(int32_t handle, int32_t looping);
    int32_t StopSoundBuffer(int32_t handle);
    // Status bits (kSoundStatusPlaying, kSoundStatusLooping) in *status. A handle without a
    // buffer returns -1 with *status 0.
    int32_t GetSoundStatus(int32_t handle, uint32_t* status);

    // --- beyond the driver interface: for the toolkit, tests and benchmarks
    int32_t CardCount() const { return cardCount_; }
    const std::string& CardDescription(int card) const;
    bool HasBuffer(int32_t handle) const;
    // The mixer behind card 0 (its output may be pulled directly when no audio is open).
    Mixer& GetMixer() { return *mixer_; }

  private:
    struct Lock {
        int32_t offset = 0;
        int32_t size = 0;
        bool active = false;
    };
    void Report(const char* caption, const char* text);
    // 0 when a mixer step was done, else `code` after the driver's box with `text`.
    int32_t Checked(bool done, const char* text, int32_t code);
    // Drops the handle's lock and its staging copy.
    void ForgetLock(int32_t handle);
    bool ValidHandle(int32_t handle) const { return handle > 0 && handle < kMaxHandles; }

    int32_t cardCount_ = 0;
    std::string descriptions_[kMaxCards];
    std::string driverNames_[kMaxCards];
    bool opened_[kMaxCards] = {};
    void* window_ = nullptr;
    bool primaryMade_[kMaxCards] = {};
    bool audioOwned_ = false;  // this device opened the backend's audio output
    bool OpenOutput(int rate, int channels);
    void CloseOutput();
    // Read by GetSoundPosition on the cut-scene player's clock thread.
    std::atomic<bool> hasBuffer_[kMaxHandles] = {};
    Lock locks_[kMaxHandles];
    std::unique_ptr<uint8_t[]> lockStaging_[kMaxHandles];
    int32_t handleTable_[kMaxHandles] = {};  // 0 free, -1 reserved
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<MessageReporter> reporter_;
    int outRate_ = 22050, outChannels_ = 1;
};

}  // namespace vl::media
