// The HNM picture decoders: panorama (2048 x 768), intra and predicted video frames
// (640 x 480). Payloads are checked against their size as they are decoded: a corrupt
// payload stops the decode with false (HnmDecodeErrorText says why) and never reads or writes
// outside the payload or the pictures. One decoder per process; not reentrant.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kHnmFrameWidth = 640;
constexpr int kHnmFrameHeight = 480;
constexpr int kHnmPanoramaWidth = 2048;
constexpr int kHnmPanoramaHeight = 768;
constexpr size_t kHnmPayloadHeaderSize = 24;

// The header of a video payload (of an "IV"/"IX" block, or of a picture file).
struct HnmPayloadHeader {
    int32_t quality = 0;  // negative: intra frame; magnitude 1..100
    uint32_t bitStreamOffset = 0;
    uint32_t vectorStreamOffset = 0;
    uint32_t codeStreamOffset = 0;
    uint32_t coefStreamOffset = 0;
    uint32_t coefStreamEnd = 0;
};
// False when fewer than 24 bytes are given.
bool HnmParsePayloadHeader(const uint8_t* payload, size_t size, HnmPayloadHeader& header);

// Builds every table for the pixel layout: 16 = 5-6-5, 15 = 5-5-5 (any other value: 5-6-5).
// Must run before the first decode and whenever the layout changes; repeating it is harmless.
void HnmDecoderInit(int pixelBits);
int HnmDecoderPixelBits();  // the layout of the last init (16 or 15), 0 before any

// Decodes a panorama payload into a 2048 x 768 picture (buffer row 0 = bottom of the scene).
// The picture is both the output and the source of copied blocks.
bool HnmDecodePanorama(const uint8_t* payload, size_t size, uint16_t* picture);

// Decodes a 640 x 480 frame. Quality >= 0: a predicted frame from `previous` and the part of
// `output` decoded so far; quality < 0: an intra frame (`previous` is not read).
// `previous` and `output` may be the same buffer.
bool HnmDecodeFrame(const uint8_t* payload, size_t size, const uint16_t* previous,
                    uint16_t* output);

// Why the last decode failed ("" after a success).
const char* HnmDecodeErrorText();
