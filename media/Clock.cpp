#include "media/Clock.h"

#include "media/Backend.h"

namespace vl::media {

uint32_t Clock::GetTime() {
    // counter / frequency x 1000 with a microsecond counter, truncated and cut to 32 bits.
    return static_cast<uint32_t>(CurrentBackend().NowMicroseconds() / 1000u);
}

}  // namespace vl::media
