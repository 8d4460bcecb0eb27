#pragma once
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/PluginInterface.h"
#include "Platform/RakNet/RakNetTypes.h"

#include <array>
#include <string>
#include <vector>

namespace RakNet
{
// The bytes a caller puts ahead of the table name in queries and updates, for the server to read.
using DatabaseHeader = std::array<unsigned char, 3>;

// A request to a lightweight database server, as its frame carries it.
struct DatabaseRequest
{
    unsigned char identifier = 0;
    DatabaseHeader header{};
    std::string tableName;
    std::string password;
    // Updates: the update mode and the row, when one is named.
    uint8_t updateMode = 0;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<CellUpdate> cells;
};

// Reads a query (75), row update (76) or row removal (77) frame; false for anything else or malformed data.
bool ParseDatabaseRequest(const unsigned char* data, size_t length, DatabaseRequest& request);

// The client of a lightweight database server: sends queries, row updates and removals through the peer it
// is attached to. The answers (78 the table, 79 unknown table, 80 wrong password) reach the peer's caller.
class LightweightDatabaseClient : public PluginInterface
{
public:
    void OnAttach(RakPeerInterface* peer) override { m_Peer = peer; }
    void OnDetach(RakPeerInterface*) override { m_Peer = nullptr; }

    bool QueryTable(const DatabaseHeader& header, const char* tableName, const char* password,
                    SystemAddress systemAddress, bool broadcast);
    bool UpdateRow(const DatabaseHeader& header, const char* tableName, const char* password,
                   uint8_t updateMode, bool hasRowID, uint32_t rowID, const CellUpdate* cellUpdates,
                   unsigned cellUpdateCount, SystemAddress systemAddress, bool broadcast);
    bool RemoveRow(const char* tableName, const char* password, uint32_t rowID, SystemAddress systemAddress,
                   bool broadcast);

private:
    bool Send(const BitStream& frame, SystemAddress systemAddress, bool broadcast);

    RakPeerInterface* m_Peer = nullptr;
};
} // namespace RakNet
