#pragma once
#include "Platform/RakNet/BitStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RakNet
{
// What a table column holds.
enum class ColumnType : uint8_t
{
    Numeric = 0,
    Text = 1,
    Binary = 2
};

// One cell: empty, or a number (numeric columns) or bytes (text and binary columns).
struct TableCell
{
    bool isEmpty = true;
    double number = 0.0;
    std::vector<unsigned char> bytes;

    void Clear();
    void SetNumber(double value);
    void SetText(const std::string& text);
    void SetBytes(const unsigned char* data, size_t size);
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
    bool operator==(const TableCell& other) const = default;
};

struct TableColumn
{
    std::string name;
    ColumnType type = ColumnType::Numeric;
};

struct TableRow
{
    uint32_t rowID = 0;
    std::vector<TableCell> cells;
};

// A table of the lightweight database: named, typed columns and rows of cells, one per column.
struct DataTable
{
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;

    // The index of the named column, or -1.
    int ColumnIndex(const std::string& name) const;
};

// The value of one column in a row update: the column's name and type and the new cell.
struct CellUpdate
{
    std::string columnName;
    ColumnType columnType = ColumnType::Numeric;
    TableCell cell;
};

// The wire form of a table: the column count, each column's name and type, the row count, and per row its
// identifier and a cell per column (an emptiness bit, then a 64-bit number or a byte count and the bytes).
void SerializeTable(const DataTable& table, BitStream& output);
// Reads a table; false, with the table emptied, when the data is short or malformed (a count or size beyond
// the data that is left, an unknown column type).
bool DeserializeTable(BitStream& input, DataTable& table);

// One cell update in the same form, the column's name and type before the cell.
void SerializeCellUpdate(const CellUpdate& update, BitStream& output);
bool DeserializeCellUpdate(BitStream& input, CellUpdate& update);

// A text with a 32-bit byte count; ReadCountedText refuses a count beyond the data that is left.
void WriteCountedText(const std::string& text, BitStream& output);
bool ReadCountedText(BitStream& input, std::string& text);
} // namespace RakNet
