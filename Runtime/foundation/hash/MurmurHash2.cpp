#include "Runtime/foundation/hash/MurmurHash2.h"

#include <cstring>

namespace
{
constexpr uint32_t kMultiplier = 0x5BD1E995u;
constexpr int kShift = 24;

inline void MixBlock(uint32_t& hash, uint32_t block)
{
    block *= kMultiplier;
    block ^= block >> kShift;
    block *= kMultiplier;
    hash *= kMultiplier;
    hash ^= block;
}

inline uint32_t Finish(uint32_t hash)
{
    hash ^= hash >> 13;
    hash *= kMultiplier;
    hash ^= hash >> 15;
    return hash;
}
} // namespace

uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const uint32_t lengthBlock = static_cast<uint32_t>(length);
    uint32_t hash = seed;

    while (length >= 4)
    {
        uint32_t block;
        std::memcpy(&block, bytes, sizeof(block));
        MixBlock(hash, block);
        bytes += 4;
        length -= 4;
    }

    uint32_t tail = 0;
    switch (length)
    {
    case 3:
        tail ^= static_cast<uint32_t>(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= static_cast<uint32_t>(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= bytes[0];
        break;
    default:
        break;
    }
    MixBlock(hash, tail);
    MixBlock(hash, lengthBlock);
    return Finish(hash);
}

uint32_t MurmurHash2Standard(const void* data, size_t length, uint32_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t hash = seed ^ static_cast<uint32_t>(length);
    while (length >= 4)
    {
        uint32_t block;
        std::memcpy(&block, bytes, sizeof(block));
        MixBlock(hash, block);
        bytes += 4;
        length -= 4;
    }
    switch (length)
    {
    case 3:
        hash ^= static_cast<uint32_t>(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        hash ^= static_cast<uint32_t>(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        hash ^= bytes[0];
        hash *= kMultiplier;
        break;
    default:
        break;
    }
    return Finish(hash);
}
