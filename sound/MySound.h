// The game's sounds: 20 slots holding whole WAV files and 8 channels that play them through
// the sound device. Unlike the other modules, operations return 1 for success and 0 for
// failure (SoundInit/SoundShutdown excepted: 0 or the failure class). When sound is not
// available every load, play and stop does nothing and returns 1.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vl::media {
class SoundDevice;
}

constexpr int32_t kSoundSlots = 20;
constexpr int32_t kSoundChannels = 8;

// Start-up: 0, or 2 with "Sound init Failure." recorded.
int32_t SoundInit();
// Shut-down: closes and destroys the device, empties every slot; 0.
int32_t SoundShutdown();
// The device (null outside SoundInit/SoundShutdown); the cut-scene player borrows it.
vl::media::SoundDevice* SoundGetDevice();
// True when SoundInit found a real sound device.
bool SoundAvailable();

// Reads a WAV file (a game path, through the path resolver) into the slot.
int32_t SoundLoad(int32_t slot, const char* path);
// SoundLoad's work on a file already open (read from its start, left open); whether sound is
// available is not asked. For the toolkit and the fuzzer.
int32_t SoundLoadStream(int32_t slot, std::FILE* file);
int32_t SoundFreeSlot(int32_t slot);
int32_t SoundFreeAll();
// Level 0 (silent) to 127 (full), through the volume curve.
int32_t SoundSetVolume(int32_t slot, int32_t level);
int32_t SoundSetLoop(int32_t slot, int32_t loop);
int32_t SoundPlaySlot(int32_t slot, int32_t channel);
int32_t SoundPlay(int32_t slot);
int32_t SoundFindFreeChannel();
int32_t SoundPlayBuffer(const void* data, int32_t size, int32_t channel, int32_t loop,
                        int32_t frequency, int32_t bits, int32_t channels, int32_t volume);
int32_t SoundStop(int32_t channel);
int32_t SoundIsPlaying(int32_t channel);

// The attenuation (hundredths of a decibel) for a level, clamped to 0..127.
int32_t SoundVolumeForLevel(int32_t level);

// What SoundLoad takes from a WAV file.
struct SoundSlotInfo {
    const void* data = nullptr;
    int32_t size = 0;
    int32_t volume = 0;
    int32_t frequency = 0;
    int32_t bits = 0;
    int32_t channels = 0;
    int32_t loop = 0;
};
// The slot's fields (an empty slot has size 0); false outside 0..19.
bool SoundGetSlot(int32_t slot, SoundSlotInfo* info);
// The channel's device handle, or -1 when it has none.
int32_t SoundChannelHandle(int32_t channel);
