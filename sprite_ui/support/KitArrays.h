#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"

#include <cstdint>

namespace SpriteUI
{
// A new array of zeroed elements on the script heap: of a registered value type, or of object references.
template <typename T> ScriptingArrayOf<T>* NewKitArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<T>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<T>(), length));
}

// A new empty list on the script heap.
template <typename T> ScriptingList<T>* NewKitList()
{
    return script_runtime::New<ScriptingList<T>>();
}
} // namespace SpriteUI
