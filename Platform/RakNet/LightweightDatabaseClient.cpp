#include "Platform/RakNet/LightweightDatabaseClient.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"

namespace RakNet
{
namespace
{
// The fewest bits a cell update takes: a name count, the type and the emptiness bit.
constexpr BitSize_t kLeastCellUpdateBits = (4 + 1) * 8 + 1;

void WriteHeaderAndNames(BitStream& frame, unsigned char identifier, const DatabaseHeader* header,
                         const char* tableName, const char* password)
{
    frame.Write(static_cast<uint8_t>(identifier));
    if (header != nullptr)
        frame.Write(reinterpret_cast<const char*>(header->data()), header->size());
    WriteCountedText(tableName != nullptr ? tableName : "", frame);
    WriteCountedText(password != nullptr ? password : "", frame);
}

bool ReadUpdate(BitStream& input, DatabaseRequest& request)
{
    uint32_t count = 0;
    if (!input.Read(request.updateMode) || !input.Read(request.hasRowID) ||
        (request.hasRowID && !input.Read(request.rowID)) || !input.Read(count) ||
        static_cast<uint64_t>(count) * kLeastCellUpdateBits > input.GetNumberOfUnreadBits())
        return false;
    request.cells.resize(count);
    for (CellUpdate& cell : request.cells)
        if (!DeserializeCellUpdate(input, cell))
            return false;
    return true;
}
} // namespace

bool ParseDatabaseRequest(const unsigned char* data, size_t length, DatabaseRequest& request)
{
    request = DatabaseRequest();
    if (data == nullptr || length == 0)
        return false;
    BitStream input(data, length);
    uint8_t identifier = 0;
    input.Read(identifier);
    request.identifier = identifier;
    const bool hasHeader = identifier == ID_DATABASE_QUERY_REQUEST || identifier == ID_DATABASE_UPDATE_ROW;
    if (!hasHeader && identifier != ID_DATABASE_REMOVE_ROW)
        return false;
    if (hasHeader && !input.Read(reinterpret_cast<char*>(request.header.data()), request.header.size()))
        return false;
    if (!ReadCountedText(input, request.tableName) || !ReadCountedText(input, request.password))
        return false;
    if (identifier == ID_DATABASE_UPDATE_ROW)
        return ReadUpdate(input, request);
    if (identifier == ID_DATABASE_REMOVE_ROW)
    {
        request.hasRowID = true;
        return input.Read(request.rowID);
    }
    return true;
}

bool LightweightDatabaseClient::QueryTable(const DatabaseHeader& header, const char* tableName,
                                           const char* password, SystemAddress systemAddress, bool broadcast)
{
    BitStream frame;
    WriteHeaderAndNames(frame, ID_DATABASE_QUERY_REQUEST, &header, tableName, password);
    return Send(frame, systemAddress, broadcast);
}

bool LightweightDatabaseClient::UpdateRow(const DatabaseHeader& header, const char* tableName,
                                          const char* password, uint8_t updateMode, bool hasRowID,
                                          uint32_t rowID, const CellUpdate* cellUpdates,
                                          unsigned cellUpdateCount, SystemAddress systemAddress,
                                          bool broadcast)
{
    BitStream frame;
    WriteHeaderAndNames(frame, ID_DATABASE_UPDATE_ROW, &header, tableName, password);
    frame.Write(updateMode);
    frame.Write(hasRowID);
    if (hasRowID)
        frame.Write(rowID);
    const unsigned count = cellUpdates != nullptr ? cellUpdateCount : 0;
    frame.Write(static_cast<uint32_t>(count));
    for (unsigned index = 0; index < count; ++index)
        SerializeCellUpdate(cellUpdates[index], frame);
    return Send(frame, systemAddress, broadcast);
}

bool LightweightDatabaseClient::RemoveRow(const char* tableName, const char* password, uint32_t rowID,
                                          SystemAddress systemAddress, bool broadcast)
{
    BitStream frame;
    WriteHeaderAndNames(frame, ID_DATABASE_REMOVE_ROW, nullptr, tableName, password);
    frame.Write(rowID);
    return Send(frame, systemAddress, broadcast);
}

bool LightweightDatabaseClient::Send(const BitStream& frame, SystemAddress systemAddress, bool broadcast)
{
    return m_Peer != nullptr &&
           m_Peer->Send(&frame, HIGH_PRIORITY, RELIABLE_ORDERED, 0, systemAddress, broadcast);
}
} // namespace RakNet
