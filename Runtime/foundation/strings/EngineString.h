#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"

#include <cstddef>
#include <string>

// The string allocator: labelled storage, and the engine's length limit for every string.
template <typename T, MemoryLabel Label> struct LabelledStringAllocator : StaticLabelAllocator<T, Label>
{
    template <typename U> struct rebind
    {
        using other = LabelledStringAllocator<U, Label>;
    };

    LabelledStringAllocator() noexcept = default;
    template <typename U> LabelledStringAllocator(const LabelledStringAllocator<U, Label>&) noexcept {}

    // Lengths above this are a length error.
    size_t max_size() const noexcept { return 2147483631u; }
};

// The engine's string: heap text under the String label.
using EngineString =
    std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemString>>;

// The temporary string: heap text on the owning thread's temporary stack (TempAlloc label); for text
// that lives within one function or frame.
using EngineTempString =
    std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemTempAlloc>>;
