#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// A 128-bit hash as 16 bytes.
struct Hash128
{
    uint8_t bytes[16];
};

// 32 lower-case hexadecimal digits, two per byte in byte order.
EngineString Hash128ToString(const Hash128& hash);
