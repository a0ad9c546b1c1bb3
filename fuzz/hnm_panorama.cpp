// Fuzz target: a panorama payload decoded into a 2048 x 768 picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "video/HnmDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> picture(size_t(kHnmPanoramaWidth) * kHnmPanoramaHeight);
    HnmDecoderInit(size & 1 ? 15 : 16);
    HnmDecodePanorama(data, size, picture.data());
    return 0;
}
