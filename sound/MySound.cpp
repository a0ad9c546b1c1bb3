/*
 * Plays WAV sounds by copying a slot's samples into a device buffer that belongs to a channel. One
 * shared g_sound holds the device, the slots, the channels and the volume curve, and no lock
 * guards it. Until SoundInit has run, loads and plays return early without doing anything.
 * SoundLoad fills a slot through SoundLoadStream; SoundPlay picks a channel, and SoundPlaySlot
 * passes the slot's fields on to SoundPlayBuffer. A start first calls SoundStop on its channel,
 * which is where the buffer of a finished sound is given back.
 */
#include "sound/MySound.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/GameState.h"
#include "base/MyError.h"
#include "media/ContentHelp.h"
#include "media/PathResolver.h"
#include "media/SoundDevice.h"
#include "platform/MyFile.h"
#include "sound/WavFile.h"

namespace {

constexpr int32_t kNoHandle = -1;

// A slot is what SoundGetSlot reports; its data is a memory block of its own.
using Slot = SoundSlotInfo;

struct Channel {
    // Set only once a sound has started and cleared by SoundStop, so it stays 1 after a sound has
    // run out by itself.
    int32_t inUse = 0;
    int32_t handle = kNoHandle;
};

struct SoundState {
    std::unique_ptr<vl::media::SoundDevice> device;
    bool available = false;
    int32_t curve[128] = {};
    Slot slots[kSoundSlots];
    Channel channels[kSoundChannels];
};

SoundState g_sound;

bool SlotOk(int32_t slot) {
    return slot >= 0 && slot < kSoundSlots;
}
bool ChannelOk(int32_t channel) {
    return channel >= 0 && channel < kSoundChannels;
}

// Attenuation falls off exponentially as the level rises: level 1 gives -5279, level 64 gives -51,
// and levels 118 to 127 all give 0. Entry 0 is set apart at -10000, which also marks the table as
// computed for SoundVolumeForLevel.
void ComputeCurve(int32_t curve[128]) {
    curve[0] = -10000;
    for (int i = 1; i < 128; ++i) {
        double v = -std::floor(std::exp((127 - i) / 13.6) / 2.0);
        if (v < -10000) v = -10000;
        if (v > 0) v = 0;
        curve[i] = int32_t(v);
    }
}

// Drops the channel's buffer after a failed start.
int32_t DropChannelBuffer(Channel& channel) {
    g_sound.device->ReleaseSoundBuffer(channel.handle);
    channel.handle = kNoHandle;
    return 0;
}

}  // namespace

int32_t SoundInit() {
    // The slots own their memory, so it is freed before anything else is reset.
    SoundFreeAll();
    for (Slot& slot : g_sound.slots) slot.loop = 0;  // the volume survives a restart
    for (Channel& channel : g_sound.channels) channel = Channel();
    ComputeCurve(g_sound.curve);
    g_sound.available = false;

    g_sound.device.reset(new (std::nothrow) vl::media::SoundDevice);
    if (!g_sound.device) {
        ErrorReport(0, "Sound init Failure.", nullptr, "MySound", __LINE__);
        return 2;
    }
    // Decided before the card is opened and not taken back if InitSoundCard fails;
    // SoundPlayBuffer's HasBuffer test covers that case.
    g_sound.available = g_sound.device->EnumSoundCards(g_game.window) > 1;
    if (int32_t code = g_sound.device->InitSoundCard(0, 22050, 16, 1)) {
        ErrorReport(code, "Sound init Failure.", nullptr, "MySound", __LINE__);
        return 2;
    }
    return 0;
}

int32_t SoundShutdown() {
    if (g_sound.device) {
        g_sound.device->CloseSoundDevice();
        g_sound.device.reset();
    }
    SoundFreeAll();
    // The handles belonged to the device just destroyed, so they are forgotten rather than
    // released.
    for (Channel& channel : g_sound.channels) channel = Channel();
    g_sound.available = false;
    return 0;
}

vl::media::SoundDevice* SoundGetDevice() {
    return g_sound.device.get();
}

bool SoundAvailable() {
    return g_sound.available;
}

int32_t SoundVolumeForLevel(int32_t level) {
    // Lets levels be converted before SoundInit has run: a computed curve has -10000 here, an
    // untouched one 0.
    if (g_sound.curve[0] == 0) ComputeCurve(g_sound.curve);
    if (level < 0) level = 0;
    if (level > 127) level = 127;
    return g_sound.curve[level];
}

int32_t SoundLoad(int32_t slot, const char* path) {
    if (!g_sound.available) return 1;
    if (!SlotOk(slot)) return 0;
    // The old sound goes before the path is checked, so a failed load leaves the slot empty rather
    // than with its former sound.
    if (g_sound.slots[slot].data) SoundFreeSlot(slot);
    if (!path) return 0;
    if (!vl::media::Paths().Exists(path)) {
        // The music of the installation folder plays silently without its file.
        vl::media::TellMissingDataFile(path);
        return 0;
    }
    std::FILE* file = vl::media::Paths().OpenForRead(path);
    if (!file) return 0;
    const int32_t result = SoundLoadStream(slot, file);
    std::fclose(file);
    return result;
}

int32_t SoundLoadStream(int32_t slot, std::FILE* file) {
    if (!SlotOk(slot) || !file) return 0;
    if (g_sound.slots[slot].data) SoundFreeSlot(slot);
    WavInfo info;
    if (!WavReadHeader(file, &info, nullptr)) return 0;
    // Never more than the file holds: a short data chunk keeps the bytes that are there.
    void* data = nullptr;
    uint32_t got = 0;
    if (info.dataBytes > 0) {
        data = MemAlloc(info.dataBytes);
        if (!data) return 0;
        got = uint32_t(std::fread(data, 1, info.dataBytes, file));
    }
    // A file without sample bytes still loads with result 1, but the slot stays empty and
    // SoundPlaySlot returns 0 for it.
    if (got == 0) {
        MemFree(data);
        data = nullptr;
    }
    Slot& s = g_sound.slots[slot];
    s.data = data;
    s.size = int32_t(got);
    s.frequency = info.rate;
    s.bits = info.bits;
    s.channels = info.channels;
    // Loading resets the loop flag but leaves the volume alone, so a volume set earlier applies to
    // the next sound in this slot.
    s.loop = 0;
    return 1;
}

int32_t SoundFreeSlot(int32_t slot) {
    if (!SlotOk(slot)) return 0;
    Slot& s = g_sound.slots[slot];
    // The slot owns the block, const only in the shared struct. A pointer obtained through
    // SoundGetSlot is dead after this.
    MemFree(const_cast<void*>(s.data));
    s.data = nullptr;
    s.size = 0;
    return 1;
}

int32_t SoundFreeAll() {
    for (int32_t slot = 0; slot < kSoundSlots; ++slot) SoundFreeSlot(slot);
    return 1;
}

int32_t SoundSetVolume(int32_t slot, int32_t level) {
    if (!SlotOk(slot)) return 0;
    g_sound.slots[slot].volume = SoundVolumeForLevel(level);
    return 1;
}

int32_t SoundSetLoop(int32_t slot, int32_t loop) {
    if (!SlotOk(slot)) return 0;
    g_sound.slots[slot].loop = loop;
    return 1;
}

int32_t SoundPlaySlot(int32_t slot, int32_t channel) {
    if (!SlotOk(slot) || !ChannelOk(channel)) return 0;
    if (!g_sound.available) return 1;
    // Comes before the empty-slot test, so playing an empty slot still silences the channel.
    SoundStop(channel);
    const Slot& s = g_sound.slots[slot];
    if (s.size == 0 || !s.data) return 0;
    SoundPlayBuffer(s.data, s.size, channel, s.loop, s.frequency, s.bits, s.channels, s.volume);
    return 1;
}

int32_t SoundPlay(int32_t slot) {
    return SoundPlaySlot(slot, SoundFindFreeChannel());
}

// Goes by the device's status, not by inUse, so a channel whose sound has ended counts as free
// while it still holds its old buffer. With all channels busy, channel 0 is cut off and reused.
int32_t SoundFindFreeChannel() {
    for (int32_t channel = 0; channel < kSoundChannels; ++channel) {
        if (!SoundIsPlaying(channel)) return channel;
    }
    SoundStop(0);
    return 0;
}

int32_t SoundPlayBuffer(const void* data, int32_t size, int32_t channel, int32_t loop,
                        int32_t frequency, int32_t bits, int32_t channels, int32_t volume) {
    if (!g_sound.available || !g_sound.device) return 1;
    if (!ChannelOk(channel)) return 0;
    SoundStop(channel);
    if (size == 0) return 1;
    if (size < 0 || !data) return 0;
    vl::media::SoundDevice& device = *g_sound.device;
    Channel& ch = g_sound.channels[channel];
    if (device.GetSoundBuffer(0, frequency, size, bits, channels, &ch.handle, 0) != 0) {
        ch.handle = kNoHandle;
        return 0;
    }
    if (!device.HasBuffer(ch.handle)) {  // the card was not opened
        ch.handle = kNoHandle;
        return 0;
    }
    void* address = nullptr;
    int32_t locked = 0;
    if (device.LockSoundBuffer(ch.handle, 0, size, &address, &locked) != 0) {
        return DropChannelBuffer(ch);
    }
    // The copy below writes size bytes, so a shorter locked range would be overrun.
    if (locked != size) {
        device.UnlockSoundBuffer(ch.handle);
        return DropChannelBuffer(ch);
    }
    // The device plays from its own copy, so the slot may be freed or reloaded while the sound
    // runs.
    std::memcpy(address, data, size_t(size));
    if (device.UnlockSoundBuffer(ch.handle) != 0 || device.SetSoundVolume(ch.handle, volume) != 0 ||
        device.PlaySoundBuffer(ch.handle, loop) != 0) {
        return DropChannelBuffer(ch);
    }
    ch.inUse = 1;
    return 1;
}

int32_t SoundStop(int32_t channel) {
    if (!ChannelOk(channel)) return 0;
    if (!g_sound.available || !g_sound.device) return 1;
    Channel& ch = g_sound.channels[channel];
    if (!ch.inUse) return 1;
    int32_t result = 1;
    if (ch.handle != kNoHandle) {
        result = g_sound.device->StopSoundBuffer(ch.handle) == 0 ? 1 : 0;
        // Released even when the stop failed, so the channel ends up free whatever the result
        // says.
        g_sound.device->ReleaseSoundBuffer(ch.handle);
        ch.handle = kNoHandle;
    }
    ch.inUse = 0;
    return result;
}

int32_t SoundIsPlaying(int32_t channel) {
    // The inUse test also keeps kNoHandle from reaching the device, as a channel in use has a
    // handle.
    if (!ChannelOk(channel) || !g_sound.channels[channel].inUse || !g_sound.device) return 0;
    uint32_t status = 0;
    g_sound.device->GetSoundStatus(g_sound.channels[channel].handle, &status);
    return status != 0 ? 1 : 0;
}

bool SoundGetSlot(int32_t slot, SoundSlotInfo* info) {
    if (!SlotOk(slot) || !info) return false;
    *info = g_sound.slots[slot];
    return true;
}

int32_t SoundChannelHandle(int32_t channel) {
    return ChannelOk(channel) ? g_sound.channels[channel].handle : -1;
}
