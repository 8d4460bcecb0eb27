/*
 * Keeps one process-wide handle pool behind a file-local pointer; a second creation leaves the
 * existing pool in place, and resetting the pointer on destruction lets a later creation start
 * afresh.
 */
#include "Runtime/meshes/mesh/MeshIDPool.h"

#include "Runtime/foundation/containers/HandlePool.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
HandlePool* s_MeshIDPool = nullptr;
} // namespace

void CreateMeshIDPool()
{
    if (s_MeshIDPool == nullptr)
        s_MeshIDPool = OXLEN_NEW(HandlePool, kMemGeometry, kMemGeometry);
}

void DestroyMeshIDPool()
{
    OXLEN_DELETE(s_MeshIDPool, kMemGeometry);
    s_MeshIDPool = nullptr;
}

uint32_t AllocateMeshID()
{
    return s_MeshIDPool != nullptr ? s_MeshIDPool->AllocateIndex() : 0;
}

void FreeMeshID(uint32_t id)
{
    if (s_MeshIDPool != nullptr)
        s_MeshIDPool->FreeIndex(id);
}
