// The game's keyboard module: a fresh poll of the key states at each test.
#pragma once

#include <cstdint>

#include "base/ScanCodes.h"
#include "media/Keyboard.h"

int32_t KeybInit();
int32_t KeybShutdown();
// 1 while the key is down, else 0.
int32_t KeybIsDown(int32_t scanCode);
int32_t KeybAnyDown();
vl::media::Keyboard* KeybGetDevice();
