// The configuration file reader on arbitrary bytes: settings always end up within 0..4.
#include <cstddef>
#include <cstdint>

#include "state/Config.h"

// Parses the input, encodes the two settings and parses that again, so a pair that does not
// survive the round trip traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both start outside the valid range, so a setting the parser leaves unwritten trips the range
    // check.
    int32_t pan = -1, music = -1;
    bool used = ConfigParse(data, static_cast<uint32_t>(size), &pan, &music);
    if (pan < 0 || pan > kConfigMax || music < 0 || music > kConfigMax) __builtin_trap();
    if (used != (size >= kConfigFileSize)) __builtin_trap();
    if (!used && (pan != kConfigDefault || music != kConfigDefault)) __builtin_trap();
    uint8_t round[kConfigFileSize];
    ConfigEncode(pan, music, round);
    int32_t pan2 = -1, music2 = -1;
    if (!ConfigParse(round, sizeof round, &pan2, &music2) || pan2 != pan || music2 != music) {
        __builtin_trap();
    }
    return 0;
}
