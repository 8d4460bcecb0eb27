/*
 * Reads a version text from left to right with one cursor, placing each part in its own four-bit
 * fields: "5.2.1p3" becomes 0x0521A003.
 */
#include "Runtime/foundation/strings/VersionNumber.h"

namespace
{
constexpr uint32_t kReleaseStage = 8;

bool IsVersionDigit(char c)
{
    return c >= '0' && c <= '9';
}

uint32_t StageOfLetter(char letter)
{
    // Setting bit 0x20 folds upper-case letters to lower case. The values rise in the order d, a,
    // b, f, p, so versions that differ only in stage compare that way as plain integers.
    switch (letter | 0x20)
    {
    case 'd':
        return 2;
    case 'a':
        return 4;
    case 'b':
        return 6;
    case 'f':
    case 'r':
        return 8;
    case 'p':
        return 10;
    default:
        return 0;
    }
}
} // namespace

uint32_t VersionStringToNumber(const char* text)
{
    if (text == nullptr || !IsVersionDigit(text[0]))
        return 0;

    const char* cursor = text;
    uint32_t number = 0;
    // A second digit makes the first one the tens: "12.0" gives 0x12008000.
    if (IsVersionDigit(cursor[1]))
    {
        number |= static_cast<uint32_t>(cursor[0] - '0') << 28;
        ++cursor;
    }
    number |= static_cast<uint32_t>(*cursor++ - '0') << 24;

    // Minor, then patch: one digit each, after a ".".
    for (int shift = 20; shift >= 16; shift -= 4)
    {
        if (cursor[0] != '.' || !IsVersionDigit(cursor[1]))
            break;
        number |= static_cast<uint32_t>(cursor[1] - '0') << shift;
        cursor += 2;
    }

    if (*cursor == '\0' || (cursor[0] == '.' && cursor[1] == '\0'))
        return number | kReleaseStage << 12;

    number |= StageOfLetter(*cursor++) << 12;
    uint32_t stageNumber = 0;
    for (int digits = 0; digits < 3 && IsVersionDigit(*cursor); ++digits, ++cursor)
        stageNumber = stageNumber * 10 + static_cast<uint32_t>(*cursor - '0');
    // Each decimal digit gets four bits, so stage number 123 is stored as 0x123.
    return number | (stageNumber / 100) << 8 | (stageNumber / 10 % 10) << 4 | stageNumber % 10;
}
