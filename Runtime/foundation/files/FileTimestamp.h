#pragma once
#include <cstdint>

// The time of last modification in seconds since 1970-01-01 UTC, split into a 16-bit high part
// (bits 32 to 47) and a 32-bit low part. All zero means unknown.
struct FileTimestamp
{
    uint16_t high = 0;
    uint16_t subSecond = 0;
    uint32_t low = 0;

    static FileTimestamp FromSeconds(int64_t seconds)
    {
        FileTimestamp timestamp;
        timestamp.high = static_cast<uint16_t>(static_cast<uint64_t>(seconds) >> 32);
        timestamp.low = static_cast<uint32_t>(seconds);
        return timestamp;
    }

    int64_t Seconds() const { return (static_cast<int64_t>(high) << 32) | low; }
    bool IsKnown() const { return high != 0 || subSecond != 0 || low != 0; }
};
