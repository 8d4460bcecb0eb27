/*
 * Computes two 32-bit hashes that share the block loop, the tail reader and the final mix but are
 * not interchangeable. One feeds the tail and the length through the block mix; the other puts the
 * length into the starting value and folds the tail in directly. Blocks are read in machine byte
 * order, so results depend on endianness.
 */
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

// Mixes the whole 4-byte blocks into the hash; answers where the tail starts, its length left in `length`.
const uint8_t* MixBlocks(uint32_t& hash, const uint8_t* bytes, size_t& length)
{
    while (length >= 4)
    {
        uint32_t block;
        std::memcpy(&block, bytes, sizeof(block));
        MixBlock(hash, block);
        bytes += 4;
        length -= 4;
    }
    return bytes;
}

// The last 1 to 3 bytes as one little-endian value (0 without any).
uint32_t TailValue(const uint8_t* bytes, size_t length)
{
    uint32_t tail = 0;
    switch (length)
    {
    // The cases fall through, so a tail of 11 22 33 gives 0x332211.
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
    return tail;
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
    // Saved first, because MixBlocks cuts length down to the tail size.
    const uint32_t lengthBlock = static_cast<uint32_t>(length);
    uint32_t hash = seed;
    const uint8_t* bytes = MixBlocks(hash, static_cast<const uint8_t*>(data), length);
    // Runs without a tail too, mixing in a zero block.
    MixBlock(hash, TailValue(bytes, length));
    MixBlock(hash, lengthBlock);
    return Finish(hash);
}

uint32_t MurmurHash2Standard(const void* data, size_t length, uint32_t seed)
{
    uint32_t hash = seed ^ static_cast<uint32_t>(length);
    const uint8_t* bytes = MixBlocks(hash, static_cast<const uint8_t*>(data), length);
    if (length > 0)
    {
        // Skipped as a whole without a tail: the multiplication alone would change the hash.
        hash ^= TailValue(bytes, length);
        hash *= kMultiplier;
    }
    return Finish(hash);
}
