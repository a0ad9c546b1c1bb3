// The game's WAV loader on arbitrary bytes: header rules, chunk walk and the data read.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/MyFile.h"
#include "sound/MySound.h"
#include "sound/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (MemInit(), true);
    (void)ready;
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    WavInfo info;
    if (WavReadHeader(file, &info, nullptr)) {
        if (info.dataOffset + int64_t(info.dataBytes) > int64_t(size)) __builtin_trap();
    }
    std::rewind(file);
    if (SoundLoadStream(3, file)) {
        SoundSlotInfo slot;
        SoundGetSlot(3, &slot);
        if (slot.size < 0 || size_t(slot.size) > size) __builtin_trap();
        // Touch every byte that was kept.
        uint32_t sum = 0;
        for (int32_t i = 0; i < slot.size; ++i) sum += static_cast<const uint8_t*>(slot.data)[i];
        if (sum == 0xFFFFFFFFu) __builtin_trap();  // keeps the reads
    }
    SoundFreeSlot(3);
    std::fclose(file);
    return 0;
}
