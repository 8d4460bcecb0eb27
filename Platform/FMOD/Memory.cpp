/*
 * Routes each allocation to the hooks or to the C library by its memory type, and counts the
 * blocks outstanding. KitAllocate raises the count and KitFree lowers it, and Memory_Initialize
 * changes the hooks only while it is 0. KitObject's operators pass through the same functions with
 * type 0.
 */
#include "Platform/FMOD/Memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace
{
struct MemoryHooks
{
    FMOD_MEMORY_ALLOCCALLBACK allocate = nullptr;
    FMOD_MEMORY_REALLOCCALLBACK reallocate = nullptr;
    FMOD_MEMORY_FREECALLBACK free = nullptr;
    FMOD_MEMORY_TYPE mask = 0;
};

std::mutex s_HooksLock;
MemoryHooks s_Hooks;
std::atomic<int64_t> s_BlocksAllocated{0};

// The hooks of a type: set hooks take type 0 and every type of their mask.
bool HooksTake(const MemoryHooks& hooks, FMOD_MEMORY_TYPE type)
{
    // Testing allocate alone is enough, since Memory_Initialize takes all three hooks or none.
    // With mask 0x8, types 0x8 and 0 go to the hooks and 0x4 to malloc.
    return hooks.allocate && (type == FMOD_MEMORY_OTHER || (hooks.mask & type) != 0);
}

MemoryHooks CurrentHooks()
{
    // Held only for the copy, so the callbacks run without this lock.
    std::lock_guard<std::mutex> lock(s_HooksLock);
    return s_Hooks;
}
} // namespace

namespace FMOD
{
FMOD_RESULT Memory_Initialize(void* pool, int poolLength, FMOD_MEMORY_ALLOCCALLBACK allocate,
                              FMOD_MEMORY_REALLOCCALLBACK reallocate, FMOD_MEMORY_FREECALLBACK free,
                              FMOD_MEMORY_TYPE typeMask)
{
    if (pool || poolLength != 0)
        return FMOD_ERR_NOT_OFFERED;
    const bool all = allocate && reallocate && free;
    const bool none = !allocate && !reallocate && !free;
    if (!all && !none)
        return FMOD_ERR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(s_HooksLock);
    if (s_BlocksAllocated.load() != 0)
        return FMOD_ERR_ALREADY_INITIALISED;
    s_Hooks = MemoryHooks{allocate, reallocate, free, all ? typeMask : 0};
    return FMOD_OK;
}

void* KitAllocate(size_t size, FMOD_MEMORY_TYPE type)
{
    // malloc(0) may return null, which callers would take for a lack of memory.
    if (size == 0)
        size = 1;
    const MemoryHooks hooks = CurrentHooks();
    void* block = nullptr;
    if (HooksTake(hooks, type))
    {
        if (size > UINT32_MAX)
            return nullptr;
        block = hooks.allocate(static_cast<unsigned int>(size), type);
    }
    else
        block = std::malloc(size);
    if (block)
        ++s_BlocksAllocated;
    return block;
}

void* KitReallocate(void* pointer, size_t size, FMOD_MEMORY_TYPE type)
{
    // Goes through KitAllocate so that the new block is counted. Resizing an existing block below
    // replaces one with one and leaves the count alone.
    if (!pointer)
        return KitAllocate(size, type);
    // A realloc to 0 bytes may free the block and return null, which would look like a failure
    // that kept it.
    if (size == 0)
        size = 1;
    const MemoryHooks hooks = CurrentHooks();
    if (HooksTake(hooks, type))
    {
        if (size > UINT32_MAX)
            return nullptr;
        return hooks.reallocate(pointer, static_cast<unsigned int>(size), type);
    }
    return std::realloc(pointer, size);
}

void KitFree(void* pointer, FMOD_MEMORY_TYPE type)
{
    if (!pointer)
        return;
    // The type alone picks the allocator, so it must be the one the block was allocated with.
    const MemoryHooks hooks = CurrentHooks();
    if (HooksTake(hooks, type))
        hooks.free(pointer, type);
    else
        std::free(pointer);
    --s_BlocksAllocated;
}

void* KitObject::operator new(size_t size)
{
    void* block = KitAllocate(size, FMOD_MEMORY_OTHER);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// Returns null instead of throwing; FileSource::Open relies on this to answer
// FMOD_ERR_OUT_OF_MEMORY.
void* KitObject::operator new(size_t size, const std::nothrow_t&) noexcept
{
    return KitAllocate(size, FMOD_MEMORY_OTHER);
}

void KitObject::operator delete(void* pointer)
{
    KitFree(pointer, FMOD_MEMORY_OTHER);
}

// Called by the language when a constructor throws during a nothrow new.
void KitObject::operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    KitFree(pointer, FMOD_MEMORY_OTHER);
}
} // namespace FMOD
