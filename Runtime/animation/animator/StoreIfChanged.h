#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Stores the value only when its bytes differ from the field's. The Animator's frame hands its records
// between the main thread and the evaluation jobs every frame; a store of an unchanged value would still take
// the memory away from the other thread's cache. Bytes are compared, so that a store of -0 over 0 (or of
// another NaN) still happens; a record of whole words is compared word by word in place, without a library
// call and without copying either side first: the value is often a temporary just written field by field,
// and reading such a copy back in wider pieces than it was written stalls the processor.
template <typename T> void StoreIfChanged(T& field, const T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    bool same = false;
    if constexpr (sizeof(T) % sizeof(uint32_t) == 0)
    {
        const auto* had = reinterpret_cast<const unsigned char*>(&field);
        const auto* wanted = reinterpret_cast<const unsigned char*>(&value);
        uint32_t differing = 0;
        for (size_t offset = 0; offset < sizeof(T); offset += sizeof(uint32_t))
        {
            uint32_t hadWord = 0;
            uint32_t wantedWord = 0;
            std::memcpy(&hadWord, had + offset, sizeof(uint32_t));
            std::memcpy(&wantedWord, wanted + offset, sizeof(uint32_t));
            differing |= hadWord ^ wantedWord;
        }
        same = differing == 0;
    }
    else
        same = std::memcmp(&field, &value, sizeof(T)) == 0;
    if (!same)
        field = value;
}
