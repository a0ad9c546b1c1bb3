// The main window and its window procedure, fed by the backend's events.
#pragma once

#include <cstdint>

#include "media/Backend.h"
#include "media/WindowHelper.h"

// Creates the window and the WindowHelper; 0, 1 ("Window init Failure.") or 2.
int32_t WindInit();
int32_t WindShutdown();
vl::media::WindowHelper* WindGetHelper();
// Creates and shows the window titled "Les Vorlanque, le jeu"; the window or null.
void* WindCreate(void* instance);
// The window procedure: every event first clears typedChar; focus and minimising set
// appActive; a close request (or SIGTERM, SIGINT) runs the close hook and ends the process
// with code 0; text input sets typedChar;
// Escape clears aviPlaying.
void WindProc(const vl::media::BackendEvent& event);
// What a close request does before the process ends with 0 (the program hands over its
// settings save at start-up).
void WindSetCloseHook(void (*beforeExit)());
// Pumps every pending message of the main window (a no-op without a helper).
void WindPumpMessages();
// Pumps at most one message, so that a frame loop stays responsive without draining the queue.
void WindPumpOne();
