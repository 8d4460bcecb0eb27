/*
 * Hashes a text in one pass, xoring in each byte before multiplying, then stirs the result with
 * shifts.
 */
#include "Runtime/foundation/hash/StringHash.h"

uint32_t ComputeStringHash32(const char* text)
{
    uint32_t hash = 2166136261u;
    for (const char* cursor = text; *cursor != '\0'; ++cursor)
    {
        // Sign extension turns 0xE9 into 0xFFFFFFE9, so such bytes hash differently from plain
        // FNV-1a.
        hash ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*cursor)));
        hash *= 16777619u;
    }
    hash += hash << 13;
    hash ^= hash >> 7;
    hash += hash << 3;
    hash ^= hash >> 17;
    hash += hash << 5;
    return hash;
}
