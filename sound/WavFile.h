// WAV files: the header rules of the game's sound loader, and a plain PCM reader and writer
// for the toolkit and tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct WavInfo {
    int32_t formatTag = 0;  // ignored by the game: the data is played as PCM
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bytesPerSecond = 0;
    int32_t blockAlign = 0;
    int32_t bits = 0;
    int64_t dataOffset = 0;    // file position of the first sample
    uint32_t dataClaimed = 0;  // the data chunk's own size
    uint32_t dataBytes = 0;    // what the file really holds of it
};

// Reads the header from the start of the file as the game does: "RIFF", size, "WAVE"; the next
// chunk is the format whatever its name; chunks up to "data" skipped by their sizes. Fails on a
// file that ends before the data chunk, on 0 channels or more than 2, 0 Hz, or bits other than
// 8 and 16; `why` (may be null) then gets one line. A data chunk claiming more than the file
// holds keeps what is there (dataBytes). Leaves the file at the first sample.
bool WavReadHeader(std::FILE* file, WavInfo* info, const char** why);

// A whole PCM file read with the same rules.
struct WavData {
    WavInfo info;
    std::vector<uint8_t> pcm;
};
bool WavReadFile(const std::string& hostPath, WavData* out, std::string* why);

// A canonical PCM WAV file ("RIFF", "fmt " of 16 bytes, "data").
std::vector<uint8_t> WavBuild(const void* pcm, size_t bytes, int32_t rate, int32_t bits,
                              int32_t channels);
bool WavWriteFile(const std::string& hostPath, const void* pcm, size_t bytes, int32_t rate,
                  int32_t bits, int32_t channels);

// The samples as 16-bit signed (8-bit unsigned samples are widened); interleaved.
std::vector<int16_t> WavSamples16(const WavData& wav);
// The whole file as an APC stream (header and data); false with a reason.
bool WavEncodeApc(const WavData& wav, std::vector<uint8_t>* apc, std::string* why);
