// The game core's shared record: window, render mode, flags, pointer and buttons, settings,
// the frame snapshot. Process-wide, main thread only; GameInitGlobals sets the start values.
#pragma once

#include <cstdint>

enum RenderMode : int32_t { RENDER_NONE = 0, RENDER_WARP = 1, RENDER_STILL = 2 };

struct GameState {
    void* instance = nullptr;
    void* window = nullptr;
    int32_t appActive = 1;
    int32_t quit = 0;
    int32_t renderMode = RENDER_NONE;
    int32_t interfaceOpen = 0;
    int32_t currentZone = -1;
    int32_t pointerX = 320;
    int32_t pointerY = 240;
    int32_t leftDown = 0;
    int32_t rightDown = 0;
    int32_t leftClickTaken = 0;
    int32_t rightClickTaken = 0;
    uint8_t typedChar = 0;
    int32_t aviPlaying = 0;
    int32_t screenPitch = 1280;
    int32_t pixelBits = 16;
    uint16_t* snapshot = nullptr;  // 640 x 480 pixels, a memory block of 614400 bytes
    int32_t snapshotStale = 0;
    char currentPicture[256] = {};
    int32_t creditsRolling = 0;
    int32_t panSpeed = 2;
    int32_t musicVolume = 2;
};

extern GameState g_game;
