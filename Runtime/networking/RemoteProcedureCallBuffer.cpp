// Sending remote procedure calls to the players, the server's relay of the calls it receives, and the buffer
// of calls that players who join later receive too.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"

namespace
{
bool IsInGroupMask(uint32_t groupMask, int32_t group)
{
    // The range test must come before the shift, because shifting a 32-bit value by 32 or more, or
    // by a negative count, is undefined. With mask 5 (binary 101), group 2 gives 5 >> 2 = 1 and is
    // in; group 1 gives 2, whose lowest bit is 0, and is out.
    return group >= 0 && group < 32 && (groupMask >> group & 1u) != 0;
}
} // namespace

// Sends the call to each player of the group except the excluded address and those already
// disconnecting. A failed send is logged and the loop goes on, so one bad connection does not keep
// the call from the others.
void NetworkManager::SendRPC(const char* name, const RakNet::BitStream& stream,
                             RakNet::PacketPriority priority, const RakNet::SystemAddress& excludedAddress,
                             const RakNet::RakNetTime* timestamp, int32_t group)
{
    // By position, the list read again at each step.
    for (size_t index = 0; index < m_Players.size(); ++index)
    {
        const NetworkPlayerRecord& record = m_Players[index];
        if (record.address == excludedAddress || !IsPlayerInGroup(record.address, group) ||
            record.disconnecting)
            continue;
        // A relayed player cannot be addressed directly: the packet goes to the proxy, and the
        // player's own address travels along as the final destination.
        if (record.relayed)
        {
            if (!m_Peer->RPC(name, &stream, priority, RakNet::RELIABLE_ORDERED, 0, m_ProxyAddress, false,
                             timestamp, kNetworkRelayToClient, record.address))
                NetError(0, "Couldn't send RPC function '%s' through proxy\n", name);
        }
        else if (!m_Peer->RPC(name, &stream, priority, RakNet::RELIABLE_ORDERED, 0, record.address, false,
                              timestamp))
            NetError(0, "Couldn't send RPC function '%s'\n", name);
    }
}

// Calls are appended at the end, so SendBufferedRPCs replays them in the order they were added.
// The player, view and group are kept because RemoveRPCs selects by them.
void NetworkManager::AddRPCToBuffer(const char* name, int32_t playerIndex, const NetworkViewID& viewID,
                                    int32_t group, const RakNet::BitStream& stream)
{
    BufferedRPC& call = m_RPCBuffer.emplace_back();
    call.name = name;
    call.viewID = viewID;
    call.playerIndex = playerIndex;
    call.group = group;
    call.stream.Write(stream);
    NetLog(0, "Added RPC '%s' to buffer.", name);
}

void NetworkManager::RelayRPC(const char* name, int32_t mode, const NetworkViewID& viewID, int32_t group,
                              const RakNet::RakNetTime* timestamp, const RakNet::SystemAddress& sender,
                              const RakNet::BitStream& stream)
{
    // The mode combines a relay value with a separate buffered flag; the mask leaves just the
    // relay value.
    const int32_t relay = mode & kRPCRelayMask;
    NetLogVerbose(0, "Relay RPC - name: %s - mode %d - sender %s", name, relay, sender.ToString().c_str());
    if (!IsServer())
        return;
    // Relay values 1 and 2 are treated alike here: the call goes to the group without its sender.
    if (relay == 1 || relay == 2)
        SendRPC(name, stream, RakNet::HIGH_PRIORITY, sender, timestamp, group);
    // Independent of the relay value: a call with relay value 0 and the flag set is stored without
    // being sent on to anyone now.
    if ((mode & kRPCBuffered) != 0)
        AddRPCToBuffer(name, GetPlayerIndexFromAddress(sender), viewID, group, stream);
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& record)
{
    // One time serves all the calls, so a late joiner sees the moment of this replay and not when
    // each call was first made.
    const RakNet::RakNetTime now = RakNet::GetTime();
    for (const BufferedRPC& call : m_RPCBuffer)
    {
        if (record.relayed)
        {
            if (!m_Peer->RPC(call.name.c_str(), &call.stream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED,
                             0, m_ProxyAddress, false, &now, kNetworkRelayToClient, record.address))
                ErrorString("Couldn't send buffered RPCs to proxied client");
        }
        else if (!m_Peer->RPC(call.name.c_str(), &call.stream, RakNet::HIGH_PRIORITY,
                              RakNet::RELIABLE_ORDERED, 0, record.address, false, &now))
            ErrorString("Couldn't send buffered RPCs to client");
    }
}

// A client only forwards the request to its server; the server edits the buffer itself.
void NetworkManager::RemoveRPCs(int32_t playerIndex, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (IsClient())
    {
        RemoveRPCsRequest request;
        request.playerIndex = playerIndex;
        request.viewID = viewID;
        request.groupMask = groupMask;
        // The message stream is a shared member, so what an earlier message left in it has to be
        // cleared first.
        m_MessageStream.Reset();
        if (WriteRemoveRPCsRequest(m_MessageStream, request) &&
            m_Peer->Send(&m_MessageStream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0,
                         m_ServerAddress, false))
            NetLog(0, "Sent remove RPCs player command to server");
        else
            NetError(0, "Failed to send remove RPCs command to network");
        return;
    }
    int32_t removed = 0;
    for (auto call = m_RPCBuffer.begin(); call != m_RPCBuffer.end();)
    {
        // All three filters must agree. An unassigned view ID and a player index of -1 match
        // everything, but the group has no such wildcard: with player 3, an unassigned view and
        // mask 0xFFFFFFFF, every call of player 3 in groups 0 to 31 goes, while mask 0 removes
        // nothing.
        const bool matches = IsInGroupMask(groupMask, call->group) &&
                             (viewID.IsUnassigned() || viewID == call->viewID) &&
                             (playerIndex == -1 || playerIndex == call->playerIndex);
        if (!matches)
        {
            ++call;
            continue;
        }
        NetLog(0, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", call->name.c_str(),
               call->viewID.ToString().c_str(), call->playerIndex, call->group);
        // erase invalidates the iterator and returns the following element, which is why the loop
        // header does not advance it.
        call = m_RPCBuffer.erase(call);
        ++removed;
    }
    NetLog(0, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    const RakNet::SystemAddress& sender = m_CurrentPacket->systemAddress;
    // Only the server keeps the buffer, and only its players ask it to remove calls: a client would send the
    // request on to its server.
    if (!IsServer() || GetPlayerRecord(sender) == nullptr)
    {
        NetError(
            0, "A request to remove buffered RPCs from %s, which is not a player of this server, is refused.",
            sender.ToString().c_str());
        return;
    }
    // The packet is copied into the same shared stream that RemoveRPCs uses when sending, so the
    // request is read out completely before that call.
    CopyPacketToMessageStream(0);
    RemoveRPCsRequest request;
    if (!ReadRemoveRPCsRequest(m_MessageStream, request))
    {
        NetError(0, "The request to remove buffered RPCs from %s is malformed; it is ignored.",
                 sender.ToString().c_str());
        return;
    }
    RemoveRPCs(request.playerIndex, request.viewID, request.groupMask);
}
