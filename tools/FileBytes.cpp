/*
 * Moves whole files between disk and byte vectors through binary stdio, and splits 16-bit values
 * into bytes for raw pixel output. Failures come back as false, with a message naming the path
 * when the caller passed a string for it.
 */
#include "tools/FileBytes.h"

#include <cstdio>

namespace {

void Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& data, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Fail(error, "cannot open " + path);
        return false;
    }
    data.clear();
    uint8_t buffer[65536];
    size_t n;
    // A zero count means either end of file or a read error, so ferror has to tell them apart
    // before fclose ends the use of f.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) Fail(error, "cannot read " + path);
    return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Fail(error, "cannot create " + path);
        return false;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose flushes what stdio still buffers, so a full disk may show only here; it runs after a
    // short write too, to release the handle.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) Fail(error, "cannot write " + path);
    return ok && closed;
}

std::vector<uint8_t> Le16Bytes(const uint16_t* values, size_t count) {
    std::vector<uint8_t> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(values[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
    }
    return bytes;
}

bool WritePixels16(const std::string& path, const std::vector<uint16_t>& pixels,
                   std::string* error) {
    return WriteFileBytes(path, Le16Bytes(pixels.data(), pixels.size()), error);
}
