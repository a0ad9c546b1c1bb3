// The APC decoder on arbitrary bytes: header checks, then decoding in calls of varying size,
// part of the time with the data split into separate pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/Apc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t pcmSize = 0, rate = 0, stereo = 0;
    if (ApcGetInfo(data, size, &pcmSize, &rate, &stereo) != 0) return 0;
    ApcStream stream;
    if (ApcOpenStream(data, size, &stream) != 0) return 0;
    const int channels = stream.stereo ? 2 : 1;
    std::vector<int16_t> out(4096 * 2);
    const uint8_t* payload = data + kApcHeaderSize;
    const size_t payloadSize = size - kApcHeaderSize;
    // Split the data into pieces copied apart, so reading past a piece shows up.
    const size_t pieceSize = 1 + (payloadSize ? payload[0] % 97 : 0);
    const bool pieces = payloadSize && (payload[0] & 0x80);
    std::vector<uint8_t> piece;
    size_t taken = 0;
    for (int call = 0; call < 4096; ++call) {
        if (pieces) {
            if (taken >= payloadSize && stream.phase == 0) break;
            const size_t n = std::min(pieceSize, payloadSize - taken);
            piece.assign(payload + taken, payload + taken + n);
            taken += n;
            ApcStreamSetData(&stream, piece.empty() ? nullptr : piece.data(), piece.size());
        }
        int16_t* p = out.data();
        const int32_t wanted = 1 + (call * 37) % 4096;
        int32_t missing = 0;
        if (ApcDecode(&p, &stream, wanted, &missing) != 0) __builtin_trap();
        const int32_t got = int32_t((p - out.data()) / channels);
        if (got + missing != wanted || got < 0) __builtin_trap();
        if (!pieces && got == 0) break;
        if (stream.remainingFrames == 0) break;
    }
    return 0;
}
