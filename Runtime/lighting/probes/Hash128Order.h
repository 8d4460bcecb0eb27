#pragma once
#include "Runtime/foundation/hash/Hash128.h"

#include <cstdint>
#include <cstring>

// The order global illumination keys its tables by: the first 64-bit word (bytes 0..7, little-endian,
// unsigned), then the second (bytes 8..15).
inline uint64_t Hash128Word(const Hash128& hash, int word)
{
    uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte)
        value = (value << 8) | hash.bytes[word * 8 + byte];
    return value;
}

inline bool Hash128Less(const Hash128& a, const Hash128& b)
{
    const uint64_t a0 = Hash128Word(a, 0);
    const uint64_t b0 = Hash128Word(b, 0);
    return a0 != b0 ? a0 < b0 : Hash128Word(a, 1) < Hash128Word(b, 1);
}

inline bool Hash128Equal(const Hash128& a, const Hash128& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
}
