#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <new>

// A standard allocator that takes its storage from the labelled memory manager, for standard containers
// whose nodes an engine record must account to a memory label.
template <typename T, MemoryLabel Label> struct LabelledAllocator
{
    using value_type = T;

    template <typename U> struct rebind
    {
        using other = LabelledAllocator<U, Label>;
    };

    LabelledAllocator() noexcept = default;
    template <typename U> LabelledAllocator(const LabelledAllocator<U, Label>&) noexcept {}

    T* allocate(size_t count)
    {
        void* block = AllocateLabelled(count * sizeof(T), alignof(T), Label, 0, "", __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabelled(pointer, Label); }

    template <typename U> bool operator==(const LabelledAllocator<U, Label>&) const noexcept { return true; }
};
