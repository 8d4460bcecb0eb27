#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/networking/NetworkViewID.h"

#include <array>
#include <cstdint>
#include <vector>

// The four remote procedure calls the network manager registers, by name, and their argument layouts.
// "__RPCRequestViewIDBatch" carries nothing: its sender is the player asking.
inline constexpr const char* kRPCNetworkInstantiate = "__RPCNetworkInstantiate";
inline constexpr const char* kRPCReceiveViewIDBatch = "__RPCReceiveViewIDBatch";
inline constexpr const char* kRPCRequestViewIDBatch = "__RPCRequestViewIDBatch";
inline constexpr const char* kRPCNetworkDestroy = "__RPCNetworkDestroy";

// An arriving call's argument bits as a stream of their own, read from the start.
RakNet::BitStream CallArguments(const RakNet::RPCParameters& call);

// "__RPCReceiveViewIDBatch": the batch index handed to the client.
void WriteViewIDBatchPayload(RakNet::BitStream& stream, uint32_t batch);
bool ReadViewIDBatchPayload(RakNet::BitStream& stream, uint32_t& batch);

// "__RPCNetworkInstantiate": group, prefab GUID, component index (255: the game object), position, rotation
// (x, y, z, w) and the view IDs of the clone's network views.
inline constexpr uint8_t kInstantiateWholeGameObject = 255;
struct NetworkInstantiatePayload
{
    int32_t group = 0;
    std::array<uint32_t, 4> prefabGuid{};
    uint8_t componentIndex = kInstantiateWholeGameObject;
    Vector3f position;
    Quaternionf rotation;
    std::vector<NetworkViewID> viewIDs;
};
bool WriteNetworkInstantiatePayload(RakNet::BitStream& stream, const NetworkInstantiatePayload& payload);
// A view ID count beyond what the stream can hold, or below 0, is refused before anything is allocated.
bool ReadNetworkInstantiatePayload(RakNet::BitStream& stream, NetworkInstantiatePayload& payload);

// "__RPCNetworkDestroy": the view whose game object goes.
bool WriteNetworkDestroyPayload(RakNet::BitStream& stream, const NetworkViewID& viewID);
bool ReadNetworkDestroyPayload(RakNet::BitStream& stream, NetworkViewID& viewID);
