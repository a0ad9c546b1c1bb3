// Milliseconds from the backend's monotonic microsecond clock. Callers use only differences
// of two readings, which stay right across the wrap of the 32-bit count.
#pragma once

#include <cstdint>

namespace vl::media {

class Clock {
  public:
    uint32_t GetTime();
};

}  // namespace vl::media
