/*
 * Converts between UTF-8 and managed UTF-16 by sizing a buffer for the longest possible result,
 * then keeping only what the conversion produced.
 */
#include "Platform/script_runtime/Strings.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/foundation/text/UnicodeConversion.h"

#include <cstring>
#include <limits>
#include <vector>

namespace script_runtime
{
ScriptingString* NewStringFromUtf8(const char* utf8, size_t byteCount)
{
    if (utf8 == nullptr || byteCount == 0)
        return AllocateString(nullptr, 0);
    // Managed lengths are int32_t, so an input with more bytes than that can count gives null.
    if (byteCount > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return nullptr;
    // A text takes at most one unit per byte; a short one is converted on the stack, without an allocation.
    constexpr size_t kStackUnits = 256;
    char16_t stackUnits[kStackUnits];
    std::vector<char16_t> heapUnits;
    char16_t* units = stackUnits;
    if (byteCount > kStackUnits)
    {
        heapUnits.resize(byteCount);
        units = heapUnits.data();
    }
    size_t unitCount = 0;
    ConvertUTF8toUTF16(utf8, byteCount, units, byteCount, unitCount);
    return AllocateString(units, static_cast<int32_t>(unitCount));
}

ScriptingString* NewStringFromUtf8(const char* utf8)
{
    return NewStringFromUtf8(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
}

std::string StringToUtf8(const ScriptingString* text)
{
    if (text == nullptr || text->length <= 0)
        return std::string();
    // Four bytes per unit is always enough: a single unit needs at most 3, and a surrogate pair
    // needs 4 for its two units. "abc" gets 12 bytes and keeps 3.
    std::string bytes(static_cast<size_t>(text->length) * 4, '\0');
    size_t byteCount = 0;
    ConvertUTF16toUTF8(text->Characters(), static_cast<size_t>(text->length), bytes.data(), bytes.size(),
                       byteCount);
    bytes.resize(byteCount);
    return bytes;
}
} // namespace script_runtime
