#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/ManagedObjects.h"

#include <string>

namespace UIPackage
{
// The input field edits its text as UTF-16 code units, as script strings hold it; null reads as empty.
inline std::u16string UnitsOf(const ScriptingString* text)
{
    return text != nullptr ? std::u16string(text->Characters(), static_cast<size_t>(text->length))
                           : std::u16string();
}

inline int32_t TextLength(const ScriptingString* text)
{
    return text != nullptr ? text->length : 0;
}

inline ScriptingString* TextOfUnits(const std::u16string& units)
{
    return script_runtime::AllocateString(units.data(), static_cast<int32_t>(units.size()));
}
} // namespace UIPackage
