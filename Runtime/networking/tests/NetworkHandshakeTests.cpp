/*
 * Runs a NetworkManager as a client against a small server peer, both on loopback in one process,
 * and checks what the handshake, a lost connection and view-ID batch calls leave behind. Nothing
 * moves by itself: RunUntil lets the server answer its waiting packets, gives the manager one
 * frame and then tests a condition, until that holds or time runs out. Tests that need a
 * connection start with ConnectAsClient and then look at the manager's state, the messages scripts
 * heard and the captured reports. Batch calls can also be fed straight into the manager's peer,
 * which lets a test pick the sender's address.
 */
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A server of the protocol's own: it answers a client's initialization request with player index 1 and two
// view-ID batches of 50, as the server (index 0) would.
class ProtocolServer
{
public:
    bool Start() { return StartOnLoopback(peer, 4); }
    unsigned short Port() const { return peer.GetInternalID().port; }

    // Drains the waiting packets and returns once Receive gives null, so one call per turn is
    // enough. Initialization requests are answered; other packets are dropped.
    void Serve()
    {
        while (RakNet::Packet* packet = peer.Receive())
        {
            // The length is tested first, since an empty packet has no identifier byte to read.
            if (packet->length > 0 && packet->data[0] == kNetworkClientInitRequest)
            {
                ++initRequests;
                // Kept beyond the answer: tests use this address to close the connection or to
                // send a call from the server's side.
                client = packet->systemAddress;
                ClientInitialization initialization;
                initialization.serverPlayerIndex = 0;
                initialization.clientPlayerIndex = 1;
                initialization.batchSize = 50;
                // Batches 0 and 3 leave a gap. With 50 IDs each, the client gets 0 to 49 and 150
                // to 199, while 50 to 149 stay foreign.
                initialization.batches = {0, 3};
                RakNet::BitStream answer;
                WriteClientInitialization(answer, initialization, nullptr);
                peer.Send(&answer, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, client, false);
            }
            // Received packets belong to the peer and go back to it, whether they were answered or
            // ignored.
            peer.DeallocatePacket(packet);
        }
    }

    RakNet::RakPeerInterface peer;
    RakNet::SystemAddress client;
    int initRequests = 0;
};

// Adds the protocol server to the base fixture, whose manager plays the client.
class NetworkHandshakeTest : public NetworkManagerStartTest
{
protected:
    // Runs the manager's frames and the server until the condition holds; false after 2 seconds.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // A steady clock keeps the limit right even if the system time is changed during the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline)
        {
            server.Serve();
            manager->Update();
            // Tested after both sides have had a turn, so even a condition that holds from the
            // start costs one round.
            if (condition())
                return true;
            RakNet::RakSleep(1);
        }
        return false;
    }

    // The manager's peer connects to the server and is initialized as its client.
    void ConnectAsClient()
    {
        // A fatal assertion returns from this helper, not from the test that called it.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(StartOnLoopback(manager->GetPeer(), 1));
        ASSERT_TRUE(manager->GetPeer().Connect("127.0.0.1", server.Port(), nullptr, 0, 0, 4, 100));
        // Being connected is not enough: the manager counts as a client after the server's
        // initialization answer has been handled, so the wait covers the whole exchange.
        ASSERT_TRUE(RunUntil([&] { return manager->IsClient(); }));
    }

    ProtocolServer server;
};

TEST_F(NetworkHandshakeTest, AnAcceptedConnectionAsksForItsInitializationWhichMakesAClient)
{
    ConnectAsClient();
    EXPECT_EQ(server.initRequests, 1);
    // The index comes from clientPlayerIndex in the answer. The one connection counted next is the
    // server, found under its index 0.
    EXPECT_EQ(manager->GetPlayerID(), 1);
    EXPECT_EQ(manager->GetConnectionCount(), 1);
    EXPECT_EQ(manager->GetIPAddress(0), "127.0.0.1");
    EXPECT_EQ(manager->GetLocalPort(), manager->GetPeer().GetInternalID().port);
    EXPECT_THAT(NetworkMessageListener::Heard(), ElementsAre("OnConnectedToServer 0"));

    // The client owns the IDs of its batches 0 and 3; every other allocated or scene ID is the server's.
    const NetworkViewIDAllocator& allocator = manager->GetViewIDAllocator();
    EXPECT_THAT(allocator.GetOwnBatches(), ElementsAre(0u, 3u));
    ASSERT_EQ(allocator.GetFreeRanges().size(), 2u);
    // The second free range starts where batch 3 does: 3 * 50 = 150.
    EXPECT_EQ(allocator.GetFreeRanges()[1].first, 150u);
    // Dividing by the batch size gives the batch: 49 / 50 = 0 and 199 / 50 = 3 are the client's,
    // 50 / 50 = 1 is not. A scene ID belongs to no batch and falls to the server, index 0.
    const struct
    {
        NetworkViewID viewID;
        int32_t owner;
    } cases[] = {{NetworkViewID::Allocated(49), 1},
                 {NetworkViewID::Allocated(50), 0},
                 {NetworkViewID::Allocated(199), 1},
                 {NetworkViewID::Scene(7, 0), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(allocator.FindOwner(c.viewID), c.owner) << c.viewID.ToString();
}

TEST_F(NetworkHandshakeTest, DisconnectTellsScriptsOfTheLostServerOnlyWhenConnected)
{
    // Without a connection there is no server to lose, so scripts hear nothing.
    manager->Disconnect(0, true);
    EXPECT_THAT(NetworkMessageListener::Heard(), IsEmpty());

    ConnectAsClient();
    // Drops the "OnConnectedToServer" message, so that the list below holds what disconnecting
    // adds.
    NetworkMessageListener::Heard().clear();
    manager->Disconnect(0, true);
    // The second call finds the connection already gone and must not repeat the message.
    manager->Disconnect(0, true);
    EXPECT_THAT(NetworkMessageListener::Heard(), ElementsAre("OnDisconnectedFromServer 19"));
    EXPECT_FALSE(manager->IsClient());
    EXPECT_EQ(manager->GetPlayerID(), -1);
    EXPECT_EQ(manager->GetLocalPort(), 0);
}

TEST_F(NetworkHandshakeTest, TheServerClosingTheConnectionLosesTheServer)
{
    ConnectAsClient();
    NetworkMessageListener::Heard().clear();
    // The true asks for a notification to the client, so the loss arrives as a packet instead of
    // waiting for a timeout.
    server.peer.CloseConnection(server.client, true);
    // Capturing begins before the manager's next frame, in which the loss is noticed and reported.
    ReportCapture reports;
    ASSERT_TRUE(RunUntil([&] { return !manager->IsClient(); }));
    // Scripts hear the same message as after the client's own Disconnect; the report below is what
    // tells that the server ended it.
    EXPECT_THAT(NetworkMessageListener::Heard(), ElementsAre("OnDisconnectedFromServer 19"));
    EXPECT_EQ(manager->GetConnectionCount(), 0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "The server has disconnected from the client. Most likely the server has shut down.");
}

// The built-in batch call as it arrives from the sender, run through the manager's peer; answers the peer's
// problem with the call ("" when a registered function ran).
std::string RunBatchCall(NetworkManager& manager, const char* name, const RakNet::SystemAddress& sender,
                         const uint32_t* batch)
{
    // With a null batch the payload stays empty, which gives a well-formed call whose arguments
    // cannot be read.
    RakNet::BitStream arguments;
    if (batch != nullptr)
        WriteViewIDBatchPayload(arguments, *batch);
    RakNet::BitStream frame;
    RakNet::WriteRPCFrame(frame, name, &arguments, nullptr);
    // Handing the frame to the peer directly skips the network, so the sender may be an address
    // that never connected.
    return manager.GetPeer().HandleRPCPacket(reinterpret_cast<const char*>(frame.GetData()),
                                             static_cast<int>(frame.GetNumberOfBytesUsed()), sender);
}

TEST_F(NetworkHandshakeTest, ABatchFromTheServerJoinsTheClientsBatchesAndAnyOtherIsRefused)
{
    ConnectAsClient();
    RakNet::BitStream arguments;
    WriteViewIDBatchPayload(arguments, 7);
    // This first call takes the real way, from the server's peer over the open connection.
    ASSERT_TRUE(server.peer.RPC(kRPCReceiveViewIDBatch, &arguments, RakNet::HIGH_PRIORITY,
                                RakNet::RELIABLE_ORDERED, 0, server.client, false, nullptr));
    ASSERT_TRUE(RunUntil([&] { return manager->GetViewIDAllocator().GetOwnBatches().size() == 3; }));
    EXPECT_EQ(manager->GetViewIDAllocator().GetOwnBatches().back(), 7u);
    // Batch 7 covers IDs 350 to 399, so 360 now belongs to the client, player 1.
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(360)), 1);

    // Differs from the server's address in both host and port; a batch from it must not be
    // accepted.
    RakNet::SystemAddress stranger;
    stranger.SetBinaryAddress("127.0.0.9");
    stranger.port = 4000;
    const uint32_t batch = 8;
    ReportCapture reports;
    EXPECT_EQ(RunBatchCall(*manager, kRPCReceiveViewIDBatch, stranger, &batch), "");
    // Here the sender is right, being the server itself, but the batch index is absent. Both
    // failures give the same report.
    EXPECT_EQ(RunBatchCall(*manager, kRPCReceiveViewIDBatch, manager->GetAddressFromIndex(0), nullptr), "");
    // Still batches 0, 3 and 7: neither refused call added one.
    EXPECT_EQ(manager->GetViewIDAllocator().GetOwnBatches().size(), 3u);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    for (const auto& report : reports.Reports())
        EXPECT_EQ(report.text, "Failed receiving RPC batch index");
}

TEST_F(NetworkHandshakeTest, ABatchRequestFromAnUnknownOrUnreachablePlayerReports)
{
    RakNet::SystemAddress player;
    player.SetBinaryAddress("127.0.0.9");
    player.port = 4000;
    ReportCapture reports;
    // No player record has this address yet, so the request ends at the lookup.
    EXPECT_EQ(RunBatchCall(*manager, kRPCRequestViewIDBatch, player, nullptr), "");
    // With a record the lookup succeeds and a batch is assigned, but no connection exists to carry
    // the answer, which gives the second report.
    NetworkPlayerRecord record;
    record.playerIndex = 4;
    record.address = player;
    manager->GetPlayerRecords().push_back(record);
    EXPECT_EQ(RunBatchCall(*manager, kRPCRequestViewIDBatch, player, nullptr), "");
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, "Failed to send RPC batch to because he is not in the player list!");
    EXPECT_EQ(reports.Reports()[1].text, "Failed to send RPC batch to client!");
    // The batch was handed out all the same: the next view ID owner lookup finds the player.
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(10)), 4);
}

// A connection attempt that no server answers is reported, and the scripts hear its identifier.
TEST_F(NetworkHandshakeTest, AFailedAttemptReportsAndTellsScripts)
{
    ASSERT_TRUE(StartOnLoopback(manager->GetPeer(), 1));
    // This peer is started to obtain a port and then shut down, so that the port is known but
    // nobody answers on it.
    RakNet::RakPeerInterface silent;
    ASSERT_TRUE(StartOnLoopback(silent, 1));
    const unsigned short port = silent.GetInternalID().port;
    silent.Shutdown(0);
    // Two attempts 50 ms apart let the failure arrive well within the 2 seconds of RunUntil.
    ASSERT_TRUE(manager->GetPeer().Connect("127.0.0.1", port, nullptr, 0, 0, 2, 50));
    ReportCapture reports;
    ASSERT_TRUE(RunUntil([&] { return !NetworkMessageListener::Heard().empty(); }));
    EXPECT_THAT(NetworkMessageListener::Heard(), ElementsAre("OnFailedToConnect 15"));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "The connection request to 127.0.0.1:" + std::to_string(port) +
                                             " failed. Are you sure the server can be connected to?");
}
} // namespace
