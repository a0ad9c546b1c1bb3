// AVI clips: decoded with FFmpeg and shown at their own size in the middle of the frame, with
// their sound on the platform's audio output. The game's sound module is shut down meanwhile.
#pragma once

#include <cstdint>

// Start-up and shut-down chain steps; 0 success, 1 failure ("AVI init Failure.").
int32_t AviInit();
int32_t AviShutdown();
// Plays the clip (a game path) until its end or Escape. 0 success; 1 and "AVI Failure." with
// the decoder's error code when it cannot be opened or decoded.
int32_t AviPlay(const char* path);
// The clip's top-left corner in a client area of the given size.
void AviCenterWindow(int32_t clientWidth, int32_t clientHeight, int32_t clipWidth,
                     int32_t clipHeight, int32_t* x, int32_t* y);

// What the last AviPlay did, for tests and tools.
struct AviStats {
    int32_t x = 0, y = 0;  // the clip's place in the frame
    int32_t width = 0, height = 0;
    int32_t frames = 0;      // pictures presented
    int32_t reachedEnd = 0;  // 1 when the clip played to its end (0 after Escape)
    int32_t sound = 0;       // 1 when its sound track played
};
const AviStats& AviLastStats();
