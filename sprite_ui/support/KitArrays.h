#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"

#include <cstdint>

namespace SpriteUI
{
// A new array of zeroed elements of a registered type on the script heap.
template <typename T> ScriptingArrayOf<T>* NewKitArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<T>*>(script_runtime::AllocateArray(script_runtime::ClassOf<T>(), length));
}
} // namespace SpriteUI
