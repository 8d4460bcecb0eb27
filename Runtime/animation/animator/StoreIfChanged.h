#pragma once
#include <cstring>
#include <type_traits>

// Stores the value only when its bytes differ from the field's. The Animator's frame hands its records
// between the main thread and the evaluation jobs every frame; a store of an unchanged value would still take
// the memory away from the other thread's cache. Bytes are compared, so that a store of -0 over 0 (or of
// another NaN) still happens.
template <typename T> void StoreIfChanged(T& field, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if (std::memcmp(&field, &value, sizeof(T)) != 0)
        field = value;
}
