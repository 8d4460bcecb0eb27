/*
 * Passes requests and releases to the engine's memory manager under the label stored at
 * construction.
 */
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace vantor::memory
{
void* VantorAllocator::Allocate(size_t size, size_t align)
{
    return OXLEN_MALLOC_ALIGNED(m_Label, size, static_cast<uint32_t>(align));
}

void VantorAllocator::Deallocate(void* pointer)
{
    OXLEN_FREE(m_Label, pointer);
}
} // namespace vantor::memory
