/*
 * Picks the byte of a raw packet that names its message.
 */
#include "Runtime/networking/NetworkMessageIdentifiers.h"

namespace
{
// One identifier byte plus eight bytes of time.
constexpr size_t kTimestampedIdentifierOffset = 9;
}

uint8_t GetPacketIdentifier(const unsigned char* data, size_t length)
{
    if (data == nullptr || length == 0)
        return 0;
    if (data[0] == RakNet::ID_TIMESTAMP && length > kTimestampedIdentifierOffset)
        return data[kTimestampedIdentifierOffset];
    return data[0];
}
