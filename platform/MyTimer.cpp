#include "platform/MyTimer.h"

#include "base/MyError.h"

namespace {
vl::media::Clock* g_clock = nullptr;
}

int32_t TimerInit() {
    return ErrorCreate(g_clock, "Timer init Failure.", "MyTimer", __LINE__);
}

int32_t TimerShutdown() {
    delete g_clock;
    g_clock = nullptr;
    return 0;
}

vl::media::Clock* TimerGet() {
    return g_clock;
}

uint32_t TimerGetTime() {
    // Before TimerInit a stand-in clock answers, so an early reading never crashes.
    if (g_clock) return g_clock->GetTime();
    vl::media::Clock clock;
    return clock.GetTime();
}
