/*
 * Turns runs of signed 32-bit words into little-endian bytes and back, with one transfer for the
 * whole run. On failure both directions close the file or source themselves, so a nonzero status
 * means it has already been closed.
 */
#include "state/SaveIo.h"

#include <cstring>
#include <vector>

int32_t SaveWriteWords(FileHandle file, const int32_t* words, int32_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 4);
    for (int32_t i = 0; i < count; ++i) SavePutWord(&bytes[i * 4], static_cast<uint32_t>(words[i]));
    uint32_t written = 0;
    int32_t status = FileWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
    // A write that reports success but stores too few bytes also fails.
    if (status == 0 && written != bytes.size()) status = 3;
    if (status != 0) {
        FileClose(file);
        return status;
    }
    return 0;
}

int32_t MemorySaveReader::Read(void* destination, uint32_t count, uint32_t* got) {
    // Subtracting avoids the overflow that pos_ + count could have: with size 10 and position 8, a
    // request for 16 gives 2.
    uint32_t n = size_ - pos_ < count ? size_ - pos_ : count;
    if (n > 0) std::memcpy(destination, data_ + pos_, n);
    pos_ += n;
    *got = n;
    return 0;
}

int32_t SaveReadWords(SaveReader& source, int32_t* words, int32_t count, int32_t* got) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 4);
    uint32_t read = 0;
    *got = 0;
    int32_t status = source.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read);
    if (status != 0) {
        source.Close();
        return status;
    }
    if (read > bytes.size()) read = static_cast<uint32_t>(bytes.size());
    *got = static_cast<int32_t>(read / 4);
    // Bytes of a last partial word are dropped: 10 bytes read give 2 words.
    for (int32_t i = 0; i < *got; ++i) words[i] = static_cast<int32_t>(SaveGetWord(&bytes[i * 4]));
    return 0;
}
