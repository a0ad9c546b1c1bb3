// The still-picture TGA decoder on arbitrary bytes, for both display layouts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/MyError.h"
#include "platform/MyFile.h"
#include "platform/MyTga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint16_t> buffer(kTgaWidth * kTgaHeight);
    if (size > 4u * 1024u * 1024u) return 0;
    int32_t used = MemGetUsed();
    for (int32_t bits : {16, 15}) {
        ErrorReset();
        int32_t status = TgaDecode(data, static_cast<uint32_t>(size), buffer.data(), bits);
        if (status != 0 && status != 3) __builtin_trap();
        if (status == 3 && ErrorGet().diagnose == nullptr) __builtin_trap();
    }
    // Every temporary block went back.
    if (MemGetUsed() != used) __builtin_trap();
    return 0;
}
