#pragma once
#include <cstddef>
#include <cstdlib>

// The bottom layer of the heap allocators: the C library heap.
struct LowLevelAllocator
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void* AllocateZeroed(size_t count, size_t size) { return std::calloc(count, size); }
    static void* Reallocate(void* pointer, size_t size) { return std::realloc(pointer, size); }
    static void Free(void* pointer) { std::free(pointer); }
};
