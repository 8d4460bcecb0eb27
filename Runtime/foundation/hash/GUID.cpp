#include "Runtime/foundation/hash/GUID.h"

#include "Runtime/foundation/logging/Logging.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
bool FillRandomBytes(uint8_t* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}
} // namespace

GUID CreateGUID()
{
    uint8_t bytes[16];
    GUID guid;
    if (!FillRandomBytes(bytes, sizeof(bytes)))
    {
        ErrorString("Could not create a GUID: no random bytes are available");
        ClearGUID(guid);
        return guid;
    }
    // Mark the bytes as a random UUID (version 4, RFC 4122 variant) as the platform's UUID generator does.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::memcpy(guid.data, bytes, sizeof(bytes));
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
