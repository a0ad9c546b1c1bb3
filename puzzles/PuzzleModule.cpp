/*
 * Loads and frees a puzzle's sprites and sounds and supplies the pieces its run loop is built
 * from. ModuleLoad notes in ModuleFiles what it has taken as it goes, so ModuleRelease can undo a
 * load that stopped halfway. During a run StepClock paces the steps, PressTracker turns a held
 * button into one press, and FrameBegin and FrameEnd enclose the drawing. The number of the
 * running puzzle is kept here for others to read.
 */
#include "puzzles/PuzzleModule.h"

#include <cstdio>

#include "base/GameState.h"
#include "base/MyError.h"
#include "base/MyWind.h"
#include "media/Backend.h"
#include "media/Log.h"
#include "media/PathResolver.h"
#include "platform/MyFile.h"
#include "platform/MyKeyb.h"
#include "platform/MyScreen.h"
#include "platform/MyTimer.h"
#include "sound/MySound.h"
#include "sprites/Sprite.h"
#include "state/Disc.h"

namespace puzzles {

namespace {
int32_t g_running = 0;
}

int32_t ModuleLoad(ModuleFiles& files, const char* module, const char* const* sprites,
                   int32_t spriteCount, const char* const* sounds, int32_t soundCount) {
    // Emptied first, so after a failure ModuleRelease finds only what this load took.
    files = ModuleFiles{};
    if (g_game.pixelBits != 15 && g_game.pixelBits != 16) return 3;
    files.format = g_game.pixelBits == 15 ? kSprFormat1555 : kSprFormat565;
    SprBuildShades(files.format);
    char path[256];
    for (int32_t i = 0; i < spriteCount && i < kMaxModuleSprites; ++i) {
        std::snprintf(path, sizeof path, "%s\\%s\\%s.spr", PuzzlesRoot(), module, sprites[i]);
        uint8_t* block = LoadSprFile(path, files.format, nullptr);
        if (block == nullptr) {
            ErrorReport(0, "File open Failure.", "version 1.01", module, __LINE__);
            return 3;
        }
        files.sprites[i] = block;
        files.spriteCount = i + 1;
    }
    for (int32_t i = 0; i < soundCount && i < kMaxModuleSounds; ++i) {
        std::snprintf(path, sizeof path, "%s\\%s\\%s.wav", PuzzlesRoot(), module, sounds[i]);
        // Counted before the load, so ModuleRelease also frees the slot of a sound that failed.
        files.soundCount = i + 1;
        if (SoundLoad(i + 1, path) == 0) {
            // The puzzle then answers 0 at once: told here, as the sprites are by their loader.
            const auto host = vl::media::Paths().Resolve(path);
            vl::media::LogOnce(vl::media::LogLevel::Error, path, "sound file %s of %s %s", path,
                               module, host ? "is not a sound the game plays" : "is missing");
            ErrorReport(0, "File open Failure.", "version 1.01", module, __LINE__);
            return 3;
        }
    }
    return 0;
}

void ModuleRelease(ModuleFiles& files) {
    for (int32_t i = 0; i < files.spriteCount; ++i) {
        if (files.sprites[i] != nullptr) MemFree(files.sprites[i]);
        files.sprites[i] = nullptr;
    }
    files.spriteCount = 0;
    // Channels are stopped before the slots they may be playing from are freed.
    for (int32_t channel = 0; channel < kSoundChannels; ++channel) SoundStop(channel);
    for (int32_t slot = 1; slot <= files.soundCount; ++slot) SoundFreeSlot(slot);
    files.soundCount = 0;
}

StepClock::StepClock(uint32_t lengthMs) : length_(lengthMs), last_(TimerGetTime()) {}

bool StepClock::Due() {
    WindPumpMessages();
    uint32_t now = TimerGetTime();
    // The unsigned difference survives the timer's wrap: from 0xFFFFFFF6 to 10 is 20 ms, which is
    // due for a length of 20.
    if (static_cast<uint32_t>(now - last_) < length_) return false;
    // Restarting from now drops any lateness: after 45 ms a 20 ms clock gives one step, not two.
    last_ = now;
    return true;
}

bool PressTracker::NewPress(int32_t buttonsDown) {
    if (buttonsDown == 0) {
        wasDown_ = false;
        return false;
    }
    // Still held since an earlier step; a step with the buttons up must come before the next press
    // counts.
    if (wasDown_) return false;
    wasDown_ = true;
    return true;
}

int32_t FrameBegin(uint16_t** surface) {
    int32_t status = Screen_GetBackSurface(surface);
    if (status != 0) return status;
    // The pitch is in bytes and the blitter counts 16-bit pixels, so 1280 becomes 640.
    SprSetPitch(g_game.screenPitch / 2);
    return 0;
}

int32_t FrameEnd() {
    int32_t status = Screen_ReleaseBackSurface();
    if (status != 0) return status;
    return Screen_Flip();
}

void HoldFrame(uint32_t ms) {
    uint32_t start = TimerGetTime();
    // A held frame lasts seconds: slept through between pumps rather than spun.
    while (static_cast<uint32_t>(TimerGetTime() - start) < ms) {
        WindPumpMessages();
        vl::media::CurrentBackend().SleepMicroseconds(1000);
    }
}

bool EscapeDown() {
    return KeybIsDown(SCAN_ESCAPE) != 0;
}

int32_t RunningPuzzle() {
    return g_running;
}
void SetRunningPuzzle(int32_t number) {
    g_running = number;
}

void RunBegin(int32_t number) {
    g_game.pointerX = 320;
    g_game.pointerY = 240;
    SetRunningPuzzle(number);
}

void PlaySounds(const SoundList& sounds) {
    for (int32_t i = 0; i < sounds.count; ++i) SoundPlay(sounds.slot[i]);
}

}  // namespace puzzles
