// Whole files as bytes, and 16-bit buffers as the little-endian bytes the --raw outputs hold,
// for every toolkit command, the demo world and the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// False (with "cannot open PATH" or "cannot read PATH" in *error when given) when the file
// cannot be read whole.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& data,
                   std::string* error = nullptr);
// False (with "cannot create PATH" or "cannot write PATH") when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data,
                    std::string* error = nullptr);

// count 16-bit values as little-endian bytes, low byte first.
std::vector<uint8_t> Le16Bytes(const uint16_t* values, size_t count);
// A buffer of 16-bit pixels written as Le16Bytes.
bool WritePixels16(const std::string& path, const std::vector<uint16_t>& pixels,
                   std::string* error = nullptr);
