#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

// Stores the value only when its bytes differ from the field's. The Animator's frame hands its records
// between the main thread and the evaluation jobs every frame; a store of an unchanged value would still take
// the memory away from the other thread's cache. Bytes are compared, so that a store of -0 over 0 (or of
// another NaN) still happens; a record of whole words is compared word by word, without a library call.
template <typename T> void StoreIfChanged(T& field, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    bool same = false;
    if constexpr (sizeof(T) % sizeof(uint32_t) == 0)
    {
        uint32_t had[sizeof(T) / sizeof(uint32_t)];
        uint32_t wanted[sizeof(T) / sizeof(uint32_t)];
        std::memcpy(had, &field, sizeof(T));
        std::memcpy(wanted, &value, sizeof(T));
        uint32_t differing = 0;
        for (size_t i = 0; i < sizeof(T) / sizeof(uint32_t); ++i)
            differing |= had[i] ^ wanted[i];
        same = differing == 0;
    }
    else
        same = std::memcmp(&field, &value, sizeof(T)) == 0;
    if (!same)
        field = value;
}
