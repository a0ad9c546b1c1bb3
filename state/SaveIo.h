// The save game sections' transfers: runs of signed 32-bit little-endian words.
#pragma once

#include <cstdint>

#include "platform/MyFile.h"

// Writes count words; on a failed write closes the file and returns the file module's code.
int32_t SaveWriteWords(FileHandle file, const int32_t* words, int32_t count);
// Where a save game is read from: an open file, or bytes in memory (tools, fuzzing).
class SaveReader {
  public:
    virtual ~SaveReader() = default;
    // 0 and the bytes read (fewer at the end: a successful short read), or the failure code.
    virtual int32_t Read(void* destination, uint32_t count, uint32_t* got) = 0;
    virtual int32_t Close() = 0;
};

class FileSaveReader : public SaveReader {
  public:
    explicit FileSaveReader(FileHandle file) : file_(file) {}
    int32_t Read(void* destination, uint32_t count, uint32_t* got) override {
        return FileRead(file_, destination, count, got);
    }
    int32_t Close() override { return FileClose(file_); }

  private:
    FileHandle file_;
};

class MemorySaveReader : public SaveReader {
  public:
    MemorySaveReader(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}
    int32_t Read(void* destination, uint32_t count, uint32_t* got) override;
    int32_t Close() override { return 0; }

  private:
    const uint8_t* data_;
    uint32_t size_;
    uint32_t pos_ = 0;
};

// Reads up to count words; *got is the number of whole words read (a short file is a
// successful short read). On a failed read closes the source and returns the code.
int32_t SaveReadWords(SaveReader& source, int32_t* words, int32_t count, int32_t* got);

inline void SavePutWord(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint32_t SaveGetWord(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
