/*
 * Keeps the rows that hosts publish in named tables, each table coming into being with its first
 * update. UpdateRow obtains its table through TableFor, finds or adds a row and fills its cells by
 * column name. OwnedBy guards updates and removals by comparing a row's stored address and port
 * with the caller's.
 */
#include "tools/netservers/HostTables.h"

#include <algorithm>

namespace
{
// These values index columns and cells alike, so they must follow the order in which TableFor
// lists its first four columns, and their number must equal kOwnColumnCount.
enum OwnColumn
{
    kOwnerAddress,
    kOwnerPort,
    kCreationTime,
    kUpdateTime
};

bool OwnedBy(const RakNet::TableRow& row, RakNet::SystemAddress owner)
{
    return row.cells[kOwnerAddress].Text() == owner.ToString(false) &&
           row.cells[kOwnerPort].number == static_cast<double>(owner.port);
}

int AddColumn(RakNet::DataTable& table, const std::string& name, RakNet::ColumnType type)
{
    table.columns.push_back({name, type});
    // Rows already held are widened too, so a column index is valid in every row of the table.
    for (RakNet::TableRow& row : table.rows)
        row.cells.resize(table.columns.size());
    return static_cast<int>(table.columns.size()) - 1;
}
} // namespace

RakNet::DataTable& HostTables::TableFor(const RakNet::DatabaseRequest& request)
{
    const auto found = m_Tables.find(request.tableName);
    if (found != m_Tables.end())
        return found->second;
    RakNet::DataTable& table = m_Tables[request.tableName];
    table.columns = {{"Owner address", RakNet::ColumnType::Text},
                     {"Owner port", RakNet::ColumnType::Numeric},
                     {"Creation time", RakNet::ColumnType::Numeric},
                     {"Update time", RakNet::ColumnType::Numeric}};
    // A first update with columns Name and Map gives Name index 4, Map 5 and GUID 6; a column
    // first seen in a later update gets 7. A name repeated within the request is added once.
    for (const RakNet::CellUpdate& update : request.cells)
        if (table.ColumnIndex(update.columnName) < 0)
            AddColumn(table, update.columnName, update.columnType);
    AddColumn(table, "GUID", RakNet::ColumnType::Text);
    return table;
}

uint32_t HostTables::UpdateRow(const RakNet::DatabaseRequest& request, RakNet::SystemAddress owner,
                               RakNet::RakNetGUID ownerGuid, RakNet::RakNetTime now)
{
    RakNet::DataTable& table = TableFor(request);
    auto row =
        std::find_if(table.rows.begin(), table.rows.end(),
                     [&](const RakNet::TableRow& held)
                     { return request.hasRowID && held.rowID == request.rowID && OwnedBy(held, owner); });
    if (row == table.rows.end())
    {
        RakNet::TableRow added;
        // One counter serves all tables, so rows in different tables do not share an identifier.
        added.rowID = m_NextRowID++;
        added.cells.resize(table.columns.size());
        added.cells[kOwnerAddress].SetText(owner.ToString(false));
        added.cells[kOwnerPort].SetNumber(owner.port);
        added.cells[kCreationTime].SetNumber(static_cast<double>(now));
        added.cells[table.ColumnIndex("GUID")].SetText(ownerGuid.ToString());
        table.rows.push_back(std::move(added));
        // push_back may have moved the rows, so the iterator is taken anew.
        row = table.rows.end() - 1;
    }
    row->cells[kUpdateTime].SetNumber(static_cast<double>(now));
    for (const RakNet::CellUpdate& update : request.cells)
    {
        int column = table.ColumnIndex(update.columnName);
        // Indexes 0 to 3 are skipped, so a host cannot overwrite the owner cells that OwnedBy
        // compares.
        if (column < kOwnColumnCount && column >= 0)
            continue;
        if (column < 0)
            column = AddColumn(table, update.columnName, update.columnType);
        // A cell whose type differs from its column's is dropped, while the rest of the update
        // still applies.
        if (table.columns[column].type == update.columnType)
            row->cells[column] = update.cell;
    }
    return row->rowID;
}

void HostTables::RemoveRow(const RakNet::DatabaseRequest& request, RakNet::SystemAddress owner)
{
    // The table itself stays when its last row goes, so Find still returns it, empty.
    const auto found = m_Tables.find(request.tableName);
    if (found == m_Tables.end())
        return;
    std::erase_if(found->second.rows, [&](const RakNet::TableRow& row)
                  { return row.rowID == request.rowID && OwnedBy(row, owner); });
}

void HostTables::RemoveRowsOf(RakNet::SystemAddress owner)
{
    for (auto& [name, table] : m_Tables)
        std::erase_if(table.rows, [&](const RakNet::TableRow& row) { return OwnedBy(row, owner); });
}

const RakNet::DataTable* HostTables::Find(const std::string& tableName) const
{
    const auto found = m_Tables.find(tableName);
    return found != m_Tables.end() ? &found->second : nullptr;
}
