// Fuzz target: a still picture or intra frame payload (its quality forced negative).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "video/HnmDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> picture(size_t(kHnmFrameWidth) * kHnmFrameHeight);
    std::vector<uint8_t> payload(data, data + size);
    if (size >= 4) payload[3] |= 0x80;
    HnmDecoderInit(16);
    HnmDecodeFrame(payload.data(), payload.size(), nullptr, picture.data());
    return 0;
}
