/*
 * Writes and reads the argument bits of the network manager's built-in calls, with a pair of
 * functions for each payload. Both functions of a pair handle the fields in the same order and
 * with the same types, since nothing in the stream names them; a change to one has to be made in
 * the other.
 */
#include "Runtime/networking/BuiltinRPCPayloads.h"

using RakNet::BitStream;

namespace
{
// The shortest wire form of a view ID.
constexpr RakNet::BitSize_t kShortestViewIDBits = 16;
} // namespace

BitStream CallArguments(const RakNet::RPCParameters& call)
{
    // Rounds up to whole bytes: 13 bits take (13 + 7) / 8 = 2 bytes, so a few padding bits may
    // follow the arguments.
    return BitStream(call.input, (call.numberOfBitsOfData + 7) / 8);
}

void WriteViewIDBatchPayload(BitStream& stream, uint32_t batch)
{
    stream.Write(batch);
}

bool ReadViewIDBatchPayload(BitStream& stream, uint32_t& batch)
{
    return stream.Read(batch);
}

bool WriteNetworkInstantiatePayload(BitStream& stream, const NetworkInstantiatePayload& payload)
{
    stream.Write(payload.group);
    for (uint32_t word : payload.prefabGuid)
        stream.Write(word);
    stream.Write(payload.componentIndex);
    stream.Write(payload.position.x);
    stream.Write(payload.position.y);
    stream.Write(payload.position.z);
    stream.Write(payload.rotation.x);
    stream.Write(payload.rotation.y);
    stream.Write(payload.rotation.z);
    stream.Write(payload.rotation.w);
    stream.Write(static_cast<int32_t>(payload.viewIDs.size()));
    // A view ID that fails to write ends the call with the count and the fields before it already
    // in the stream.
    for (const NetworkViewID& viewID : payload.viewIDs)
        if (!viewID.Write(stream))
            return false;
    return true;
}

bool ReadNetworkInstantiatePayload(BitStream& stream, NetworkInstantiatePayload& payload)
{
    if (!stream.Read(payload.group))
        return false;
    for (uint32_t& word : payload.prefabGuid)
        if (!stream.Read(word))
            return false;
    int32_t count = 0;
    if (!stream.Read(payload.componentIndex) || !stream.Read(payload.position.x) ||
        !stream.Read(payload.position.y) || !stream.Read(payload.position.z) ||
        !stream.Read(payload.rotation.x) || !stream.Read(payload.rotation.y) ||
        !stream.Read(payload.rotation.z) || !stream.Read(payload.rotation.w) || !stream.Read(count))
        return false;
    // With 40 bits unread, at most 40 / 16 = 2 view IDs fit, so a count of 3 fails. IDs in a
    // longer form can still run out in the loop below.
    if (count < 0 || static_cast<uint32_t>(count) > stream.GetNumberOfUnreadBits() / kShortestViewIDBits)
        return false;
    payload.viewIDs.resize(static_cast<size_t>(count));
    for (NetworkViewID& viewID : payload.viewIDs)
        if (!viewID.Read(stream))
            return false;
    return true;
}

bool WriteNetworkDestroyPayload(BitStream& stream, const NetworkViewID& viewID)
{
    return viewID.Write(stream);
}

bool ReadNetworkDestroyPayload(BitStream& stream, NetworkViewID& viewID)
{
    return viewID.Read(stream);
}
