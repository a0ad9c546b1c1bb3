// The 80 game variables, level starts and save games.
#pragma once

#include <cstdint>

#include "platform/MyFile.h"

class SaveReader;

constexpr int32_t kVarCount = 80;
constexpr uint32_t kSaveMagic = 0x3CA3D70Au;  // the bit pattern of 0.02f
constexpr int32_t kSaveFileSize = 1272;

// Start-up and shut-down chain steps: nothing to do.
int32_t GameVarsStart();
int32_t GameVarsStop();

int32_t VarGet(int32_t index);
void VarSet(int32_t index, int32_t value);
void VarReset();
int32_t VarWrite(FileHandle file);
int32_t VarRead(FileHandle file);
int32_t VarRead(SaveReader& source);

void StartLevel(int32_t level);
// 0 success, 1 failure. Paths are game paths ("Games\name").
int32_t GameSave(const char* path);
int32_t GameLoad(const char* path);
// The same from bytes in memory (tools, fuzzing) or from any source.
int32_t GameLoadBytes(const uint8_t* data, uint32_t size);
int32_t GameLoadFrom(SaveReader& source);
