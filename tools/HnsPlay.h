// `hns play FILE`: plays a cut-scene file through the game's player (written with the player).
#pragma once

#include "tools/Commands.h"

#include <cstdint>

// Arguments after "hns play". Returns the process exit code.
int HnsPlayCommand(const ToolArgs& args);

// Starts, on the current backend and from a fresh game state, the modules a cut-scene plays
// through. Returns 0, or the failing step's status (its error recorded); stops at that step.
int32_t HnsModulesStart();
// Shuts those modules down again (safe after a partial start) and frees the saved screen.
void HnsModulesStop();
