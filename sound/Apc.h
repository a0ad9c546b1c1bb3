// APC: 16-bit PCM, mono or stereo, at 4 bits a sample (IMA ADPCM steps) behind a 32-byte
// header of its own. The cut-scenes carry their sound track in it, delivered in pieces that are
// decoded one after the other through one ApcStream.
#pragma once

#include <cstddef>
#include <cstdint>

enum ApcError : int32_t {
    ADPCMERR_OK = 0,
    ADPCMERR_ODDPCMSIZE = 1,
    ADPCMERR_INVALIDPCMSIZE = 2,
    ADPCMERR_INVALIDPCMSIZEPTR = 3,
    ADPCMERR_INVALIDPCMBUFPTR = 4,
    ADPCMERR_INVALIDFREQUENCYPTR = 5,
    ADPCMERR_INVALIDADPCMSIZE = 6,
    ADPCMERR_INVALIDADPCMSIZEPTR = 7,
    ADPCMERR_INVALIDADPCMBUFPTR = 8,
    ADPCMERR_INVALIDSTEREOPTR = 9,
    ADPCMERR_INVALIDSTREAMSTRUCTPTR = 10,
    ADPCMERR_INVALIDFILETYPE = 11,
    ADPCMERR_INVALIDFILEVERS = 12,
};

constexpr int32_t kApcHeaderSize = 32;

// The header as stored (little-endian on disk; use ApcGetInfo rather than reading it directly).
struct ApcHeader {
    char magic[8];    // "ZELK_APC"
    char version[4];  // "1.20"
    int32_t sampleCount;
    int32_t frequency;
    int32_t initialLeft;
    int32_t initialRight;
    int32_t stereo;  // bit 0
};
static_assert(sizeof(ApcHeader) == kApcHeaderSize);

// All the decoder's state: independent streams never disturb each other. Between two ApcDecode
// calls a caller may move the stream to a new piece of data; predictors, indexes and counts
// carry on across the pieces. Move it with ApcStreamSetData, which sets the piece's end too:
// decoding never reads at or past `end` (a `position` moved by hand past the old end decodes
// nothing until `end` follows it).
struct ApcStream {
    int32_t stereo = 0;
    const uint8_t* position = nullptr;  // next data byte to read
    int32_t phase = 0;                  // mono: 1 while the low nibble of savedByte is pending
    int32_t frequency = 0;
    int32_t totalFrames = 0;
    int32_t remainingFrames = 0;
    int32_t leftPredictor = 0, rightPredictor = 0;
    int32_t leftIndex = 0, rightIndex = 0;  // step table indexes (the steps follow them)
    uint8_t savedByte = 0;
    // One past the last readable data byte; decoding stops there (the frames it could not
    // decode are reported missing). Null means unbounded: the caller vouches for the data.
    const uint8_t* end = nullptr;
};

// Out size = pcmSize / 4 + 33 (header, data and one spare byte).
int32_t ApcEncodedSize(int32_t pcmSize, int32_t* outSize, int32_t stereo);
// PCM: 16-bit signed samples, interleaved left-right in stereo; pcmSize in bytes.
// outSize must be exactly the ApcEncodedSize.
int32_t ApcEncode(const int16_t* pcm, int32_t pcmSize, uint8_t* out, int32_t outSize,
                  int32_t frequency, int32_t stereo);
// `available` is the number of bytes readable at `header` (fewer than 32: not an APC file).
// pcmSize = sample count x 4 in stereo, x 2 in mono.
int32_t ApcGetInfo(const void* header, size_t available, int32_t* pcmSize, int32_t* frequency,
                   int32_t* stereo);
// `data` holds the header followed by `available - 32` data bytes.
int32_t ApcOpenStream(const void* data, size_t available, ApcStream* stream);
// Points the stream at the next piece of data.
void ApcStreamSetData(ApcStream* stream, const void* data, size_t size);
// Decodes up to `wanted` frames at *output (wanted x channels samples) and advances *output.
// *missing = the frames asked for but not delivered (the caller fills them, e.g. with silence).
int32_t ApcDecode(int16_t** output, ApcStream* stream, int32_t wanted, int32_t* missing);
// "Adpcm Error : " + the code's name ("Unknown Error" for any other code). `out` holds at
// least kApcErrorTextSize characters.
constexpr size_t kApcErrorTextSize = 64;
void ApcErrorText(int32_t code, char* out);
