// The two built-in calls that move view-ID batches between the server and its clients.
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"

void NetworkManager::RequestViewIDBatch(const RakNet::RPCParameters& call)
{
    // The index is looked up before anything is allocated, so a sender outside the player list
    // gets -1 and uses up no batch.
    const int32_t playerIndex = GetPlayerIndexFromAddress(call.sender);
    if (playerIndex == -1)
    {
        NetError(0, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const uint32_t batch = m_ViewIDAllocator.AllocateBatch(playerIndex);
    RakNet::BitStream arguments;
    WriteViewIDBatchPayload(arguments, batch);
    // Broadcast is false, so the address names the one recipient and the batch number goes to the
    // caller alone.
    if (m_Peer->RPC(kRPCReceiveViewIDBatch, &arguments, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0,
                    call.sender, false, nullptr))
        NetLogVerbose(0, "Sent batch %u of size %u to %d\n", batch, m_ViewIDAllocator.GetBatchSize(),
                      playerIndex);
    else
        NetError(0, "Failed to send RPC batch to client!");
}

void NetworkManager::ReceiveViewIDBatch(const RakNet::RPCParameters& call)
{
    RakNet::BitStream arguments = CallArguments(call);
    uint32_t batch = 0;
    // Both tests come before the allocator is touched: a payload that does not read, or one from
    // an address other than the server's, adds no batch and leaves the request unanswered.
    if (!ReadViewIDBatchPayload(arguments, batch) || !(call.sender == m_ServerAddress))
    {
        NetError(0, "Failed receiving RPC batch index");
        return;
    }
    m_ViewIDAllocator.AddOwnBatch(batch);
    m_ViewIDAllocator.RequestAnswered();
}
