/*
 * Creates the kit's allocator once, reuses it on a repeated start, and on stop uninstalls it
 * before destroying it, so the kit never holds a dangling pointer.
 */
#include "Platform/Enlighten/startup/EnlightenStartup.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
Geo::AnsiAllocator* g_KitAllocator = nullptr;
} // namespace

void StartEnlighten()
{
    if (g_KitAllocator == nullptr)
        g_KitAllocator = OXLEN_NEW(Geo::AnsiAllocator, kMemGI, kMemGI);
    Geo::SetMemoryAllocator(g_KitAllocator);
}

void StopEnlighten()
{
    Geo::SetMemoryAllocator(nullptr);
    OXLEN_DELETE(g_KitAllocator, kMemGI);
    g_KitAllocator = nullptr;
}
