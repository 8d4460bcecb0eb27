/*
 * Checks that tables and database requests survive being written and read, and that damaged input
 * is refused. The table tests work on streams in memory. The client test sends requests from one
 * connected peer to another and parses the bytes as they arrived, so it covers the plug-in's
 * writer and ParseDatabaseRequest together.
 */
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Platform/RakNet/tests/PeerHarness.h"

#include <gtest/gtest.h>

namespace
{
using RakNet::BitStream;
using RakNet::CellUpdate;
using RakNet::ColumnType;
using RakNet::DataTable;

// Two rows over one column of each type, with an empty cell in each row.
DataTable MakeTable()
{
    DataTable table;
    table.columns = {
        {"Players", ColumnType::Numeric}, {"Name", ColumnType::Text}, {"Address", ColumnType::Binary}};
    table.rows.resize(2);
    table.rows[0].rowID = 7;
    // New cells start empty: the third cell here and the first of the next row are left so, to be
    // told apart from set ones.
    table.rows[0].cells.resize(3);
    table.rows[0].cells[0].SetNumber(3.0);
    table.rows[0].cells[1].SetText("Ford camp");
    table.rows[1].rowID = 9;
    table.rows[1].cells.resize(3);
    // A text of no characters is still a set cell, not an empty one; the round trip checks that
    // difference.
    table.rows[1].cells[1].SetText("");
    const unsigned char address[4] = {127, 0, 0, 1};
    table.rows[1].cells[2].SetBytes(address, sizeof(address));
    return table;
}

TEST(DataTableTests, ATableReadsBackAsItWasWrittenAndEveryShortenedCopyIsRefused)
{
    const DataTable table = MakeTable();
    BitStream written;
    SerializeTable(table, written);

    BitStream whole(written.GetData(), written.GetNumberOfBytesUsed());
    DataTable read;
    ASSERT_TRUE(DeserializeTable(whole, read));
    ASSERT_EQ(read.columns.size(), 3u);
    EXPECT_EQ(read.columns[2].name, "Address");
    EXPECT_EQ(read.columns[2].type, ColumnType::Binary);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].rowID, 9u);
    for (size_t row = 0; row < 2; ++row)
        EXPECT_EQ(read.rows[row].cells, table.rows[row].cells) << row;
    EXPECT_FALSE(read.rows[1].cells[1].isEmpty);
    EXPECT_TRUE(read.rows[1].cells[0].isEmpty);

    for (size_t length = 0; length + 1 < written.GetNumberOfBytesUsed(); ++length)
    {
        BitStream shortened(written.GetData(), length);
        EXPECT_FALSE(DeserializeTable(shortened, read)) << length;
        // read still holds the full table when the loop starts, so a refusal must also clear it.
        EXPECT_TRUE(read.columns.empty() && read.rows.empty()) << length;
    }
}

TEST(DataTableTests, CountsAndSizesBeyondTheDataAreRefusedBeforeAnythingIsMade)
{
    // A column count of four billion, a row count beyond the data, a cell size beyond the data.
    BitStream columns;
    // Announces 4294967295 columns with nothing behind the count.
    columns.Write(uint32_t(0xFFFFFFFF));
    BitStream rows;
    // No columns, then 1000 rows of which none follow.
    rows.Write(uint32_t(0));
    rows.Write(uint32_t(1000));
    BitStream cell;
    cell.Write(uint32_t(1));
    RakNet::WriteCountedText("Name", cell);
    cell.Write(uint8_t(ColumnType::Text));
    cell.Write(uint32_t(1));
    cell.Write(uint32_t(5));
    // This flag says the cell is not empty, so a size comes next: 0x7FFFFFFF bytes, with none
    // there.
    cell.Write(false);
    cell.Write(uint32_t(0x7FFFFFFF));
    BitStream badType;
    badType.Write(uint32_t(1));
    RakNet::WriteCountedText("Name", badType);
    // The row count of 0 still follows, so the type byte is what has to be refused.
    badType.Write(uint8_t(3));
    badType.Write(uint32_t(0));
    for (BitStream* stream : {&columns, &rows, &cell, &badType})
    {
        BitStream input(stream->GetData(), stream->GetNumberOfBytesUsed());
        DataTable read;
        EXPECT_FALSE(DeserializeTable(input, read));
    }
}

class DatabaseClientTest : public NetworkKitTest
{
};

TEST_F(DatabaseClientTest, QueriesUpdatesAndRemovalsReachTheServerWithTheirHeaderAndCells)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(2));
    ASSERT_TRUE(client.Start(1));
    Connect(client, server);
    RakNet::LightweightDatabaseClient database;
    // Not attached to a peer yet, so there is nothing to send through and the call answers false.
    EXPECT_FALSE(database.QueryTable({2, 0, 0}, "Game", "", server.Address(), false));
    client.peer->AttachPlugin(&database);

    CellUpdate cells[2];
    cells[0].columnName = "Port";
    cells[0].cell.SetNumber(25000);
    cells[1].columnName = "Game name";
    cells[1].columnType = ColumnType::Text;
    cells[1].cell.SetText("Ford camp");
    const RakNet::SystemAddress to = server.Address();
    ASSERT_TRUE(database.QueryTable({2, 0, 0}, "Game", "secret", to, false));
    // The 1, true and 12 before the cells arrive as updateMode, hasRowID and rowID.
    ASSERT_TRUE(database.UpdateRow({2, 0, 1}, "Game", "", 1, true, 12, cells, 2, to, false));
    ASSERT_TRUE(database.RemoveRow("Game", "", 12, to, false));
    // The checks below take the requests by index, in the order they were sent.
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return server.received.size() == 3; }));
    // database is declared after client and so destroyed before it; the peer must let go of it
    // first.
    client.peer->DetachPlugin(&database);

    RakNet::DatabaseRequest request;
    ASSERT_TRUE(RakNet::ParseDatabaseRequest(server.received[0].data(), server.received[0].size(), request));
    EXPECT_EQ(request.identifier, RakNet::ID_DATABASE_QUERY_REQUEST);
    EXPECT_EQ(request.header, (RakNet::DatabaseHeader{2, 0, 0}));
    EXPECT_EQ(request.tableName, "Game");
    EXPECT_EQ(request.password, "secret");

    ASSERT_TRUE(RakNet::ParseDatabaseRequest(server.received[1].data(), server.received[1].size(), request));
    EXPECT_EQ(request.identifier, RakNet::ID_DATABASE_UPDATE_ROW);
    EXPECT_EQ(request.header, (RakNet::DatabaseHeader{2, 0, 1}));
    EXPECT_EQ(request.updateMode, 1);
    EXPECT_TRUE(request.hasRowID);
    EXPECT_EQ(request.rowID, 12u);
    ASSERT_EQ(request.cells.size(), 2u);
    EXPECT_EQ(request.cells[0].cell.number, 25000.0);
    EXPECT_EQ(request.cells[1].columnType, ColumnType::Text);
    EXPECT_EQ(request.cells[1].cell.Text(), "Ford camp");

    ASSERT_TRUE(RakNet::ParseDatabaseRequest(server.received[2].data(), server.received[2].size(), request));
    EXPECT_EQ(request.identifier, RakNet::ID_DATABASE_REMOVE_ROW);
    EXPECT_EQ(request.rowID, 12u);

    const std::vector<unsigned char>& update = server.received[1];
    // Every length from 1 up to one byte short is tried, so a cut inside the header, a name or a
    // cell must be refused alike.
    for (size_t length = 1; length < update.size(); ++length)
        EXPECT_FALSE(RakNet::ParseDatabaseRequest(update.data(), length, request)) << length;
    // ParseDatabaseRequest takes requests; a reply's identifier in front must be refused.
    const unsigned char other[] = {RakNet::ID_DATABASE_QUERY_REPLY, 0, 0, 0, 0};
    EXPECT_FALSE(RakNet::ParseDatabaseRequest(other, sizeof(other), request));
}
} // namespace
