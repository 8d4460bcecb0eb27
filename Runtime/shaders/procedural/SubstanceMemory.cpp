/*
 * Wraps the engine's aligned allocator under one memory label, so a buffer from the first function
 * must be released through the second, which uses the same label.
 */
#include "Runtime/shaders/procedural/SubstanceMemory.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

void* AllocateSubstanceBuffer(size_t size, size_t alignment)
{
    void* buffer = OXLEN_MALLOC_ALIGNED(kMemSubstance, size, alignment);
    if (buffer == nullptr)
        ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return buffer;
}

void FreeSubstanceBuffer(void* buffer)
{
    OXLEN_FREE(kMemSubstance, buffer);
}
