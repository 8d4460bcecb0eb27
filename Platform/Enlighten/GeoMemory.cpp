/*
 * Routes the kit's memory requests through one installable allocator, held for the whole process
 * in an atomic pointer. A free goes to the allocator installed at that moment, so a block must be
 * freed while the one that made it is still installed.
 */
#include "Platform/Enlighten/GeoMemory.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <atomic>
#include <cstdint>

namespace Geo
{
namespace
{
// Installed on the main thread at start; the kit's threads read it while they run.
std::atomic<IGeoMemoryAllocator*> g_Allocator{nullptr};
} // namespace

void* AnsiAllocator::AllocateAligned(size_t size, size_t alignment, const char*)
{
    // An empty request is raised to one byte, so that null keeps meaning failure.
    return OXLEN_TRY_MALLOC_ALIGNED(m_Label, size == 0 ? 1 : size, static_cast<uint32_t>(alignment));
}

void AnsiAllocator::FreeAligned(void* block, const char*)
{
    if (block != nullptr)
        OXLEN_FREE(m_Label, block);
}

void SetMemoryAllocator(IGeoMemoryAllocator* allocator)
{
    // Paired with the acquire load below: a thread that sees the pointer also sees the finished
    // object behind it. The allocator is not owned and must outlive its use.
    g_Allocator.store(allocator, std::memory_order_release);
}

IGeoMemoryAllocator* GetMemoryAllocator()
{
    return g_Allocator.load(std::memory_order_acquire);
}

void* AlignedMalloc(size_t size, size_t alignment, const char* text)
{
    // Loaded once, so the test and the call use the same allocator even if another is installed in
    // between.
    IGeoMemoryAllocator* allocator = GetMemoryAllocator();
    return allocator != nullptr ? allocator->AllocateAligned(size, alignment, text) : nullptr;
}

void AlignedFree(void* block, const char* text)
{
    IGeoMemoryAllocator* allocator = GetMemoryAllocator();
    if (allocator != nullptr && block != nullptr)
        allocator->FreeAligned(block, text);
}
} // namespace Geo
