// The spine: program entry, start-up and shut-down chains, main loop.
#pragma once

#include <cstdint>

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
// Draws the current picture into the back surface without flipping; a display status.
int32_t GameRedrawBackground();
// End credits over the looping video "fin.hns" (defined with the interface's credits code).
void GameEndSequence();
// The configuration file "vorlanque.cfg": panning speed and music volume, 0 to 4 each.
void GameLoadConfig();
void GameSaveConfig();
