#pragma once
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Platform/RakNet/RakNetTypes.h"

#include <map>
#include <string>

// The master server's tables, one per game type, each row owned by the system that wrote it. Every table
// starts with four columns of the server's own (the owner's address and port, when the row was made and last
// written), then the columns of its first update in their order, then the owner's GUID text; columns of later
// updates follow.
class HostTables
{
public:
    static constexpr int kOwnColumnCount = 4;

    // Writes the request's cells into the owner's row named by the request, or into a new row when it names
    // none or one of another owner; answers the row's identifier.
    uint32_t UpdateRow(const RakNet::DatabaseRequest& request, RakNet::SystemAddress owner,
                       RakNet::RakNetGUID ownerGuid, RakNet::RakNetTime now);
    // Removes the row when the owner wrote it.
    void RemoveRow(const RakNet::DatabaseRequest& request, RakNet::SystemAddress owner);
    // Removes every row the system owns.
    void RemoveRowsOf(RakNet::SystemAddress owner);
    // The table of the name, or null.
    const RakNet::DataTable* Find(const std::string& tableName) const;

private:
    RakNet::DataTable& TableFor(const RakNet::DatabaseRequest& request);

    std::map<std::string, RakNet::DataTable> m_Tables;
    uint32_t m_NextRowID = 1;
};
