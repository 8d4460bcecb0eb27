#pragma once
#include <cstdint>

// A pixel of 1 to 4 bytes read and written as one little-endian unsigned integer, the form channel masks
// describe.
inline uint32_t ReadPixelWord(const uint8_t* bytes, uint32_t byteCount)
{
    uint32_t value = 0;
    for (uint32_t index = 0; index < byteCount; ++index)
        value |= static_cast<uint32_t>(bytes[index]) << (8 * index);
    return value;
}

inline void WritePixelWord(uint8_t* bytes, uint32_t byteCount, uint32_t value)
{
    for (uint32_t index = 0; index < byteCount; ++index)
        bytes[index] = static_cast<uint8_t>(value >> (8 * index));
}
