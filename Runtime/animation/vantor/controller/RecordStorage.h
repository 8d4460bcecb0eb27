#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstddef>
#include <cstring>

// The storage helpers of the controller's records.
namespace vantor
{
// size zeroed bytes of the allocator at the alignment; null for 0 or when the allocator refuses.
inline void* AllocateZeroedStorage(size_t size, size_t align, memory::Allocator& allocator)
{
    if (size == 0)
        return nullptr;
    void* storage = allocator.Allocate(size, align);
    if (storage != nullptr)
        std::memset(storage, 0, size);
    return storage;
}

// Gives storage back; null does nothing.
inline void ReleaseStorage(void* storage, memory::Allocator& allocator)
{
    if (storage != nullptr)
        allocator.Deallocate(storage);
}
} // namespace vantor
