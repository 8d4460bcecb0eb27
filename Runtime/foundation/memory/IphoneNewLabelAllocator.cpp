/*
 * Hands out blocks straight from the C library heap and keeps their addresses in an ownership map,
 * so that a pointer can later be tested for belonging here. Each path records a block after
 * obtaining it and forgets it before giving it back. m_Mutex guards the map alone: the C library
 * calls run outside it.
 */
#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace
{
void* SystemAllocate(size_t size, int alignment)
{
    if (alignment <= 8)
        return std::malloc(size);
    void* block = nullptr;
    if (posix_memalign(&block, static_cast<size_t>(alignment), size) != 0)
        return nullptr;
    return block;
}
} // namespace

bool IphoneNewLabelAllocator::Record(void* block)
{
    ScopedMutexLock lock(m_Mutex);
    return m_Owned.Mark(block, m_MapBytes);
}

bool IphoneNewLabelAllocator::Forget(void* block)
{
    ScopedMutexLock lock(m_Mutex);
    return m_Owned.Clear(block, m_MapBytes);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int alignment)
{
    void* block = SystemAllocate(size, alignment);
    // Owns and TryDeallocate could not recognise an unrecorded block, so a failed record fails the
    // allocation.
    if (block != nullptr && !Record(block))
    {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::Reallocate(void* block, size_t size, int alignment)
{
    if (block == nullptr)
        return Allocate(size, alignment);
    // realloc takes no alignment, so a request such as 16 moves to a new block; if that fails, the
    // old one is untouched.
    if (size != 0 && alignment > 8)
    {
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        const size_t oldSize = malloc_usable_size(block);
        std::memcpy(moved, block, oldSize < size ? oldSize : size);
        Deallocate(block);
        return moved;
    }
    // Forgotten before the call: once realloc releases the old address, another thread may receive
    // and record it, and forgetting afterwards would erase that record.
    Forget(block);
    void* moved = std::realloc(block, size);
    if (moved == nullptr)
    {
        // A failed realloc leaves the old block live, so it is recorded again; with size 0 it may
        // already be gone.
        if (size != 0)
            Record(block);
        return nullptr;
    }
    if (!Record(moved))
    {
        std::free(moved);
        return nullptr;
    }
    return moved;
}

void IphoneNewLabelAllocator::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    Forget(block);
    std::free(block);
}

bool IphoneNewLabelAllocator::TryDeallocate(void* block)
{
    if (block == nullptr || !Forget(block))
        return false;
    std::free(block);
    return true;
}

bool IphoneNewLabelAllocator::Owns(const void* block) const
{
    if (block == nullptr)
        return false;
    ScopedMutexLock lock(m_Mutex);
    return m_Owned.Contains(block);
}

size_t IphoneNewLabelAllocator::BlockSize(const void* block) const
{
    return Owns(block) ? malloc_usable_size(const_cast<void*>(block)) : 0;
}

void IphoneNewLabelAllocator::PerFrameUpdate()
{
    int regions = 0;
    {
        ScopedMutexLock lock(m_Mutex);
        regions = m_Owned.TakeUnreportedRegions();
    }
    AllocationOwnershipMap::ReportRegionsBeyondTable(regions);
}
