#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Runtime/networking/NetworkViewID.h"

#include <cstdint>
#include <string>

// A remote procedure call the server keeps for the players who join later, in the order the calls came.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    // The player who sent it.
    int32_t playerIndex = -1;
    // Its group, 0 to 31.
    int32_t group = 0;
    // The manager's own copy of the argument bits.
    RakNet::BitStream stream;
};
