#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

// A standard allocator that takes its storage from the labelled memory manager.
template <typename T, MemoryLabel Label>
struct LabelledStringAllocator
{
    using value_type = T;

    template <typename U>
    struct rebind
    {
        using other = LabelledStringAllocator<U, Label>;
    };

    LabelledStringAllocator() noexcept = default;
    template <typename U>
    LabelledStringAllocator(const LabelledStringAllocator<U, Label>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        void* block = AllocateLabelled(count * sizeof(T), kDefaultMemoryAlignment, Label, 0, "", __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabelled(pointer, Label); }

    // Lengths above this are a length error, as for the engine's string everywhere.
    size_t max_size() const noexcept { return 2147483631u; }

    template <typename U>
    bool operator==(const LabelledStringAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};

// The engine's string: heap text under the String label.
using EngineString = std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemString>>;

// The temporary string: heap text on the owning thread's temporary stack (TempAlloc label); for text
// that lives within one function or frame.
using EngineTempString = std::basic_string<char, std::char_traits<char>, LabelledStringAllocator<char, kMemTempAlloc>>;
