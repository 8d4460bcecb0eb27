#pragma once
#include <cstddef>
#include <cstdlib>

// The bottom layer of the heap allocators: the C library heap.
struct LowLevelAllocator
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    // The size a multiple of the alignment, a power of two.
    static void* AllocateAligned(size_t alignment, size_t size)
    {
        return std::aligned_alloc(alignment, size);
    }
    static void* AllocateZeroed(size_t count, size_t size) { return std::calloc(count, size); }
    static void* Reallocate(void* pointer, size_t size) { return std::realloc(pointer, size); }
    static void Free(void* pointer) { std::free(pointer); }
};
