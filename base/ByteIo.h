// Little-endian reads and writes at any alignment, shared by the file formats.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The formats are little-endian, and these read them in the host's order.
static_assert(std::endian::native == std::endian::little, "a little-endian host is assumed");

namespace byte_io {
inline uint16_t Rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline uint32_t Rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Wr16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}
inline void Wr32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
}  // namespace byte_io
