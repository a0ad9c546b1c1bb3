// Level starts and save games: the variables, the objects, the inventory, the scene and its
// angles in one file of "Games".
#pragma once

#include <cstdint>

class SaveReader;

constexpr uint32_t kSaveMagic = 0x3CA3D70Au;  // the bit pattern of 0.02f
constexpr int32_t kSaveFileSize = 1272;

void StartLevel(int32_t level);
// 0 success, 1 failure. Paths are game paths ("Games\name").
int32_t GameSave(const char* path);
int32_t GameLoad(const char* path);
// The same from bytes in memory (tools, fuzzing) or from any source.
int32_t GameLoadBytes(const uint8_t* data, uint32_t size);
int32_t GameLoadFrom(SaveReader& source);
