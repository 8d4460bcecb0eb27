/*
 * Compares texts byte by byte in one pass, without measuring them first.
 */
#include "Runtime/foundation/strings/StringComparison.h"

namespace
{
unsigned char LowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// A null text compares as the empty text.
const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
}
} // namespace

bool StartsWith(const char* text, const char* prefix)
{
    if (prefix == nullptr)
        return true;
    if (text == nullptr)
        text = "";
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        // When the text ends first, its terminator differs from the prefix character here, so
        // nothing past the end is read.
        if (*text != *prefix)
            return false;
    }
    return true;
}

int CompareCaseSensitive(const char* a, const char* b)
{
    const unsigned char* left = Bytes(a);
    const unsigned char* right = Bytes(b);
    while (*left != 0 && *left == *right)
    {
        ++left;
        ++right;
    }
    return *left - *right;
}

int CompareIgnoreCase(const char* a, const char* b)
{
    const unsigned char* left = Bytes(a);
    const unsigned char* right = Bytes(b);
    while (*left != 0 && LowerAscii(*left) == LowerAscii(*right))
    {
        ++left;
        ++right;
    }
    // Lower case decides the order: 'Z' counts as 122 and so follows '_' (95), which it precedes
    // in the case-sensitive comparison.
    return LowerAscii(*left) - LowerAscii(*right);
}
