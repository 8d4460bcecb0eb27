#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <new>
#include <type_traits>

namespace vantor::memory
{
// One default-constructed record of the allocator at the alignment (the type's own by default), or null
// when the allocator refuses.
template <typename T> T* NewRecord(Allocator& allocator, size_t align = alignof(T))
{
    static_assert(std::is_trivially_destructible_v<T>);
    void* memory = allocator.Allocate(sizeof(T), align);
    return memory == nullptr ? nullptr : new (memory) T();
}

// Returns a record made by NewRecord; null does nothing.
template <typename T> void DeleteRecord(T* record, Allocator& allocator)
{
    if (record != nullptr)
        allocator.Deallocate(record);
}
} // namespace vantor::memory
