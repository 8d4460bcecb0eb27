/*
 * Fills the bytes from getrandom, then forces the version and variant bits.
 */
#include "Platform/Device/RandomUuid.h"

#include <sys/random.h>

#include <cerrno>

std::optional<UuidBytes> CreateRandomUuid()
{
    UuidBytes bytes;
    size_t filled = 0;
    while (filled < bytes.size())
    {
        // A call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is filled.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
    }
    // A random 0xAB here becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}
