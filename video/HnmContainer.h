// The HNM container: the 64-byte file header, frames and the blocks inside a frame.
// Everything here works on bytes already in memory and checks them against the given size.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kHnmHeaderSize = 64;
// Panorama and still files keep their one picture payload's block header here.
constexpr size_t kHnmFirstBlockOffset = 68;

struct HnmHeader {
    char magic[4] = {};      // "HNM6"
    uint8_t audioFlags = 0;  // bit 7 stereo, bits 5-6 rate code (x 22050 Hz)
    uint8_t depth = 0;       // 15: 5-5-5 pictures, else 5-6-5
    int16_t width = 0;
    int16_t height = 0;
    uint32_t fileSize = 0;
    uint32_t frameCount = 0;
    uint32_t maxFrameSize = 0;
};

// Messages of the container, shown by the player through its borrowed MessageReporter.
inline constexpr const char* kHnmErrorCaption = "Erreur Hnm";
inline constexpr const char* kHnmBadVersionText = "Version incorrecte";
inline constexpr const char* kHnmBadHeaderText = "Header incorrect";
inline constexpr const char* kHnmSearchBlockCaption = "Search Block Error";
inline constexpr const char* kHnmSearchBlockText = "pas de block dans le Hnm. ";

// False when fewer than 64 bytes are given. Reads the fields; judges nothing.
bool HnmParseHeader(const uint8_t* data, size_t size, HnmHeader& header);
bool HnmHeaderMagicOk(const HnmHeader& header);      // magic is "HNM6"
bool HnmHeaderFrameSizeOk(const HnmHeader& header);  // maxFrameSize is not 0
int HnmHeaderChannels(const HnmHeader& header);      // 1 or 2
int HnmHeaderSampleRate(const HnmHeader& header);    // rate code x 22050 (0 for code 0)

// The frameWord at the start of a frame (4 readable bytes): 0 ends the stream; its low 24 bits
// are the frame's size, the step to the next frame.
uint32_t HnmFrameWord(const uint8_t* frame);
constexpr uint32_t HnmFrameSize(uint32_t frameWord) {
    return frameWord & 0xFFFFFF;
}

enum HnmSoundKind : int { kHnmSoundNone = 0, kHnmSoundFirst = 1 /* "AA" */, kHnmSoundNext = 2 };

// What the block walk of one frame found. When a frame holds several blocks of one kind,
// the last one counts.
struct HnmFrameBlocks {
    uint32_t frameSize = 0;          // low 24 bits of the frameWord: the step to the next frame
    const uint8_t* video = nullptr;  // payload of the last "IV"/"IX" block, or null
    uint32_t videoSize = 0;
    const uint8_t* sound = nullptr;  // payload of the last "AA"/"BB" block, or null
    uint32_t soundSize = 0;
    int soundKind = kHnmSoundNone;
    int unknownBlocks = 0;  // blocks with another tag (one "Search Block Error" each)
    int blockCount = 0;     // every block walked
};

enum class HnmWalk {
    kOk,       // blocks found (maybe none)
    kEnd,      // frameWord 0: the stream ends here
    kCorrupt,  // the frame or a block runs past the bytes given, the frame is shorter than its
               // frameWord, or a block is shorter than its 8-byte header
};

// Walks the blocks of the frame at `frame`; `available` bytes may be read from there.
HnmWalk HnmFindBlocks(const uint8_t* frame, size_t available, HnmFrameBlocks& blocks);

// Called for each block of a frame, in order, by HnmForEachBlock (for inspection tools).
struct HnmBlockInfo {
    uint32_t offset = 0;     // from the frame start
    uint32_t blockSize = 0;  // header included
    char tag[3] = {};
    const uint8_t* payload = nullptr;
    uint32_t payloadSize = 0;
};
HnmWalk HnmForEachBlock(const uint8_t* frame, size_t available,
                        void (*visit)(const HnmBlockInfo& block, void* context), void* context);

// The single picture payload of a panorama or still file, read as the panorama loader reads
// it (the block size at offset 68, the payload 8 bytes after it). False when the file is too
// short for it or the block size is below 8.
bool HnmFindPicturePayload(const uint8_t* file, size_t size, const uint8_t** payload,
                           uint32_t* payloadSize);
