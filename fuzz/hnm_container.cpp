// Fuzz target: an HNM file's header, frame and block walk, as the player and tools do it.
#include <cstddef>
#include <cstdint>

#include "video/HnmContainer.h"

// Checks the header, then looks for a picture payload and walks the frames from the end of the
// header, until a block walk fails, a frame has size zero or the data runs out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HnmHeader header;
    if (!HnmParseHeader(data, size, header)) return 0;
    (void)HnmHeaderMagicOk(header);
    (void)HnmHeaderFrameSizeOk(header);
    (void)HnmHeaderSampleRate(header);
    const uint8_t* payload;
    uint32_t payloadSize;
    if (HnmFindPicturePayload(data, size, &payload, &payloadSize)) {
        // Reading the last byte exposes a range that overruns the data, and volatile keeps the
        // read from being optimised away.
        volatile uint8_t sink = payloadSize ? payload[payloadSize - 1] : 0;
        (void)sink;
    }
    size_t pos = kHnmHeaderSize;
    while (pos < size) {
        HnmFrameBlocks blocks;
        if (HnmFindBlocks(data + pos, size - pos, blocks) != HnmWalk::kOk) break;
        if (blocks.video && blocks.videoSize) {
            volatile uint8_t sink = blocks.video[blocks.videoSize - 1];
            (void)sink;
        }
        if (blocks.sound && blocks.soundSize) {
            volatile uint8_t sink = blocks.sound[blocks.soundSize - 1];
            (void)sink;
        }
        // A zero size would leave pos unchanged and loop forever.
        if (blocks.frameSize == 0) break;
        pos += blocks.frameSize;
    }
    return 0;
}
