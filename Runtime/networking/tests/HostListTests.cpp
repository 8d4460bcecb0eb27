#include "Runtime/networking/HostList.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using RakNet::ColumnType;

// A host table of the master server's layout: four columns of its own, the eight of a host row, the GUID.
class HostTable
{
public:
    HostTable()
    {
        const char* names[] = {
            "Owner address", "Owner port",        "Creation time", "Update time",        "NAT",
            "Game name",     "Connected players", "Player limit",  "Password protected", "IP address",
            "Port",          "Comment",           "GUID"};
        const ColumnType types[] = {ColumnType::Text,    ColumnType::Numeric, ColumnType::Numeric,
                                    ColumnType::Numeric, ColumnType::Numeric, ColumnType::Text,
                                    ColumnType::Numeric, ColumnType::Numeric, ColumnType::Numeric,
                                    ColumnType::Binary,  ColumnType::Numeric, ColumnType::Text,
                                    ColumnType::Text};
        for (size_t index = 0; index < 13; ++index)
            table.columns.push_back({names[index], types[index]});
    }

    // A host row with the addresses as 16-byte slots of the given total size.
    RakNet::TableRow& AddHost(const char* name, std::vector<std::string> addresses, size_t addressBytes)
    {
        RakNet::TableRow& row = table.rows.emplace_back();
        row.rowID = static_cast<uint32_t>(table.rows.size());
        row.cells.resize(13);
        row.cells[4].SetNumber(1);
        row.cells[5].SetText(name);
        row.cells[6].SetNumber(2);
        row.cells[7].SetNumber(9);
        row.cells[8].SetNumber(0);
        std::vector<unsigned char> bytes(addressBytes, 0);
        for (size_t slot = 0; slot < addresses.size(); ++slot)
            std::memcpy(bytes.data() + slot * 16, addresses[slot].data(),
                        std::min<size_t>(16, addresses[slot].size()));
        row.cells[9].SetBytes(bytes.data(), bytes.size());
        row.cells[10].SetNumber(25000);
        row.cells[12].SetText("1234");
        return row;
    }

    RakNet::DataTable table;
};

TEST(HostList, RowsBecomeHostsWithTheirAddressSlotsAndMalformedRowsAreReported)
{
    HostTable hosts;
    hosts.AddHost("Ford camp", {"10.0.0.5", ""}, 48).cells[11].SetText("north bank");
    hosts.AddHost("Odd size", {"10.0.0.6"}, 40);
    hosts.AddHost("", {"10.0.0.7"}, 16);
    hosts.AddHost("No terminator", {"255.255.255.2551"}, 16);
    hosts.AddHost("No port", {"10.0.0.8"}, 16).cells[10].SetNumber(0);

    ReportCapture reports;
    const std::vector<HostData> read = ReadHostList(hosts.table, "Caravan");
    EXPECT_TRUE(reports.ExpectReports({"Malformed data inside IP information packet. Size was 40",
                                       "Received malformed data in the host list from the master server",
                                       "Received malformed data in the host list from the master server"}));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].gameType, "Caravan");
    EXPECT_EQ(read[0].gameName, "Ford camp");
    EXPECT_EQ(read[0].ip, std::vector<std::string>{"10.0.0.5"});
    EXPECT_EQ(read[0].useNat, 1);
    EXPECT_EQ(read[0].connectedPlayers, 2);
    EXPECT_EQ(read[0].playerLimit, 9);
    EXPECT_EQ(read[0].port, 25000);
    EXPECT_FALSE(read[0].passwordProtected);
    EXPECT_EQ(read[0].comment, "north bank");
    EXPECT_EQ(read[0].guid, "1234");
    EXPECT_TRUE(read[1].ip.empty());
    EXPECT_EQ(read[1].comment, "");
    EXPECT_EQ(read[2].ip, std::vector<std::string>{"255.255.255.2551"});
}
} // namespace
