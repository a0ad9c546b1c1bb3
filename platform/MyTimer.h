// The game's millisecond clock: one Clock for the whole process.
#pragma once

#include <cstdint>

#include "media/Clock.h"

int32_t TimerInit();
int32_t TimerShutdown();
vl::media::Clock* TimerGet();
uint32_t TimerGetTime();
