/*
 * Makes random identifiers and prints them as hexadecimal; when no random bytes can be had,
 * callers get the cleared value and the error is logged.
 */
#include "Runtime/foundation/hash/GUID.h"

#include "Platform/Device/RandomUuid.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>
#include <cstring>

GUID CreateGUID()
{
    GUID guid;
    const std::optional<UuidBytes> uuid = CreateRandomUuid();
    if (!uuid.has_value())
    {
        ErrorString("Could not create a GUID: no random bytes are available");
        ClearGUID(guid);
        return guid;
    }
    static_assert(sizeof(guid.data) == sizeof(UuidBytes));
    // Copied without swapping: on a little-endian machine the bytes 01 02 03 04 become the word
    // 0x04030201.
    std::memcpy(guid.data, uuid->data(), sizeof(guid.data));
    return guid;
}

void ClearGUID(GUID& guid)
{
    guid.data[0] = guid.data[1] = guid.data[2] = guid.data[3] = 0;
}

EngineString GUIDToString(const GUID& guid)
{
    char text[33];
    std::snprintf(text, sizeof(text), "%08x%08x%08x%08x", guid.data[0], guid.data[1], guid.data[2],
                  guid.data[3]);
    return EngineString(text, 32);
}
