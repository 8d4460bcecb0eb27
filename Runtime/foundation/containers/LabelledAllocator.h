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
        void* block = AllocateLabelled(count * sizeof(T), kDefaultMemoryAlignment, m_Label, 0, "", __LINE__);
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
