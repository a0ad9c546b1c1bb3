/*
 * Holds sound buffers in numbered slots and mixes the playing ones into 16-bit output at the
 * device's rate. Mix steps through each voice at its own rate, interpolates, applies the gain,
 * sums into a 32-bit buffer and clips at the end. Control calls and Mix share one mutex, so a
 * change takes effect between two blocks and never inside one. Calls on an empty slot or a bad id
 * fail or return zero.
 */
#include "media/Mixer.h"

#include <cmath>
#include <cstring>
#include <new>

#include "media/SoundDevice.h"

namespace vl::media {

namespace {

constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;
constexpr int kMaxBytes = 0x0FFFFFFF;

bool RateOk(int rate) {
    return rate >= kMinRate && rate <= kMaxRate;
}

}  // namespace

// Play position counts whole frames. Bytes after the last whole frame can be read and written but
// are never heard: 7 bytes of 16-bit stereo make one frame.
struct Mixer::Voice {
    std::vector<uint8_t> data;
    int rate = 22050;
    int originalRate = 22050;
    int bits = 16;
    int channels = 1;
    int blockAlign = 2;
    int64_t frames = 0;  // whole frames in data
    int volume = 0;
    // 16.16 fixed point: 65536 is full volume. It is derived from `volume`, so SetVolume sets
    // both.
    int32_t gain = 65536;
    bool playing = false;
    bool looping = false;
    uint64_t position = 0;  // source frames, 32.32 fixed point

    // Sample `frame` of channel `channel`, as signed 16-bit.
    int32_t Sample(int64_t frame, int channel) const {
        const uint8_t* p = data.data() + frame * blockAlign;
        // Unsigned 8-bit data is centred on 128: 128 gives 0, 0 gives -32768 and 255 gives 32512.
        if (bits == 8) return (int32_t(p[channel]) - 128) * 256;
        return int16_t(uint16_t(p[2 * channel] | p[2 * channel + 1] << 8));
    }
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

// Takes no lock: the caller must hold mutex_ for as long as it uses the pointer, since Destroy or
// Create may free the voice.
Mixer::Voice* Mixer::Find(int id) const {
    return id >= 0 && id < kMaxVoices ? voices_[id].get() : nullptr;
}

// `volume` is in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, and gives 6554. From
// -10000 down the result is exact silence.
int32_t Mixer::GainFromAttenuation(int volume) {
    if (volume >= 0) return 65536;
    if (volume <= -10000) return 0;
    return int32_t(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

// Each value is judged separately, and a bad one leaves the current setting. Positions are kept in
// source frames, so voices carry on from the same place after a change.
void Mixer::SetOutputFormat(int rate, int channels) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (RateOk(rate)) rate_ = rate;
    if (channels == 1 || channels == 2) channels_ = channels;
}

int Mixer::OutputRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rate_;
}

int Mixer::OutputChannels() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_;
}

bool Mixer::Create(int id, int bytes, int rate, int bits, int channels) {
    if (id < 0 || id >= kMaxVoices) return false;
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2) || !RateOk(rate)) {
        return false;
    }
    const int blockAlign = bits / 8 * channels;
    if (bytes < blockAlign || bytes > kMaxBytes) return false;
    // The voice is built and filled before the lock is taken, so a large buffer does not hold up
    // Mix, and a failed allocation leaves the slot's old voice alone.
    std::unique_ptr<Voice> voice(new (std::nothrow) Voice);
    if (!voice) return false;
    try {
        // Silence: 0 in 16 bits, 128 in unsigned 8 bits.
        voice->data.assign(size_t(bytes), bits == 8 ? 128 : 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    voice->rate = voice->originalRate = rate;
    voice->bits = bits;
    voice->channels = channels;
    voice->blockAlign = blockAlign;
    voice->frames = bytes / blockAlign;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[id] = std::move(voice);
    return true;
}

void Mixer::Destroy(int id) {
    if (id < 0 || id >= kMaxVoices) return;
    // Declared before the lock, so it is destroyed after the lock is released and the memory is
    // freed without holding up Mix.
    std::unique_ptr<Voice> gone;
    std::lock_guard<std::mutex> lock(mutex_);
    gone = std::move(voices_[id]);
}

void Mixer::DestroyAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& voice : voices_) voice.reset();
}

bool Mixer::Exists(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Find(id) != nullptr;
}

int Mixer::Bytes(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    return v ? int(v->data.size()) : 0;
}

bool Mixer::Read(int id, int offset, int bytes, uint8_t* out) const {
    if (!out || offset < 0 || bytes < 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    // Both values are known not to be negative; adding them as size_t avoids int overflow.
    if (!v || size_t(offset) + size_t(bytes) > v->data.size()) return false;
    if (bytes) std::memcpy(out, v->data.data() + offset, size_t(bytes));
    return true;
}

bool Mixer::Write(int id, int offset, int bytes, const uint8_t* in) {
    if (!in || offset < 0 || bytes < 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v || size_t(offset) + size_t(bytes) > v->data.size()) return false;
    if (bytes) std::memcpy(v->data.data() + offset, in, size_t(bytes));
    return true;
}

bool Mixer::SetRate(int id, int rate) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v) return false;
    if (rate == 0) rate = v->originalRate;  // 0 restores the buffer's own rate
    if (!RateOk(rate)) return false;
    v->rate = rate;
    return true;
}

bool Mixer::SetVolume(int id, int volume) {
    // Values out of range are refused, not clamped.
    if (volume > 0 || volume < -10000) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v) return false;
    v->volume = volume;
    v->gain = GainFromAttenuation(volume);
    return true;
}

// The position is left alone, so a stopped voice resumes where it was. Calling it on a playing
// voice only changes the looping flag.
bool Mixer::Play(int id, bool looping) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v) return false;
    v->playing = true;
    v->looping = looping;
    return true;
}

bool Mixer::Stop(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v) return false;
    v->playing = false;
    return true;
}

uint32_t Mixer::Status(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    if (!v || !v->playing) return 0;
    return kSoundStatusPlaying | (v->looping ? kSoundStatusLooping : 0);
}

int Mixer::Position(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return 0;
    int64_t frame = int64_t(v->position >> 32);
    // SetPosition can land in the partial frame at the end of the data, which Mix treats as past
    // the end; a one-shot then starts from 0, as reported here.
    if (frame >= v->frames) frame = 0;
    return int(frame * v->blockAlign);
}

bool Mixer::SetPosition(int id, int bytePosition) {
    if (bytePosition < 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = Find(id);
    if (!v || size_t(bytePosition) >= v->data.size()) return false;
    // Rounds down to a whole frame: byte 7 with 4-byte frames is frame 1.
    v->position = uint64_t(bytePosition / v->blockAlign) << 32;
    return true;
}

uint64_t Mixer::FramesMixed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return framesMixed_;
}

void Mixer::Mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const int outChannels = channels_;
    const size_t samples = size_t(frames) * size_t(outChannels);
    // The buffer only grows, so once the largest block has been seen Mix allocates no more.
    if (accum_.size() < samples) accum_.resize(samples);
    int32_t* acc = accum_.data();
    std::memset(acc, 0, samples * sizeof(int32_t));

    for (auto& slot : voices_) {
        Voice* v = slot.get();
        if (!v || !v->playing || v->frames == 0) continue;
        // Source frames per output frame in 32.32: 22050 played at 44100 gives 0x80000000, half a
        // frame.
        const uint64_t step = (uint64_t(v->rate) << 32) / uint64_t(rate_);
        const uint64_t length = uint64_t(v->frames) << 32;
        const int64_t gain = v->gain;
        uint64_t pos = v->position;
        if (pos >= length) pos = v->looping ? pos % length : 0;
        for (int i = 0; i < frames; ++i) {
            const int64_t frame = int64_t(pos >> 32);
            const int64_t frac = int64_t((pos >> 16) & 0xFFFF);
            int64_t next = frame + 1;
            // The last frame has no successor: a loop blends into its first frame, a one-shot
            // holds its last value.
            if (next >= v->frames) next = v->looping ? 0 : frame;
            int32_t s[2];
            for (int c = 0; c < v->channels; ++c) {
                const int64_t a = v->Sample(frame, c);
                const int64_t b = frac ? v->Sample(next, c) : a;
                // Interpolates, then applies the gain: a = 1000, b = 2000, frac = 0x8000 gives
                // 1500, and a gain of 32768 makes it 750.
                s[c] = int32_t(((a + (((b - a) * frac) >> 16)) * gain) >> 16);
            }
            int32_t* o = acc + size_t(i) * size_t(outChannels);
            if (outChannels == 1) {
                o[0] += v->channels == 1 ? s[0] : (s[0] + s[1]) >> 1;
            } else if (v->channels == 1) {
                o[0] += s[0];
                o[1] += s[0];
            } else {
                o[0] += s[0];
                o[1] += s[1];
            }
            pos += step;
            if (pos >= length) {
                if (v->looping) {
                    // A remainder, not one subtraction, because a step can be longer than a very
                    // short loop.
                    pos %= length;
                } else {
                    // A finished one-shot stops with its cursor back at the start, so that it
                    // can be played again.
                    v->playing = false;
                    pos = 0;
                    // The rest of the block gets nothing from this voice.
                    break;
                }
            }
        }
        v->position = pos;
    }

    for (size_t i = 0; i < samples; ++i) {
        // Clipped only after all voices are summed, so opposite peaks can cancel out first.
        int32_t x = acc[i];
        if (x > 32767) x = 32767;
        if (x < -32768) x = -32768;
        out[i] = int16_t(x);
    }
    // Counts silent blocks too, so it follows the output and not the voices.
    framesMixed_ += uint64_t(frames);
}

}  // namespace vl::media
