// The configuration file "vorlanque.cfg": 8 bytes, panning speed then music volume, each a
// little-endian signed 32-bit value in 0 to 4. GameLoadConfig reads it at start-up,
// GameSaveConfig writes it at shut-down.
#pragma once

#include <cstdint>

constexpr uint32_t kConfigFileSize = 8;
constexpr int32_t kConfigDefault = 2;
constexpr int32_t kConfigMax = 4;

// The settings of a file's bytes: the defaults (2, 2) unless there are at least 8 bytes;
// values outside 0..4 are clamped into it. Returns true when the bytes were used.
bool ConfigParse(const uint8_t* data, uint32_t size, int32_t* panSpeed, int32_t* musicVolume);
// The 8 bytes of the file for the two settings.
void ConfigEncode(int32_t panSpeed, int32_t musicVolume, uint8_t out[8]);

// The configuration file "vorlanque.cfg": panning speed and music volume, 0 to 4 each.
void GameLoadConfig();
void GameSaveConfig();
