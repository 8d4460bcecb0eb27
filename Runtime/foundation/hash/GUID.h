#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// A 128-bit identifier held as four 32-bit words. The zero GUID means that there is none.
struct GUID
{
    uint32_t data[4];
};

// A new random UUID (version 4), its 16 bytes stored as the four words in memory order. When no random
// bytes can be had the failure is reported and the zero GUID is returned.
GUID CreateGUID();

void ClearGUID(GUID& guid);

// 32 lower-case hexadecimal digits: each word in order, most significant digit first.
EngineString GUIDToString(const GUID& guid);
