#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <cstdint>
#include <string>

// One connected player as the network manager knows it (on a client also the server).
struct NetworkPlayerRecord
{
    int32_t playerIndex = -1;
    // The reused slot of the player in the per-view bit arrays.
    int32_t initIndex = 0;
    RakNet::SystemAddress address;
    // Groups whose messages are accepted from, and sent to, this player.
    uint32_t receiveGroupMask = ~0u;
    uint32_t sendGroupMask = ~0u;
    // Set just before "OnPlayerDisconnected" is sent; sends skip the player.
    bool disconnecting = false;
    // Reached through the proxy.
    bool relayed = false;
    // The connection's GUID as text ("" for the server's record on a client).
    std::string guid;
};
