/*
 * Passes on a random UUID, or logs the failure and returns the empty optional, and prints UUIDs as
 * hexadecimal.
 */
#include "Runtime/foundation/hash/UUID.h"

#include "Runtime/foundation/logging/Logging.h"

std::optional<UuidBytes> CreateUUID()
{
    std::optional<UuidBytes> uuid = CreateRandomUuid();
    if (!uuid.has_value())
        ErrorString("Could not create a UUID: no random bytes are available");
    return uuid;
}

EngineString UUIDToString(const UuidBytes& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    EngineString text;
    text.reserve(2 * bytes.size());
    for (uint8_t byte : bytes)
    {
        // The low nibble comes first, so 0x1F prints as "f1", unlike in BytesToHex.
        text.push_back(kDigits[byte & 0xF]);
        text.push_back(kDigits[byte >> 4]);
    }
    return text;
}
