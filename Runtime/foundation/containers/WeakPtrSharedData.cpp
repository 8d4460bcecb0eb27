/*
 * Frees the block when fetch_sub returns 1, the count before the last release.
 */
#include "Runtime/foundation/containers/WeakPtrSharedData.h"

#include "Runtime/foundation/memory/MemoryManager.h"

void WeakPtrSharedData::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        DeleteObjectLabelled(this, m_Label);
}
