/*
 * Converts between raw bytes and hexadecimal text, high nibble first both ways, so HexToBytes
 * reads back what BytesToHex writes.
 */
#include "Runtime/foundation/hash/HexText.h"

namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";

uint8_t DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return static_cast<uint8_t>(digit - '0');
    if (digit >= 'a' && digit <= 'f')
        return static_cast<uint8_t>(digit - 'a' + 10);
    if (digit >= 'A' && digit <= 'F')
        return static_cast<uint8_t>(digit - 'A' + 10);
    return 0;
}
} // namespace

EngineString BytesToHex(const void* bytes, size_t count)
{
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // Sized up front because the digits are assigned by index: byte i fills places 2i and 2i + 1.
    EngineString text(count * 2, '\0');
    for (size_t index = 0; index < count; ++index)
    {
        text[index * 2] = kHexDigits[source[index] >> 4];
        text[index * 2 + 1] = kHexDigits[source[index] & 0x0F];
    }
    return text;
}

void HexToBytes(const char* text, size_t count, uint8_t* bytes)
{
    const char* cursor = text;
    for (size_t index = 0; index < count; ++index)
    {
        uint8_t value = 0;
        for (int nibble = 0; nibble < 2; ++nibble)
        {
            value = static_cast<uint8_t>(value << 4);
            // The cursor stays on the terminator once there, while the shift above still runs: "A"
            // with a count of 2 gives A0 00.
            if (*cursor != '\0')
                value |= DigitValue(*cursor++);
        }
        bytes[index] = value;
    }
}
