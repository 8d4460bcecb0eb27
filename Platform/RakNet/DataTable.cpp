#include "Platform/RakNet/DataTable.h"

#include <cstring>

namespace RakNet
{
namespace
{
// The fewest bits a column and a cell take on the wire: bounds for the counts read before them.
constexpr BitSize_t kLeastColumnBits = (4 + 1) * 8;
constexpr BitSize_t kLeastCellBits = 1;
constexpr BitSize_t kLeastRowBits = 4 * 8;

bool IsColumnType(uint8_t value)
{
    return value <= static_cast<uint8_t>(ColumnType::Binary);
}

void WriteNumber(double value, BitStream& output)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    output.Write(bits);
}

bool ReadNumber(BitStream& input, double& value)
{
    uint64_t bits = 0;
    if (!input.Read(bits))
        return false;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

void WriteCell(const TableCell& cell, ColumnType type, BitStream& output)
{
    output.Write(cell.isEmpty);
    if (cell.isEmpty)
        return;
    if (type == ColumnType::Numeric)
        WriteNumber(cell.number, output);
    else
    {
        output.Write(static_cast<uint32_t>(cell.bytes.size()));
        output.Write(reinterpret_cast<const char*>(cell.bytes.data()), cell.bytes.size());
    }
}

bool ReadCell(BitStream& input, ColumnType type, TableCell& cell)
{
    cell.Clear();
    bool isEmpty = true;
    if (!input.Read(isEmpty))
        return false;
    if (isEmpty)
        return true;
    if (type == ColumnType::Numeric)
    {
        double value = 0.0;
        if (!ReadNumber(input, value))
            return false;
        cell.SetNumber(value);
        return true;
    }
    uint32_t size = 0;
    if (!input.Read(size) || static_cast<uint64_t>(size) * 8 > input.GetNumberOfUnreadBits())
        return false;
    cell.isEmpty = false;
    cell.bytes.resize(size);
    return size == 0 || input.Read(reinterpret_cast<char*>(cell.bytes.data()), size);
}

bool ReadCount(BitStream& input, BitSize_t leastBitsEach, uint32_t& count)
{
    return input.Read(count) && static_cast<uint64_t>(count) * leastBitsEach <= input.GetNumberOfUnreadBits();
}
} // namespace

void TableCell::Clear()
{
    isEmpty = true;
    number = 0.0;
    bytes.clear();
}

void TableCell::SetNumber(double value)
{
    Clear();
    isEmpty = false;
    number = value;
}

void TableCell::SetText(const std::string& text)
{
    SetBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void TableCell::SetBytes(const unsigned char* data, size_t size)
{
    Clear();
    isEmpty = false;
    bytes.assign(data, data + size);
}

int DataTable::ColumnIndex(const std::string& name) const
{
    for (size_t index = 0; index < columns.size(); ++index)
        if (columns[index].name == name)
            return static_cast<int>(index);
    return -1;
}

void WriteCountedText(const std::string& text, BitStream& output)
{
    output.Write(static_cast<uint32_t>(text.size()));
    output.Write(text.data(), text.size());
}

bool ReadCountedText(BitStream& input, std::string& text)
{
    uint32_t size = 0;
    if (!input.Read(size) || static_cast<uint64_t>(size) * 8 > input.GetNumberOfUnreadBits())
        return false;
    text.assign(size, '\0');
    return size == 0 || input.Read(text.data(), size);
}

void SerializeTable(const DataTable& table, BitStream& output)
{
    output.Write(static_cast<uint32_t>(table.columns.size()));
    for (const TableColumn& column : table.columns)
    {
        WriteCountedText(column.name, output);
        output.Write(static_cast<uint8_t>(column.type));
    }
    output.Write(static_cast<uint32_t>(table.rows.size()));
    for (const TableRow& row : table.rows)
    {
        output.Write(row.rowID);
        for (size_t index = 0; index < table.columns.size(); ++index)
        {
            static const TableCell empty;
            WriteCell(index < row.cells.size() ? row.cells[index] : empty, table.columns[index].type, output);
        }
    }
}

bool DeserializeTable(BitStream& input, DataTable& table)
{
    table = DataTable();
    DataTable read;
    uint32_t columnCount = 0;
    if (!ReadCount(input, kLeastColumnBits, columnCount))
        return false;
    read.columns.resize(columnCount);
    for (TableColumn& column : read.columns)
    {
        uint8_t type = 0;
        if (!ReadCountedText(input, column.name) || !input.Read(type) || !IsColumnType(type))
            return false;
        column.type = static_cast<ColumnType>(type);
    }
    uint32_t rowCount = 0;
    if (!ReadCount(input, kLeastRowBits + kLeastCellBits * columnCount, rowCount))
        return false;
    read.rows.resize(rowCount);
    for (TableRow& row : read.rows)
    {
        if (!input.Read(row.rowID))
            return false;
        row.cells.resize(columnCount);
        for (uint32_t index = 0; index < columnCount; ++index)
            if (!ReadCell(input, read.columns[index].type, row.cells[index]))
                return false;
    }
    table = std::move(read);
    return true;
}

void SerializeCellUpdate(const CellUpdate& update, BitStream& output)
{
    WriteCountedText(update.columnName, output);
    output.Write(static_cast<uint8_t>(update.columnType));
    WriteCell(update.cell, update.columnType, output);
}

bool DeserializeCellUpdate(BitStream& input, CellUpdate& update)
{
    uint8_t type = 0;
    if (!ReadCountedText(input, update.columnName) || !input.Read(type) || !IsColumnType(type))
        return false;
    update.columnType = static_cast<ColumnType>(type);
    return ReadCell(input, update.columnType, update.cell);
}
} // namespace RakNet
