/*
 * Reads HNM headers, frames and blocks from memory without copying payloads, so the pointers
 * handed out are valid only as long as the caller's buffer. HnmForEachBlock does the bounds
 * checking and passes each block to a callback; HnmFindBlocks builds on it to collect a frame's
 * video and sound. HnmFindPicturePayload bypasses the frame walk and reads one block at a fixed
 * offset. Header parsing is separate from judging, so callers test the magic and frame size
 * themselves.
 */
#include "video/HnmContainer.h"

#include <cstring>

#include "base/ByteIo.h"

using byte_io::Rd16;
using byte_io::Rd32;

bool HnmParseHeader(const uint8_t* data, size_t size, HnmHeader& header) {
    if (data == nullptr || size < kHnmHeaderSize) return false;
    std::memcpy(header.magic, data, 4);
    header.audioFlags = data[6];
    header.depth = data[7];
    // Sizes are signed: a stored value of 0x8000 or more comes out negative and is not rejected
    // here.
    header.width = static_cast<int16_t>(Rd16(data + 8));
    header.height = static_cast<int16_t>(Rd16(data + 10));
    header.fileSize = Rd32(data + 12);
    header.frameCount = Rd32(data + 16);
    header.maxFrameSize = Rd32(data + 28);
    return true;
}

bool HnmHeaderMagicOk(const HnmHeader& header) {
    return std::memcmp(header.magic, "HNM6", 4) == 0;
}

bool HnmHeaderFrameSizeOk(const HnmHeader& header) {
    return header.maxFrameSize != 0;
}

int HnmHeaderChannels(const HnmHeader& header) {
    return (header.audioFlags >> 7) + 1;
}

int HnmHeaderSampleRate(const HnmHeader& header) {
    // Flags 0xA0 give (0xA0 >> 5) & 3 = 1, so 22050 Hz, with bit 7 making it stereo; 0xC0 gives
    // 44100 Hz.
    return ((header.audioFlags >> 5) & 3) * 22050;
}

uint32_t HnmFrameWord(const uint8_t* frame) {
    return Rd32(frame);
}

HnmWalk HnmForEachBlock(const uint8_t* frame, size_t available,
                        void (*visit)(const HnmBlockInfo& block, void* context), void* context) {
    if (frame == nullptr || available < 4) return HnmWalk::kCorrupt;
    const uint32_t frameWord = Rd32(frame);
    // Tested on the whole word, before the size check: a word with a zero size but a nonzero top
    // byte is corrupt, not an end.
    if (frameWord == 0) return HnmWalk::kEnd;
    const uint32_t frameSize = HnmFrameSize(frameWord);
    // A frame holds at least its own frameWord; a smaller size would never move the reader on.
    if (frameSize < 4 || frameSize > available) return HnmWalk::kCorrupt;
    // Rounding down ignores one to three trailing bytes: a frame of 30 bytes is walked up to 28.
    const size_t frameEnd = frameSize & ~size_t{3};
    size_t pos = 4;
    while (pos < frameEnd) {
        // A block header and its payload must lie inside the frame.
        if (frameSize - pos < 8) return HnmWalk::kCorrupt;
        const uint32_t blockSize = Rd32(frame + pos);
        // Compared with the bytes left, not added to pos, so a huge block size cannot overflow the
        // test.
        if (blockSize < 8 || blockSize > frameSize - pos) return HnmWalk::kCorrupt;
        HnmBlockInfo info;
        info.offset = static_cast<uint32_t>(pos);
        info.blockSize = blockSize;
        info.tag[0] = static_cast<char>(frame[pos + 4]);
        info.tag[1] = static_cast<char>(frame[pos + 5]);
        info.payload = frame + pos + 8;
        info.payloadSize = blockSize - 8;
        // The visitor runs before later blocks are checked, so a walk that returns kCorrupt may
        // already have delivered some.
        visit(info, context);
        // Payloads are padded to four bytes, which keeps pos aligned: a 5-byte payload advances it
        // by 8 + 8 = 16. Padding may carry pos past frameEnd, which simply ends the loop.
        pos += 8 + ((static_cast<size_t>(info.payloadSize) + 3) & ~size_t{3});
    }
    return HnmWalk::kOk;
}

HnmWalk HnmFindBlocks(const uint8_t* frame, size_t available, HnmFrameBlocks& blocks) {
    blocks = HnmFrameBlocks();
    // A lambda without captures converts to the plain function pointer needed, so the result
    // travels through context.
    const HnmWalk walk = HnmForEachBlock(
        frame, available,
        [](const HnmBlockInfo& block, void* context) {
            HnmFrameBlocks& found = *static_cast<HnmFrameBlocks*>(context);
            ++found.blockCount;
            const char a = block.tag[0], b = block.tag[1];
            if ((a == 'I' && b == 'V') || (a == 'I' && b == 'X')) {
                found.video = block.payload;
                found.videoSize = block.payloadSize;
            } else if ((a == 'A' && b == 'A') || (a == 'B' && b == 'B')) {
                found.sound = block.payload;
                found.soundSize = block.payloadSize;
                found.soundKind = a == 'A' ? kHnmSoundFirst : kHnmSoundNext;
            } else {
                ++found.unknownBlocks;
            }
        },
        &blocks);
    if (walk == HnmWalk::kOk) blocks.frameSize = HnmFrameSize(Rd32(frame));
    // Payloads found before the damage are discarded, but the unknown count is kept so the caller
    // can still report those blocks.
    if (walk == HnmWalk::kCorrupt) {
        const int unknown = blocks.unknownBlocks;
        blocks = HnmFrameBlocks();
        blocks.unknownBlocks = unknown;
    }
    return walk;
}

bool HnmFindPicturePayload(const uint8_t* file, size_t size, const uint8_t** payload,
                           uint32_t* payloadSize) {
    if (file == nullptr || size < kHnmFirstBlockOffset + 8) return false;
    const uint32_t blockSize = Rd32(file + kHnmFirstBlockOffset);
    // The minimum of 8 is tested first so that blockSize - 8 cannot wrap; the size test above does
    // the same for the right-hand side. On failure the outputs are left untouched.
    if (blockSize < 8 || blockSize - 8 > size - (kHnmFirstBlockOffset + 8)) return false;
    *payload = file + kHnmFirstBlockOffset + 8;
    *payloadSize = blockSize - 8;
    return true;
}
