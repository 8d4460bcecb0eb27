#include "ChildServer.h"
#include "PeerHarness.h"
#include "Platform/RakNet/LightweightDatabaseClient.h"

using namespace RakNet;

namespace
{
class MasterServerTest : public NetworkKitTest
{
protected:
    // A host connected to the master server with a database client attached.
    void ConnectHost(TestPeer& host, LightweightDatabaseClient& database)
    {
        ASSERT_NE(server.Port(), 0);
        ASSERT_TRUE(host.Start(1));
        ASSERT_TRUE(host.peer->Connect("127.0.0.1", server.Port(), nullptr, 0, 0, 4, 100));
        ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(ID_CONNECTION_REQUEST_ACCEPTED) > 0; }));
        host.peer->AttachPlugin(&database);
        host.received.clear();
    }

    SystemAddress Master() const
    {
        SystemAddress address;
        address.SetBinaryAddress("127.0.0.1");
        address.port = server.Port();
        return address;
    }

    // The table of the last query answer the peer received.
    static bool LastTable(const TestPeer& peer, DataTable& table)
    {
        for (auto bytes = peer.received.rbegin(); bytes != peer.received.rend(); ++bytes)
            if ((*bytes)[0] == ID_DATABASE_QUERY_REPLY)
            {
                BitStream input(bytes->data() + 1, bytes->size() - 1);
                return DeserializeTable(input, table);
            }
        return false;
    }

    ChildServer server{OXLEN_MASTER_SERVER};
};

TEST_F(MasterServerTest, AHostRowIsWrittenReadBackRewrittenByItsOwnerAndGoneWhenItsHostLeaves)
{
    TestPeer host;
    TestPeer reader;
    LightweightDatabaseClient hostDatabase;
    LightweightDatabaseClient readerDatabase;
    ConnectHost(host, hostDatabase);
    ConnectHost(reader, readerDatabase);

    ASSERT_TRUE(readerDatabase.QueryTable({2, 0, 0}, "Caravan", "", Master(), false));
    ASSERT_TRUE(PumpUntil({&reader}, [&] { return reader.Count(ID_DATABASE_UNKNOWN_TABLE) == 1; }));

    CellUpdate cells[2];
    cells[0].columnName = "Game name";
    cells[0].columnType = ColumnType::Text;
    cells[0].cell.SetText("Ford camp");
    cells[1].columnName = "Port";
    cells[1].cell.SetNumber(25000);
    ASSERT_TRUE(hostDatabase.UpdateRow({2, 0, 0}, "Caravan", "", 1, false, 0, cells, 2, Master(), false));
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(200) == 1; }));
    BitStream answer(host.received.back().data() + 1, host.received.back().size() - 1);
    uint32_t rowID = 0;
    ASSERT_TRUE(answer.Read(rowID));

    cells[1].cell.SetNumber(25001);
    ASSERT_TRUE(
        hostDatabase.UpdateRow({2, 0, 0}, "Caravan", "", 1, true, rowID, &cells[1], 1, Master(), false));
    ASSERT_TRUE(PumpUntil({&host}, [&] { return host.Count(200) == 2; }));
    ASSERT_TRUE(readerDatabase.QueryTable({2, 0, 0}, "Caravan", "", Master(), false));
    ASSERT_TRUE(PumpUntil({&reader}, [&] { return reader.Count(ID_DATABASE_QUERY_REPLY) == 1; }));
    DataTable table;
    ASSERT_TRUE(LastTable(reader, table));
    ASSERT_EQ(table.columns.size(), 7u);
    EXPECT_EQ(table.columns[4].name, "Game name");
    EXPECT_EQ(table.columns[6].name, "GUID");
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].rowID, rowID);
    EXPECT_EQ(table.rows[0].cells[4].Text(), "Ford camp");
    EXPECT_EQ(table.rows[0].cells[5].number, 25001.0);
    EXPECT_EQ(table.rows[0].cells[6].Text(),
              host.peer->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS).ToString());

    // A row named by someone else is not theirs to change: the reader's update makes a row of its own.
    ASSERT_TRUE(
        readerDatabase.UpdateRow({2, 0, 0}, "Caravan", "", 1, true, rowID, cells, 1, Master(), false));
    ASSERT_TRUE(readerDatabase.RemoveRow("Caravan", "", rowID, Master(), false));
    ASSERT_TRUE(PumpUntil({&reader}, [&] { return reader.Count(200) == 1; }));
    host.peer->CloseConnection(Master(), true);
    PumpFor({&host}, std::chrono::milliseconds(100));
    ASSERT_TRUE(readerDatabase.QueryTable({2, 0, 0}, "Caravan", "", Master(), false));
    ASSERT_TRUE(PumpUntil({&reader}, [&] { return reader.Count(ID_DATABASE_QUERY_REPLY) == 2; }));
    ASSERT_TRUE(LastTable(reader, table));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_NE(table.rows[0].rowID, rowID);
    reader.peer->DetachPlugin(&readerDatabase);
}
} // namespace
