// Fuzz target: a predicted frame payload (its quality forced non-negative), decoded from a
// patterned previous picture; odd sizes decode with one buffer as previous and output.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "video/HnmDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> previous, output;
    if (previous.empty()) {
        previous.resize(size_t(kHnmFrameWidth) * kHnmFrameHeight);
        for (size_t i = 0; i < previous.size(); ++i) previous[i] = uint16_t(i * 40503u);
        output.resize(previous.size());
    }
    std::vector<uint8_t> payload(data, data + size);
    if (size >= 4) payload[3] &= 0x7F;
    HnmDecoderInit(16);
    if (size & 1)
        HnmDecodeFrame(payload.data(), payload.size(), output.data(), output.data());
    else
        HnmDecodeFrame(payload.data(), payload.size(), previous.data(), output.data());
    return 0;
}
