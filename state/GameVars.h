// The 80 game variables (level starts and save games are in state/SaveGame.h).
#pragma once

#include <cstdint>

#include "platform/MyFile.h"

class SaveReader;

constexpr int32_t kVarCount = 80;

// Start-up and shut-down chain steps: nothing to do.
int32_t GameVarsStart();
int32_t GameVarsStop();

int32_t VarGet(int32_t index);
void VarSet(int32_t index, int32_t value);
void VarReset();
int32_t VarWrite(FileHandle file);
int32_t VarRead(FileHandle file);
int32_t VarRead(SaveReader& source);
