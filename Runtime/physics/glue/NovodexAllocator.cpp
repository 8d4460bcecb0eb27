/*
 * Forwards the kit's allocations and frees to the engine, ignoring the type name, file and line.
 */
#include "Runtime/physics/glue/NovodexAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

void* NovodexAllocator::allocate(size_t size, const char*, const char*, int)
{
    return OXLEN_MALLOC_ALIGNED(kMemPhysics, size, 16);
}

void NovodexAllocator::deallocate(void* pointer)
{
    OXLEN_FREE(kMemPhysics, pointer);
}
