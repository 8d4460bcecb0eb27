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
    if (byteCount > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return nullptr;
    std::vector<char16_t> units(byteCount);
    size_t unitCount = 0;
    ConvertUTF8toUTF16(utf8, byteCount, units.data(), units.size(), unitCount);
    return AllocateString(units.data(), static_cast<int32_t>(unitCount));
}

ScriptingString* NewStringFromUtf8(const char* utf8)
{
    return NewStringFromUtf8(utf8, utf8 != nullptr ? std::strlen(utf8) : 0);
}

std::string StringToUtf8(const ScriptingString* text)
{
    if (text == nullptr || text->length <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(text->length) * 4, '\0');
    size_t byteCount = 0;
    ConvertUTF16toUTF8(text->Characters(), static_cast<size_t>(text->length), bytes.data(), bytes.size(),
                       byteCount);
    bytes.resize(byteCount);
    return bytes;
}
} // namespace script_runtime
