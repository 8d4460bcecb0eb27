/*
 * Checks a NetworkManager by itself, without a running connection: its player list, its debug
 * level and its stored settings. The fixture puts one manager into the manager slot, which the
 * network log functions and GetNetworkManager depend on, and players are added by pushing records
 * into its list. The storage tests build the expected bytes by hand with StoredManager, then read
 * them plainly, byte-swapped and guided by a type tree. Settings stored without a send rate are
 * read as well.
 */
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The manager is a member, so its constructor runs before SetUp; it is ready for use once SetUp
// has reset it.
class NetworkManagerTest : public ObjectModelStartTest
{
protected:
    void RegisterClasses() override { RegisterObjectModelClasses(); }

    void SetUp() override
    {
        ObjectModelStartTest::SetUp();
        manager.Reset();
        // The slot takes a plain pointer to the fixture's member, so it has to be emptied again
        // before the member is gone.
        SetManagerInSlot(kNetworkManagerSlot, &manager);
    }
    void TearDown() override
    {
        // Emptied before the base is torn down, so that nothing finds the manager through the slot
        // while the object model stops.
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        ObjectModelStartTest::TearDown();
    }

    // Adds a connected player without any network. Use the returned reference before adding
    // another player, because growing the list may move the records.
    NetworkPlayerRecord& AddPlayer(int32_t index, const char* address, uint16_t port)
    {
        NetworkPlayerRecord record;
        record.playerIndex = index;
        // Taken from the manager, as RemovePlayer gives it back; an invented number would upset
        // the reuse of indices.
        record.initIndex = manager.AllocateInitIndex();
        record.address.SetBinaryAddress(address);
        record.address.port = port;
        manager.GetPlayerRecords().push_back(record);
        return manager.GetPlayerRecords().back();
    }

    NetworkManager manager{kMemBaseObject, kCreateObjectDefault};
};

// Builds the stored form by hand: debug level, send rate and prefab count, 4 bytes each, then 28
// bytes per prefab. Three prefabs make 12 + 3 * 28 = 96 bytes. Order and duplicates are written as
// given, so unsorted input can be made too.
std::vector<uint8_t> StoredManager(int32_t debugLevel, float sendRate,
                                   const std::vector<std::pair<std::array<uint32_t, 4>, int32_t>>& prefabs)
{
    StreamBytes bytes(false);
    bytes.Add(debugLevel).Add(sendRate).Add(static_cast<int32_t>(prefabs.size()));
    for (const auto& [guid, instanceID] : prefabs)
    {
        for (uint32_t word : guid)
            bytes.Add(word);
        // A prefab reference takes 12 bytes: the 32-bit instance ID and a 64-bit number, which is
        // zero here.
        bytes.Add(instanceID).Add(static_cast<int64_t>(0));
    }
    return bytes.Bytes();
}

// A manager stored before the send rate was a setting.
struct StoredWithoutSendRate
{
    int32_t m_DebugLevel = 1;
    NetworkManager::AssetToPrefab m_AssetToPrefab;
    StoredWithoutSendRate() { m_AssetToPrefab[GUID{{5, 0, 0, 0}}].SetInstanceID(21); }
    // Answers the manager's type name, so the tree made from this struct describes a
    // NetworkManager with one field fewer.
    static const char* GetTypeString() { return "NetworkManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DebugLevel, "m_DebugLevel");
        // Follows the debug level directly. Name and flag match the manager's own field, so a
        // guided read can pair the two.
        transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", 0x1);
    }
};
} // namespace

TEST_F(NetworkManagerTest, WithoutAConnectionThereIsNoPlayerAddressOrPort)
{
    EXPECT_EQ(manager.GetPlayerID(), -1);
    EXPECT_EQ(manager.GetIPAddress(-1), "");
    EXPECT_EQ(manager.GetIPAddress(-2), "");
    EXPECT_EQ(manager.GetLocalPort(), 0);
    EXPECT_EQ(manager.GetConnectionCount(), 0);
    EXPECT_FALSE(manager.IsServer());
    EXPECT_FALSE(manager.IsClient());
    EXPECT_FALSE(manager.IsPasswordProtected());
    // The send rate and debug level that Reset leaves; the test of settings stored without a send
    // rate relies on the 15.
    EXPECT_EQ(manager.GetSendRate(), 15.0f);
    EXPECT_EQ(manager.GetDebugLevel(), 0);
    // The global accessor answers whatever manager is in the slot, here the fixture's.
    EXPECT_EQ(&GetNetworkManager(), &manager);
    manager.SetIncomingPassword("guarded");
    EXPECT_TRUE(manager.IsPasswordProtected());
    manager.SetIncomingPassword("");
    EXPECT_FALSE(manager.IsPasswordProtected());
}

TEST_F(NetworkManagerTest, PlayersAreFoundByIndexAndAddressAndTheirGroups)
{
    NetworkPlayerRecord& first = AddPlayer(1, "10.0.0.1", 5000);
    // Set before the next AddPlayer, while the reference is still good. Bit 3 stands for group 3.
    first.sendGroupMask = 1u << 3;
    AddPlayer(2, "10.0.0.2", 5001);
    EXPECT_EQ(manager.GetIPAddress(2), "10.0.0.2");
    EXPECT_EQ(manager.GetPlayerIndexFromAddress(manager.GetAddressFromIndex(1)), 1);
    // An index without a player gives the unassigned address, not an error.
    EXPECT_EQ(manager.GetAddressFromIndex(7), RakNet::UNASSIGNED_SYSTEM_ADDRESS);
    const RakNet::SystemAddress address = manager.GetAddressFromIndex(1);
    EXPECT_TRUE(manager.IsPlayerInGroup(address, 3));
    EXPECT_FALSE(manager.IsPlayerInGroup(address, 0));
    // Group 40 lies beyond what a 32-bit mask can name and must answer false, not shift out of
    // range.
    EXPECT_FALSE(manager.IsPlayerInGroup(address, 40));

    RakNet::SystemAddress unknown;
    unknown.SetBinaryAddress("10.0.0.9");
    unknown.port = 9;
    EXPECT_FALSE(manager.IsPlayerInGroup(unknown, 0));
    // Raised so that the failed lookup is reported; the answer is false at either level.
    manager.SetDebugLevel(1);
    ReportCapture reports;
    EXPECT_FALSE(manager.IsPlayerInGroup(unknown, 0));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "NetworkPlayer instance not found for address 10.0.0.9:9, probably not connected");
}

TEST_F(NetworkManagerTest, InitializationIndicesAreReusedAfterAPlayerLeaves)
{
    AddPlayer(1, "10.0.0.1", 5000);
    AddPlayer(2, "10.0.0.2", 5000);
    // The two players were given indices 0 and 1, in the order they were added.
    EXPECT_EQ(manager.GetPlayerRecords()[1].initIndex, 1);
    manager.RemovePlayer(manager.GetAddressFromIndex(1));
    EXPECT_EQ(manager.GetConnectionCount(), 1);
    // The remaining record moves up to the front, so a position in the list is no lasting name for
    // a player.
    EXPECT_EQ(manager.GetPlayerRecords()[0].playerIndex, 2);
    // Player 1 gave back index 0, which is handed out first. Index 1 is still held by player 2, so
    // the next is 2. Allocating marks an index as used even without a record.
    EXPECT_EQ(manager.AllocateInitIndex(), 0);
    EXPECT_EQ(manager.AllocateInitIndex(), 2);

    ReportCapture reports;
    RakNet::SystemAddress stranger;
    stranger.SetBinaryAddress("10.0.0.3");
    // Removing an address that is not in the list leaves the players alone and is reported.
    manager.RemovePlayer(stranger);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "A client which was not in the connected player list disconnected. ???");
    EXPECT_EQ(manager.GetConnectionCount(), 1);
}

TEST_F(NetworkManagerTest, DisconnectAndServerLostForgetEveryPlayer)
{
    AddPlayer(0, "10.0.0.1", 5000);
    manager.ServerLost(20);
    EXPECT_EQ(manager.GetConnectionCount(), 0);
    AddPlayer(0, "10.0.0.1", 5000);
    manager.Disconnect(0, true);
    EXPECT_EQ(manager.GetConnectionCount(), 0);
    EXPECT_EQ(manager.GetPlayerID(), -1);
    // The indices are freed along with the records, so counting starts again at 0.
    EXPECT_EQ(manager.AllocateInitIndex(), 0);
    EXPECT_TRUE(manager.IsMessageQueueRunning());
}

TEST_F(NetworkManagerTest, ReportsFollowTheDebugLevel)
{
    struct Case
    {
        int32_t level;
        size_t reports;
    };
    // Each level adds one kind: errors from 0, log lines from 1, verbose lines from 2. At -1 even
    // errors are silent.
    for (const Case entry : {Case{-1, 0}, Case{0, 1}, Case{1, 2}, Case{2, 3}})
    {
        manager.SetDebugLevel(entry.level);
        ReportCapture reports;
        NetError(0, "error %d", 1);
        NetLog(0, "log %s", "line");
        NetLogVerbose(0, "verbose");
        EXPECT_TRUE(reports.ExpectReportCount(entry.reports)) << entry.level;
        // Reports are looked at only where the level allows them, since the list is shorter
        // otherwise.
        if (entry.reports > 0)
        {
            EXPECT_EQ(reports.Reports()[0].text, "error 1");
        }
        if (entry.reports > 1)
        {
            EXPECT_EQ(reports.Reports()[1].text, "log line");
        }
    }
}

TEST_F(NetworkManagerTest, SettingsStoreTheDebugLevelSendRateAndPrefabsInGUIDOrder)
{
    NetworkManager read(kMemBaseObject, kCreateObjectDefault);
    read.Reset();
    // The same GUID twice keeps the first; the prefab map's inverse keeps the first GUID of a prefab.
    const std::vector<uint8_t> stored = StoredManager(
        2, 30.0f, {{{2, 0, 0, 0}, 11}, {{1, 9, 9, 9}, 12}, {{2, 0, 0, 0}, 13}, {{3, 0, 0, 0}, 12}});
    // The bytes consumed must equal the bytes given, 12 + 4 * 28 = 124, so the dropped duplicate
    // is still read in full.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, stored), stored.size());
    read.AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(read.GetDebugLevel(), 2);
    EXPECT_EQ(read.GetSendRate(), 30.0f);
    ASSERT_EQ(read.GetAssetToPrefab().size(), 3u);
    // The map is ordered by GUID, so the entry that was stored second comes first.
    EXPECT_EQ(read.GetAssetToPrefab().begin()->first.data[0], 1u);
    EXPECT_EQ(read.GetAssetToPrefab().at(GUID{{2, 0, 0, 0}}).GetInstanceID(), 11);
    ASSERT_EQ(read.GetPrefabToAsset().count(12), 1u);
    EXPECT_EQ(read.GetPrefabToAsset().at(12).data[0], 1u);

    // Writing gives sorted entries without the duplicate: three prefabs instead of four, so the
    // bytes differ from those read.
    EXPECT_EQ(WriteToBytes(read),
              StoredManager(2, 30.0f, {{{1, 9, 9, 9}, 12}, {{2, 0, 0, 0}, 11}, {{3, 0, 0, 0}, 12}}));

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &read, sizeof(read));
    read.BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "NetworkManager");
    // Pins the field names, order, flags and sizes that guided reads depend on. The map has size
    // -1 because its length varies.
    EXPECT_THAT(DescribeChildren(tree.Root()), ElementsAre("m_DebugLevel int 0x0 4", "m_Sendrate float 0x0 4",
                                                           "m_AssetToPrefab map 0x1 -1"));
}

TEST_F(NetworkManagerTest, EveryReadKindGivesTheStoredSettingsAndTheRemapVisitsThePrefabs)
{
    manager.SetDebugLevel(2);
    const std::vector<uint8_t> stored = StoredManager(2, 30.0f, {{{4, 0, 0, 0}, 31}, {{1, 0, 0, 0}, 32}});
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(manager, stored), stored.size());
    // Takes bytes and type tree from the manager just read, so the reads below all start from the
    // same settings.
    const StoredForm form = MakeStoredForm(manager);
    const auto expectStored = [](const NetworkManager& read, const char* kind)
    {
        EXPECT_EQ(read.GetDebugLevel(), 2) << kind;
        EXPECT_EQ(read.GetSendRate(), 30.0f) << kind;
        ASSERT_EQ(read.GetAssetToPrefab().size(), 2u) << kind;
        // Prefab 32 was stored second but has the lower GUID, so it comes first.
        EXPECT_EQ(read.GetAssetToPrefab().begin()->second.GetInstanceID(), 32) << kind;
    };
    {
        NetworkManager read(kMemBaseObject, kCreateObjectDefault);
        read.Reset();
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(read, SwappedStoredBytes(form), 256,
                                                           kTransferSwapEndianess),
                  form.bytes.size());
        expectStored(read, "swapped");
    }
    // A guided read matches fields through the type tree; both byte orders must give the same
    // settings.
    for (bool swapped : {false, true})
    {
        NetworkManager read(kMemBaseObject, kCreateObjectDefault);
        read.Reset();
        ReadGuided(read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        expectStored(read, swapped ? "guided, swapped" : "guided");
    }

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    manager.RemapObjectReferences(transfer);
    // The prefabs are visited in GUID order, not in the order they were stored.
    EXPECT_THAT(functor.visits, ElementsAre("32/1", "31/1"));
    // The functor's answer replaces the stored reference: 32 has become 132.
    EXPECT_EQ(manager.GetAssetToPrefab().begin()->second.GetInstanceID(), 132);
}

TEST_F(NetworkManagerTest, AStoredFormWithoutTheSendRateKeepsFifteen)
{
    StoredWithoutSendRate stored;
    const StoredForm form = MakeStoredForm(stored);
    // The read must be guided by the tree. A plain read would take the prefab count, which follows
    // the debug level, for the send rate.
    ReadGuided(manager, form.tree, form.bytes);
    EXPECT_EQ(manager.GetDebugLevel(), 1);
    // No stored field touches the send rate, so the value set by Reset in SetUp remains.
    EXPECT_EQ(manager.GetSendRate(), 15.0f);
    ASSERT_EQ(manager.GetAssetToPrefab().size(), 1u);
    EXPECT_EQ(manager.GetAssetToPrefab().begin()->second.GetInstanceID(), 21);
}
