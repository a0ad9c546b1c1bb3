// Our own mixer: any number of PCM buffers (8 or 16 bits, mono or stereo, each at its own
// rate, resampled to the output rate by linear interpolation) with their own attenuation,
// played once or looping, summed into 16-bit output with saturation. All state is behind one
// mutex: Mix runs on the audio thread while the game thread plays, stops and fills buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vl::media {

class Mixer {
  public:
    static constexpr int kMaxVoices = 256;

    Mixer();
    ~Mixer();

    // The output format (channels 1 or 2). Voices keep their positions.
    void SetOutputFormat(int rate, int channels);
    int OutputRate() const;
    int OutputChannels() const;

    // Buffer `id` (0 to kMaxVoices - 1) of `bytes` zeroed bytes. False on a bad format.
    bool Create(int id, int bytes, int rate, int bits, int channels);
    void Destroy(int id);
    void DestroyAll();
    bool Exists(int id) const;
    int Bytes(int id) const;

    // Copies bytes out of / into the buffer (the range must lie inside it).
    bool Read(int id, int offset, int bytes, uint8_t* out) const;
    bool Write(int id, int offset, int bytes, const uint8_t* in);

    bool SetRate(int id, int rate);
    // Attenuation in hundredths of a decibel, 0 down to -10000.
    bool SetVolume(int id, int volume);
    // Starts from the current position, once or looping.
    bool Play(int id, bool looping);
    bool Stop(int id);
    // kSoundStatusPlaying / kSoundStatusLooping bits.
    uint32_t Status(int id) const;
    // The byte position of the next frame to be mixed.
    int Position(int id) const;
    bool SetPosition(int id, int bytePosition);

    // Fills `frames` output frames (interleaved at the output format): the audio callback.
    void Mix(int16_t* out, int frames);
    // Output frames mixed since the mixer was made.
    uint64_t FramesMixed() const;

    // Gain in 1/65536 for an attenuation (0 -> 65536, -10000 -> 0).
    static int32_t GainFromAttenuation(int volume);

  private:
    struct Voice;
    // The voice of buffer `id`, or null (an id out of range included); the mutex is held.
    Voice* Find(int id) const;

    mutable std::mutex mutex_;
    int rate_ = 22050;
    int channels_ = 1;
    uint64_t framesMixed_ = 0;
    std::unique_ptr<Voice> voices_[kMaxVoices];
    std::vector<int32_t> accum_;
};

}  // namespace vl::media
