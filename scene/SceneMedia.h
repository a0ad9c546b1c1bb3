// The scene media commands: panorama and still pictures, videos, the panel's random clip
// replay and the voice queue on sound channel 1.
#pragma once

#include <cstdint>

void LoadWarp(const char* name);
void LoadPicture(const char* name);
int32_t SetViewAngles(float alpha, float beta);
int32_t PlayVideo(const char* name);
// The search order of a video by name: .hns in the current folder, in Data, in the level's
// video folder, in misc; then .avi in the level's video folder, then the name itself.
int32_t PlayVideoFile(const char* name);
int32_t PlayRandomClip();

void QueueVoice(const char* name);
// 1 when the voice channel is busy (nothing queued), else 0.
int32_t QueueLoopingVoice(const char* name);
void VoicePump();
void VoiceFlush();
void StopVoice();
void VoiceClear();

// The queue's state, for tests and the save/interface code.
struct VoiceEntry {
    char name[256];
    int32_t state;  // 0 empty, 1 queued, 2 queued to loop
};
constexpr int32_t kVoiceQueueSize = 10;
const VoiceEntry* VoiceQueueEntries();
int32_t VoiceQueueNext();
int32_t VoiceStarted();
int32_t VoiceLooping();
// Empties the queue and its flags without touching the sound module (module reset).
void VoiceQueueReset();

// The random clip tables of the interface panel's replay.
constexpr int32_t kClipCountLevels12 = 43;
constexpr int32_t kClipCountLevels345 = 73;
extern const char* const kClipsLevels12[kClipCountLevels12];
extern const char* const kClipsLevels345[kClipCountLevels345];
