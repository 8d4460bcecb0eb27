#pragma once
#include "Platform/RakNet/DataTable.h"

#include <cstdint>
#include <string>
#include <vector>

// One host of a master server's host list.
struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ip;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

// The hosts of a master server's host table, in row order, each with the game type asked for. A row without
// a game name, an address cell with data, a port or a GUID is refused with an error. The address cell holds
// 16-byte slots, each a NUL-padded IPv4 text; a cell whose size is no multiple of 16 is reported and gives
// the host no address; the slots end at the first empty one.
std::vector<HostData> ReadHostList(const RakNet::DataTable& table, const std::string& gameType);
