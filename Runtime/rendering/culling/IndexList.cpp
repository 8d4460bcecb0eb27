/*
 * Allocates and frees the storage of an index list.
 */
#include "Runtime/rendering/culling/IndexList.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr size_t kIndexListAlignment = 16;
}

void IndexList::Allocate(int32_t newCapacity)
{
    Free();
    if (newCapacity <= 0)
        return;
    indices = static_cast<int32_t*>(OXLEN_MALLOC_ALIGNED(
        kMemTempAlloc, static_cast<size_t>(newCapacity) * sizeof(int32_t), kIndexListAlignment));
    // A failed allocation leaves capacity 0, so SceneCullingJobs::Schedule skips the list instead
    // of writing through null.
    if (indices != nullptr)
        capacity = newCapacity;
}

void IndexList::Free()
{
    if (indices != nullptr)
        OXLEN_FREE(kMemTempAlloc, indices);
    indices = nullptr;
    size = 0;
    capacity = 0;
}
