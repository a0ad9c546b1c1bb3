/*
 * Keeps a table of sound buffers by handle and turns each call on them into a step of the mixer,
 * which the backend's audio callback pulls for output. EnumSoundCards comes first, since buffers
 * and formats are refused for a card it has not listed. GetSoundBuffer then reserves a handle and
 * creates the mixer's buffer under the same number, and LockSoundBuffer and UnlockSoundBuffer fill
 * it through a staging copy. The handle table, hasBuffer_, the locks and the mixer's buffers have
 * to change together, which is why creation and release go through GetSoundBuffer and
 * ReleaseSoundBuffer.
 */
#include "media/SoundDevice.h"

#include <algorithm>
#include <cstring>

#include "media/Backend.h"
#include "media/MessageReporter.h"
#include "media/Mixer.h"

namespace vl::media {

namespace {

constexpr char kDsound[] = "DSound ERROR";

}  // namespace

// Constructor and destructor are defined here because the header only declares Mixer and
// MessageReporter, and unique_ptr needs the whole types to delete them.
SoundDevice::SoundDevice()
    : mixer_(std::make_unique<Mixer>()), reporter_(std::make_unique<MessageReporter>()) {}

SoundDevice::~SoundDevice() {
    // The audio callback uses the mixer: stop it first.
    CloseOutput();
}

void SoundDevice::Report(const char* caption, const char* text) {
    reporter_->Show(caption, text);
}

int32_t SoundDevice::Checked(bool done, const char* text, int32_t code) {
    if (done) return 0;
    Report(kDsound, text);
    return code;
}

// Bytes written but not yet unlocked are dropped. The staging copy is sized for one particular
// buffer, so it must go before the handle serves another one.
void SoundDevice::ForgetLock(int32_t handle) {
    locks_[handle] = Lock();
    lockStaging_[handle].reset();
}

bool SoundDevice::OpenOutput(int rate, int channels) {
    Backend& backend = CurrentBackend();
    // Our own open output has to be closed first, or the AudioOpen test below would take it for
    // someone else's.
    if (audioOwned_) {
        backend.CloseAudio();
        audioOwned_ = false;
    }
    if (backend.AudioOpen()) return false;  // someone else holds the output
    mixer_->SetOutputFormat(rate, channels);
    AudioFormat format;
    // The format is read back from the mixer, so that the device is opened with what the mixer
    // will really produce.
    format.rate = mixer_->OutputRate();
    format.channels = mixer_->OutputChannels();
    // The callback holds a plain pointer, so the output must be closed before mixer_ is destroyed.
    Mixer* mixer = mixer_.get();
    audioOwned_ =
        backend.OpenAudio(format, [mixer](int16_t* out, int frames) { mixer->Mix(out, frames); });
    if (audioOwned_) {
        outRate_ = format.rate;
        outChannels_ = format.channels;
    }
    return audioOwned_;
}

// An output opened by another user of the backend is left running.
void SoundDevice::CloseOutput() {
    if (!audioOwned_) return;
    CurrentBackend().CloseAudio();
    audioOwned_ = false;
}

int32_t SoundDevice::EnumSoundCards(void* window) {
    window_ = window;
    cardCount_ = 0;
    // The driver list: the primary driver entry first, then each real device. Our one device
    // is the backend's audio output, when it can be opened.
    const bool device = audioOwned_ || OpenOutput(outRate_, outChannels_);
    struct Entry {
        const char* description;
        const char* driver;
    };
    // Must outlive the loop below: entries keeps only a pointer to its characters, which are
    // copied into descriptions_.
    const std::string name = std::string(CurrentBackend().Name()) + " audio output";
    const Entry entries[2] = {{"Primary Sound Driver", ""}, {name.c_str(), "vorlanque-mixer"}};
    // Without an output only card 0, the primary entry, is listed, and card 1 is then refused as
    // too high.
    const int count = device ? 2 : 1;
    for (int i = 0; i < count && cardCount_ < kMaxCards; ++i) {
        descriptions_[cardCount_] = entries[i].description;
        driverNames_[cardCount_] = entries[i].driver;
        opened_[cardCount_] = true;
        // Exclusive access to the window always succeeds here.
        ++cardCount_;
    }
    return cardCount_;
}

int32_t SoundDevice::InitSoundCard(int32_t card, int32_t frequency, int32_t bits,
                                   int32_t channels) {
    if (card < 0 || card >= cardCount_) {
        Report("InitSoundCard ERROR", "NumSoundCard too High");
        return 1057;
    }
    primaryMade_[card] = true;
    if (frequency < 100 || frequency > 100000 || (bits != 8 && bits != 16) ||
        (channels != 1 && channels != 2)) {
        Report(kDsound, "erreur Set Format");
        return 1056;
    }
    // The output always mixes in 16 bits; the rate and channels follow the request.
    if (frequency != outRate_ || channels != outChannels_) {
        outRate_ = frequency;
        outChannels_ = channels;
        // An open output is reopened in the new format; with none open, the mixer alone takes it.
        // A request equal to the current format, such as 22050 Hz with 1 channel at the start,
        // does neither.
        if (audioOwned_ && !OpenOutput(frequency, channels)) {
            Report(kDsound, "erreur Set Format");
            return 1056;
        }
        if (!audioOwned_) mixer_->SetOutputFormat(frequency, channels);
    }
    return 0;
}

int32_t SoundDevice::CloseSoundDevice() {
    // The output stops first, so that the callback is not mixing while the buffers are destroyed.
    CloseOutput();
    mixer_->DestroyAll();
    for (int i = 0; i < kMaxCards; ++i) {
        opened_[i] = false;
        primaryMade_[i] = false;
        descriptions_[i].clear();
        driverNames_[i].clear();
    }
    for (int h = 0; h < kMaxHandles; ++h) {
        hasBuffer_[h] = false;
        ForgetLock(h);
        handleTable_[h] = 0;
    }
    return 0;
}

int32_t SoundDevice::GetSoundBufferHandle(int32_t requested, int32_t* outHandle) {
    if (requested == 0 && outHandle) {
        // Scans upwards for the lowest free handle: with 1, 2 and 4 taken, it gives 3.
        for (int32_t h = 1; h < kMaxHandles; ++h) {
            if (handleTable_[h] == 0) {
                handleTable_[h] = -1;
                *outHandle = h;
                return 0;
            }
        }
    } else if (ValidHandle(requested) && handleTable_[requested] == 0) {
        handleTable_[requested] = -1;
        if (outHandle) *outHandle = requested;
        return 0;
    }
    // Reached when the table is full, but also when the requested handle is out of range or
    // already reserved, or when 0 is requested without an out place.
    Report("GetSoundBufferHandle error", "too many handle opened!");
    return 1054;
}

// Ends the reservation only; ReleaseSoundBuffer is what also removes the buffer behind it.
void SoundDevice::FreeSoundBufferHandle(int32_t handle) {
    if (ValidHandle(handle)) handleTable_[handle] = 0;
}

int32_t SoundDevice::GetSoundBuffer(int32_t card, int32_t frequency, int32_t bytes, int32_t bits,
                                    int32_t channels, int32_t* outHandle, int32_t requested) {
    if (card < 0 || card >= cardCount_) {
        Report("GetSoundBuffer ERROR", "NumSoundCard too High");
        return 1057;
    }
    if (!opened_[card]) return 0;
    int32_t handle = 0;
    if (outHandle) {
        if (int32_t code = GetSoundBufferHandle(0, &handle)) return code;
        *outHandle = handle;
    } else {
        // With no out place the caller must name a handle. This code is returned without a message
        // box.
        if (requested == 0) return 1032;
        if (int32_t code = GetSoundBufferHandle(requested, nullptr)) return code;
        handle = requested;
    }
    if (!mixer_->Create(handle, bytes, frequency, bits, channels)) {
        Report(kDsound, "erreur create buffer sound");
        // Keeping the handle reserved would let repeated failures use up the 255 handles.
        FreeSoundBufferHandle(handle);
        return 1033;
    }
    ForgetLock(handle);
    // Set last, so that GetSoundPosition on another thread sees the handle only once the mixer has
    // its buffer.
    hasBuffer_[handle] = true;
    return 0;
}

int32_t SoundDevice::ReleaseSoundBuffer(int32_t handle) {
    if (!HasBuffer(handle)) return 0;
    FreeSoundBufferHandle(handle);
    // Cleared before the mixer's buffer goes, so that later position queries turn back at
    // HasBuffer.
    hasBuffer_[handle] = false;
    mixer_->Stop(handle);
    mixer_->Destroy(handle);
    ForgetLock(handle);
    return 0;
}

int32_t SoundDevice::LockSoundBuffer(int32_t handle, int32_t offset, int32_t bytes, void** address,
                                     int32_t* lockedSize) {
    if (!HasBuffer(handle)) return 0;
    const int32_t size = mixer_->Bytes(handle);
    // A range longer than the buffer is refused, while one that merely runs past the end is
    // shortened: in a 1000-byte buffer, 400 bytes from 800 lock 200.
    if (!address || !lockedSize || offset < 0 || offset >= size || bytes <= 0 || bytes > size) {
        Report(kDsound, "erreur Lock buffer sound");
        return 1037;
    }
    // Only the part up to the end of the buffer is given for a range that wraps.
    const int32_t locked = std::min(bytes, size - offset);
    // The caller writes into a copy that UnlockSoundBuffer hands to the mixer at once: the
    // audio thread never reads bytes that are being written.
    if (locks_[handle].active) UnlockSoundBuffer(handle);
    // Sized for the whole buffer and kept between locks, so any later range fits at its own
    // offset.
    if (!lockStaging_[handle]) lockStaging_[handle].reset(new uint8_t[size_t(size)]);
    uint8_t* staging = lockStaging_[handle].get();
    // Filled with the current sound first: unlocking writes the whole range back, including bytes
    // the caller never touched.
    mixer_->Read(handle, offset, locked, staging + offset);
    locks_[handle] = Lock{offset, locked, true};
    *address = staging + offset;
    *lockedSize = locked;
    return 0;
}

int32_t SoundDevice::UnlockSoundBuffer(int32_t handle) {
    if (!HasBuffer(handle)) return 0;
    Lock& lock = locks_[handle];
    if (!lock.active) return 0;
    // When the write fails the lock stays active, so the same bytes can be unlocked again.
    if (!mixer_->Write(handle, lock.offset, lock.size, lockStaging_[handle].get() + lock.offset)) {
        Report(kDsound, "erreur UnLock buffer sound");
        return 1039;
    }
    lock = Lock();
    return 0;
}

int32_t SoundDevice::GetSoundPosition(int32_t handle, int32_t* playPosition,
                                      int32_t* writePosition) {
    if (!HasBuffer(handle)) return 0;
    // The mixer reads the buffer as it plays: what it has consumed is both what has been
    // played and where writing is safe again.
    const int32_t position = mixer_->Position(handle);
    if (playPosition) *playPosition = position;
    if (writePosition) *writePosition = position;
    return 0;
}

// As in the three calls after it, a handle without a buffer is ignored and counts as success, with
// no message box.
int32_t SoundDevice::SetSoundFrequency(int32_t handle, int32_t frequency) {
    if (!HasBuffer(handle)) return 0;
    return Checked(mixer_->SetRate(handle, frequency), "erreur Set Freq", 1047);
}

int32_t SoundDevice::SetSoundVolume(int32_t handle, int32_t volume) {
    if (!HasBuffer(handle)) return 0;
    return Checked(mixer_->SetVolume(handle, volume), "erreur Set Volume", 1048);
}

int32_t SoundDevice::PlaySoundBuffer(int32_t handle, int32_t looping) {
    if (!HasBuffer(handle)) return 0;
    return Checked(mixer_->Play(handle, looping != 0), "erreur play Sound", 1050);
}

int32_t SoundDevice::StopSoundBuffer(int32_t handle) {
    if (!HasBuffer(handle)) return 0;
    return Checked(mixer_->Stop(handle), "erreur stop Sound", 1051);
}

int32_t SoundDevice::GetSoundStatus(int32_t handle, uint32_t* status) {
    if (!HasBuffer(handle)) {
        if (status) *status = 0;
        return -1;
    }
    if (status) *status = mixer_->Status(handle);
    return 0;
}

// Returns a reference, hence the static empty string for an index outside the table.
const std::string& SoundDevice::CardDescription(int card) const {
    static const std::string kNone;
    return card >= 0 && card < kMaxCards ? descriptions_[card] : kNone;
}

bool SoundDevice::HasBuffer(int32_t handle) const {
    return ValidHandle(handle) && hasBuffer_[handle];
}

}  // namespace vl::media
