/*
 * Wraps a block pool that exists only between Create and Destroy; a second Create keeps the
 * existing pool.
 */
#include "Runtime/rendering/renderer/IntermediateRendererPool.h"

#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/memory/MemoryManager.h"

void IntermediateRendererPool::Create()
{
    if (m_Pool == nullptr)
        m_Pool = OXLEN_NEW(FixedBlockPool, kMemRenderer, m_Name, m_BlockSize,
                           FixedBlockPool::kDefaultBubbleSize, kMemRenderer, m_Alignment);
}

void IntermediateRendererPool::Destroy()
{
    OXLEN_DELETE(m_Pool, kMemRenderer);
    // Null marks the pool as gone: Allocate then returns null, Deallocate does nothing and Create
    // can make a new one.
    m_Pool = nullptr;
}

void* IntermediateRendererPool::Allocate()
{
    return m_Pool != nullptr ? m_Pool->Allocate() : nullptr;
}

void IntermediateRendererPool::Deallocate(void* block)
{
    if (m_Pool != nullptr)
        m_Pool->Deallocate(block);
}
