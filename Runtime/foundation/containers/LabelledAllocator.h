#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <new>

// A standard allocator whose memory label is chosen at run time, for containers that take the label of
// their owner (a pool's bubble list, a handle pool's entries).
template <typename T> class LabelledAllocator
{
public:
    using value_type = T;

    explicit LabelledAllocator(MemoryLabel label) noexcept : m_Label(label) {}
    template <typename U>
    LabelledAllocator(const LabelledAllocator<U>& other) noexcept : m_Label(other.Label())
    {
    }

    T* allocate(size_t count)
    {
        void* block = OXLEN_MALLOC(m_Label, count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabelled(pointer, m_Label); }

    MemoryLabel Label() const noexcept { return m_Label; }

    template <typename U> bool operator==(const LabelledAllocator<U>& other) const noexcept
    {
        return m_Label == other.Label();
    }

private:
    MemoryLabel m_Label;
};

// A standard allocator with a memory label fixed at compile time, for containers of engine records whose
// label never changes.
template <typename T, MemoryLabel Label> struct StaticLabelAllocator
{
    using value_type = T;

    template <typename U> struct rebind
    {
        using other = StaticLabelAllocator<U, Label>;
    };

    StaticLabelAllocator() noexcept = default;
    template <typename U> StaticLabelAllocator(const StaticLabelAllocator<U, Label>&) noexcept {}

    T* allocate(size_t count)
    {
        void* block = OXLEN_MALLOC_ALIGNED(Label, count * sizeof(T), alignof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabelled(pointer, Label); }

    template <typename U> bool operator==(const StaticLabelAllocator<U, Label>&) const noexcept
    {
        return true;
    }
};
