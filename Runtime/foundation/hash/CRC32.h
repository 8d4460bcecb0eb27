#pragma once
#include <cstddef>
#include <cstdint>

// The standard reflected CRC-32 (IEEE polynomial) in three steps, so that data can be checksummed in
// pieces: CRC32Done(CRC32Update(CRC32Begin(), data, length)).
constexpr uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}

// Runs the register over the bytes without the final complement.
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);

constexpr uint32_t CRC32Done(uint32_t crc)
{
    return ~crc;
}
