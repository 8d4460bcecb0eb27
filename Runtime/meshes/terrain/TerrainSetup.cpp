/*
 * Keeps the terrain's renderer pool and buffer slots behind two file-level pointers, which
 * CreateTerrainSetup sets, DestroyTerrainSetup clears and the getters hand out as they are, null
 * included.
 */
#include "Runtime/meshes/terrain/TerrainSetup.h"

#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
FixedBlockPool* s_QuadTreeNodeRendererPool = nullptr;
TerrainBufferSlots* s_BufferSlots = nullptr;
} // namespace

FixedBlockPool* GetQuadTreeNodeRendererPool()
{
    return s_QuadTreeNodeRendererPool;
}

TerrainBufferSlots* GetTerrainBufferSlots()
{
    return s_BufferSlots;
}

void CreateTerrainSetup()
{
    s_QuadTreeNodeRendererPool =
        OXLEN_NEW(FixedBlockPool, kMemTerrain, "QuadTreeNodeRenderer", kQuadTreeNodeRendererBlockSize,
                  FixedBlockPool::kDefaultBubbleSize, kMemTerrain, kQuadTreeNodeRendererAlignment);
    s_BufferSlots = OXLEN_NEW(TerrainBufferSlots, kMemTerrain);
}

void DestroyTerrainSetup()
{
    // A slot holds a bare pointer and does not free it, so the buffers go before the array that
    // names them. Without an array the loop is skipped.
    if (s_BufferSlots != nullptr)
        for (TerrainBufferSlot& slot : *s_BufferSlots)
            if (slot.buffer != nullptr)
                OXLEN_FREE(kMemVertexData, slot.buffer);
    OXLEN_DELETE(s_BufferSlots, kMemTerrain);
    s_BufferSlots = nullptr;
    OXLEN_DELETE(s_QuadTreeNodeRendererPool, kMemTerrain);
    s_QuadTreeNodeRendererPool = nullptr;
}
