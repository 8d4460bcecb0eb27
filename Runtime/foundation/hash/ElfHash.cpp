/*
 * Hashes bytes one at a time into a 32-bit value whose top four bits are clear after each step, so
 * results stay below 0x10000000.
 */
#include "Runtime/foundation/hash/ElfHash.h"

#include <cstring>

uint32_t ComputeElfHash(const char* bytes, size_t length, ElfHashBytes widening)
{
    uint32_t hash = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const uint32_t c = widening == ElfHashBytes::kSigned
                               ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[i])))
                               : static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
        // For "ab" the hash is 0x61, then 0x610 + 0x62 = 0x672.
        hash = (hash << 4) + c;
        const uint32_t high = hash & 0xF0000000u;
        hash = (hash ^ high) ^ (high >> 24);
    }
    return hash;
}

uint32_t ComputeElfHash(const char* text, ElfHashBytes widening)
{
    return ComputeElfHash(text, std::strlen(text), widening);
}
