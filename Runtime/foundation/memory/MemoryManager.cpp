#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

// Until the labelled memory manager is in place every label is served by the C library heap with
// the requested alignment.

uint32_t RoundAlignment(uint32_t alignment)
{
    if (alignment < kDefaultMemoryAlignment)
        return kDefaultMemoryAlignment;
    return ((alignment - 1) | 15u) + 1;
}

void* AllocateLabelled(size_t size, uint32_t alignment, MemoryLabel, int32_t, const char*, int32_t)
{
    if (size == 0)
        size = 1;
    void* block = nullptr;
    if (posix_memalign(&block, RoundAlignment(alignment), size) != 0)
        return nullptr;
    return block;
}

void* ReallocateLabelled(void* pointer, size_t size, uint32_t alignment, MemoryLabel label, int32_t options, const char* file,
                         int32_t line)
{
    if (pointer == nullptr)
        return AllocateLabelled(size, alignment, label, options, file, line);
    if (size == 0)
    {
        FreeLabelled(pointer, label);
        return nullptr;
    }
    void* block = AllocateLabelled(size, alignment, label, options, file, line);
    if (block == nullptr)
        return nullptr;
    size_t oldSize = malloc_usable_size(pointer);
    std::memcpy(block, pointer, oldSize < size ? oldSize : size);
    std::free(pointer);
    return block;
}

void FreeLabelled(void* pointer, MemoryLabel)
{
    std::free(pointer);
}

void* NewLabelled(uint64_t size, MemoryLabel label, bool, uint32_t alignment, const char* file, int32_t line)
{
    return AllocateLabelled(size, alignment, label, 0, file, line);
}

void DeleteLabelled(void* pointer, MemoryLabel label, bool) noexcept
{
    FreeLabelled(pointer, label);
}
