// HNM encoders for the toolkit, the demo world and tests: still pictures (640 x 480 intra),
// panoramas (2048 x 768) and cut-scene videos (.hns with an APC sound track).
//
// Every payload written decodes, with the game's decoder, to exactly the reconstruction the
// encoder returns: copies are taken only from content already decoded (or from the previous
// picture), and every component ends on or before its 64th coefficient.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/PngIo.h"

// Builds the four streams of a video payload by hand (the encoders use it; tests use it to
// write any block code).
class HnmStreamWriter {
  public:
    void Bits(uint32_t value, int count);  // most significant bit first
    void Vector(uint16_t word);
    void Code(uint16_t code12);  // 12-bit codes, two per three bytes
    void Nibble(int nibble);     // low nibble of each byte first
    // Header, then the bit, vector, code and coefficient streams, each padded to 4 bytes.
    std::vector<uint8_t> Finish(int32_t quality);

  private:
    std::vector<uint32_t> words_;
    uint32_t current_ = 0;
    int used_ = 0;
    std::vector<uint8_t> vectors_;
    std::vector<uint16_t> codes_;
    std::vector<uint8_t> coefs_;
    bool halfNibble_ = false;
};

struct HnmEncodeStats {
    int dctBlocks = 0;
    int copyBlocks = 0;    // long-vector copies of whole blocks
    int seamCopies = 0;    // panorama copies whose source wraps across column 2047/0
    int motionBlocks = 0;  // predicted frames: motion copies
    int skipBlocks = 0;    // predicted frames: skips
};

// Pixels are 16-bit in the layout `pixelBits` (16: 5-6-5, 15: 5-5-5), rows without padding.
// `recon` (may be null) receives the decoder's output: 640 x 480 or 2048 x 768 pixels. The
// encoder runs HnmDecoderInit for the layout. Quality is limited to 1..100.
std::vector<uint8_t> HnmEncodeIntraPayload(const uint16_t* pixels, int quality, int pixelBits,
                                           std::vector<uint16_t>* recon,
                                           HnmEncodeStats* stats = nullptr);
std::vector<uint8_t> HnmEncodePredictedPayload(const uint16_t* pixels, const uint16_t* previous,
                                               int quality, int pixelBits,
                                               std::vector<uint16_t>* recon,
                                               HnmEncodeStats* stats = nullptr);
// `buffer` in panorama buffer order: row 0 is the bottom row of the scene.
std::vector<uint8_t> HnmEncodePanoramaPayload(const uint16_t* buffer, int quality, int pixelBits,
                                              std::vector<uint16_t>* recon,
                                              HnmEncodeStats* stats = nullptr);

// A whole picture file: header, one frame with one "IV" block holding the payload.
std::vector<uint8_t> HnmBuildPictureFile(const std::vector<uint8_t>& payload, int width, int height,
                                         int pixelBits);

// From an upright picture (a still must be 640 x 480, a panorama 2048 x 768). False with a
// reason for pictures of another size. `recon` gets the decoder's output buffer.
bool HnmEncodeStillFile(const RgbaImage& image, int quality, int pixelBits,
                        std::vector<uint8_t>& file, std::vector<uint16_t>* recon,
                        std::string* error);
bool HnmEncodePanoramaFile(const RgbaImage& image, int quality, int pixelBits,
                           std::vector<uint8_t>& file, std::vector<uint16_t>* recon,
                           std::string* error);

// A cut-scene: frame 0 intra, then predicted frames; sound in one "AA" block (header and 32
// frames' worth of sound) in frame 0, then one "BB" block of one frame's worth in each frame.
struct HnsVideo {
    std::vector<std::vector<uint16_t>> frames;  // 640 x 480 each, layout pixelBits
    std::vector<int16_t> pcm;                   // interleaved 16-bit samples; may be empty
    int rate = 22050;                           // 22050, 44100 or 66150
    int channels = 1;
    int fps = 15;
    int quality = 75;
    int pixelBits = 16;
};
bool HnsEncode(const HnsVideo& video, std::vector<uint8_t>& file,
               std::vector<std::vector<uint16_t>>* recon, std::string* error,
               HnmEncodeStats* stats = nullptr);

// Sound samples per channel in one video frame (always even), as HnsEncode lays them out.
int HnsSamplesPerFrame(int rate, int channels, int fps);

// A photo-like test picture: smooth gradients, soft blobs, sharp edges, fine texture and noise.
// Deterministic for a seed. Scenes wrap horizontally when `wrap` is set (for panoramas).
RgbaImage HnmNaturalPicture(int width, int height, uint32_t seed, bool wrap = false);
