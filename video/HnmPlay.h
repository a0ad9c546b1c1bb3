// The cut-scene player: plays one .hns file to its end or until Escape, with its sound track.
// A reading thread streams the file into a ring, a 10 ms clock follows the sound's position.
#pragma once

#include <cstdint>

// 1 when the player stopped the cut-scene with Escape, else 0.
int32_t HnmPlay(const char* path);

// Called for every frame shown, with the locked back surface, while creditsRolling is set;
// returns the new creditsRolling. The core installs the end credits' scroller here.
using HnmCreditsHook = int32_t (*)(uint16_t* surface);
void HnmSetCreditsHook(HnmCreditsHook hook);

// What the last HnmPlay did, for tests and benchmarks.
struct HnmPlayStats {
    uint32_t framesShown = 0;
    // Real time spent waiting for, decoding and presenting frames (pacing waits excluded).
    uint64_t busyMicros = 0;
    // One frame's sound duration in tenths of a millisecond (0 for a silent file).
    uint32_t frameTenthsMs = 0;
};
const HnmPlayStats& HnmLastPlayStats();
