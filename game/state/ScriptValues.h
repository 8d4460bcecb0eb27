#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"

#include <cstdint>
#include <string>
#include <string_view>

// Script-side values as the game's C++ code makes and reads them: texts, arrays, slot keys and the script
// runtime's errors.
namespace Morrowcart
{
inline std::string Utf8(const ScriptingString* text)
{
    return script_runtime::StringToUtf8(text);
}

inline ScriptingString* NewString(std::string_view text)
{
    return script_runtime::NewStringFromUtf8(text.data(), text.size());
}

template <typename Element> ScriptingArrayOf<Element>* NewArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<Element>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), length));
}

// ASCII letters lowered; every other byte, and so every non-ASCII character, as it stands.
inline std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A per-slot key: the prefix followed by the slot's decimal number.
inline std::string SlotKey(std::string_view prefix, int32_t slot)
{
    return std::string(prefix) + std::to_string(slot);
}

[[noreturn]] inline void RaiseNullReference()
{
    script_runtime::RaiseCoreException("System", "NullReferenceException",
                                       "Object reference not set to an instance of an object");
}

// The reference, or the null-reference error for none, as script code's member access on null raises it.
template <typename Object> Object* Required(Object* object)
{
    if (object == nullptr)
        RaiseNullReference();
    return object;
}

[[noreturn]] inline void RaiseIndexOutOfRange()
{
    script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                       "Index was outside the bounds of the array.");
}

// The error of script code's integer division by zero.
[[noreturn]] inline void RaiseDivideByZero()
{
    script_runtime::RaiseCoreException("System", "DivideByZeroException", "Attempted to divide by zero.");
}
} // namespace Morrowcart
