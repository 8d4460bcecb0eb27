#pragma once
#include "Runtime/networking/NetworkViewID.h"

#include <cstdint>
#include <vector>

// Who owns which batch of allocated view IDs. The server keeps the owner of every batch it handed out; a
// client keeps only the batches it received, with one free range each. Scene view IDs belong to the server.
class NetworkViewIDAllocator
{
public:
    struct FreeRange
    {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    // Stores the values and forgets every batch, range and pending request.
    void Initialize(uint32_t batchSize, int32_t minimumAllocatable, int32_t serverPlayerIndex,
                    int32_t ownPlayerIndex);
    // Server: the next batch, owned by the player; answers its index.
    uint32_t AllocateBatch(int32_t playerIndex);
    // Client: a batch the server handed to this peer.
    void AddOwnBatch(uint32_t batch);
    // Client: a requested batch arrived.
    void RequestAnswered() { --m_PendingRequests; }
    // The player owning the view ID; -1 for a batch the server never handed out.
    int32_t FindOwner(const NetworkViewID& viewID) const;

    uint32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinimumAllocatable() const { return m_MinimumAllocatable; }
    const std::vector<uint32_t>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<FreeRange>& GetFreeRanges() const { return m_FreeRanges; }

private:
    std::vector<int32_t> m_BatchOwners;
    std::vector<uint32_t> m_OwnBatches;
    std::vector<FreeRange> m_FreeRanges;
    uint32_t m_BatchSize = 50;
    int32_t m_MinimumAllocatable = 100;
    int32_t m_PendingRequests = 0;
    int32_t m_OwnPlayerIndex = -1;
    int32_t m_ServerPlayerIndex = 0;
};
