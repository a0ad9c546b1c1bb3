// The spine: program entry, start-up and shut-down chains, main loop.
#pragma once

#include <cstdint>

#include "interface/EndSequence.h"
#include "scene/Background.h"
#include "state/Config.h"

// The game's program entry; returns the exit code.
int GameMain();

// Start values of g_game and its snapshot block; 0, or 3 without memory.
int32_t GameInitGlobals();
// The start-up chain: 0, or the status of the first step that failed.
int32_t GameStartup();
// The shut-down chain: every step runs, results ignored.
void GameShutdown();
// The main loop until quit, then the end sequence; 0 or the first failing frame's status.
int32_t GameRun();
// One frame: poll, input, scene logic, drawing and flip; 0 or a display/picture status.
int32_t GameFrame();
// Message pump and the interface toggle keys (Space, right button, Escape); 1.
int32_t GamePoll();
// Hands the lower floors what they take from the higher ones (the cursor sprites and the scene's
// cursor choice to the mouse, the picture buffer to the stills, the data root to the resource
// sprites, the shut-down chain to the error record, the modules to the puzzle dispatcher, the
// level scripts to the scene engine). The start-up chain's first step does it; tests that start
// modules one by one call it first.
void HandFloorsTheirHooks();
