/*
 * Maps allocated view IDs to players by dividing the ID space into equal batches, where an ID's
 * batch is the ID divided by the batch size.
 */
#include "Runtime/networking/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Initialize(uint32_t batchSize, int32_t minimumAllocatable,
                                        int32_t serverPlayerIndex, int32_t ownPlayerIndex)
{
    m_BatchSize = batchSize;
    m_MinimumAllocatable = minimumAllocatable;
    m_ServerPlayerIndex = serverPlayerIndex;
    m_OwnPlayerIndex = ownPlayerIndex;
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_FreeRanges.clear();
    m_PendingRequests = 0;
}

uint32_t NetworkViewIDAllocator::AllocateBatch(int32_t playerIndex)
{
    m_BatchOwners.push_back(playerIndex);
    return static_cast<uint32_t>(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddOwnBatch(uint32_t batch)
{
    m_OwnBatches.push_back(batch);
    // With a batch size of 50, batch 3 covers the IDs 150 to 199.
    m_FreeRanges.push_back(FreeRange{batch * m_BatchSize, m_BatchSize});
}

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.isSceneID == 1)
        return m_ServerPlayerIndex;
    const uint32_t batch = m_BatchSize != 0 ? viewID.id / m_BatchSize : 0;
    // Without batches of its own, a peer answers from the table that AllocateBatch fills, indexed
    // by batch.
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    // Other players' batches are not known here, so their IDs count as the server's.
    return std::find(m_OwnBatches.begin(), m_OwnBatches.end(), batch) != m_OwnBatches.end()
               ? m_OwnPlayerIndex
               : m_ServerPlayerIndex;
}
