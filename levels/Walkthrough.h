// The headless input script's game-side verbs, so that a script plays the game from its own
// tables (zones, puzzle hit boxes, inventory slots) instead of hand-written pixel positions.
// Every verb emits real mouse and keyboard input and waits for its effect:
//
//   wait-scene NAME            until NAME is the current, entered scene and the frame loop runs
//   click-zone SCENE INDEX     in SCENE, aim the pointer's hot spot into zone INDEX (turning a
//                              panorama at the screen edges when the zone is out of view), click
//   walk-to SCENE              clicks go zones of panoramas until SCENE is reached, through the
//                              zones each panorama declares in the present state
//   hold-object N              opens the panel, puts down the object in the hand if another,
//                              takes object N from its inventory page, closes
//   solve-puzzle N             hands the input to puzzle N's player (PuzzlePlayers.h) while it
//                              runs; done at once for a number without a module (its click
//                              was answered "solved")
//   click-vial                 opens the panel and clicks the vial (the end-of-level test)
//   expect-var INDEX VALUE     the game variable holds VALUE, else the run fails (exit code 3)
//   expect-taken N             object N has left its place, else the run fails
//
// A verb that cannot finish within its time limit ends the run with exit code 3.
#pragma once

#include <cstdint>

namespace levels {

// Registers the verbs with the headless backend (done once at program start).
void RegisterWalkthroughVerbs();

// Counts the frames in which the scene engine called a level procedure (tests, walkthrough).
uint64_t SceneTickCount();
void NoteSceneTick();

}  // namespace levels
