// The program's global operator new and delete, routed through the memory manager under the NewDelete
// label. Linked only into executables that want the routing (the player and its routing test), never
// into the foundation library itself.
#include "Runtime/foundation/memory/MemoryManager.h"

#include <new>

namespace
{
// A request of 0 bytes still gets a distinct block of 4 bytes.
void* AllocateOrThrow(size_t size, const char* file)
{
    if (size == 0)
        size = 4;
    void* block = GetMemoryManager().Allocate(size, kDefaultMemoryAlignment, kMemNewDelete, 0, file, 0);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
} // namespace

void* operator new(size_t size)
{
    return AllocateOrThrow(size, "Overloaded New");
}

void* operator new[](size_t size)
{
    return AllocateOrThrow(size, "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return GetMemoryManager().Allocate(size, kDefaultMemoryAlignment, kMemNewDelete, 0, "Overloaded New", 0);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return GetMemoryManager().Allocate(size, kDefaultMemoryAlignment, kMemNewDelete, 0, "Overloaded New[]",
                                       0);
}

void operator delete(void* pointer) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}

void operator delete[](void* pointer) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}

void operator delete(void* pointer, size_t) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, size_t) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    GetMemoryManager().Deallocate(pointer, kMemNewDelete);
}
