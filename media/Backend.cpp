#include "media/Backend.h"

#include <chrono>
#include <memory>

#include "media/HeadlessBackend.h"

namespace vl::media {

namespace {
Backend* g_backend = nullptr;
// Used when nothing chose a backend (tests of the game modules, tools): headless, real clock.
std::unique_ptr<Backend> g_fallback;
}  // namespace

uint64_t SteadyMicroseconds() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

Backend& CurrentBackend() {
    if (!g_backend) {
        if (!g_fallback) g_fallback = std::make_unique<HeadlessBackend>();
        g_backend = g_fallback.get();
    }
    return *g_backend;
}

void SetCurrentBackend(Backend* backend) {
    g_backend = backend;
}

bool HasCurrentBackend() {
    return g_backend != nullptr;
}

}  // namespace vl::media
