// The server's side of the handshake, the client's connect call and the buffer of remote procedure calls,
// with the manager as the server of kit peers in the process, or two managers stepped in turn.
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/networking/tests/KitClient.h"
#include "Runtime/networking/tests/NetworkServerFixture.h"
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Packs one 32-bit value as the whole argument payload of a call. A test that gives its calls
// different values can read them back and tell which arguments came with which call.
RakNet::BitStream Arguments(int32_t value)
{
    RakNet::BitStream arguments;
    arguments.Write(value);
    return arguments;
}

TEST_F(NetworkServerTest, TheServerNumbersItsClientsHandsThemBatchesAndTellsScripts)
{
    // Port 0 lets the system pick a free port, so runs side by side do not collide; Join asks the
    // running server for the port it got.
    ASSERT_TRUE(server->StartServer(4, 0));
    EXPECT_TRUE(server->IsServer());
    EXPECT_EQ(server->GetPlayerID(), 0);
    EXPECT_EQ(server->GetMaxConnections(), 4);
    // Join returns once the server has initialized the client, so the second connection starts
    // after the first has its number. That order is what makes the indices 1 and 2 and the batch
    // numbers below predictable.
    KitClient& first = Join();
    KitClient& second = Join();
    ASSERT_EQ(first.Initializations().size(), 1u);
    ASSERT_EQ(second.Initializations().size(), 1u);
    const ClientInitialization one = first.Initializations()[0];
    const ClientInitialization two = second.Initializations()[0];
    EXPECT_EQ(one.serverPlayerIndex, 0);
    EXPECT_EQ(two.serverPlayerIndex, 0);
    EXPECT_EQ(one.clientPlayerIndex, 1);
    EXPECT_EQ(two.clientPlayerIndex, 2);
    EXPECT_EQ(one.batchSize, 50u);
    // With 50 IDs to a batch, batches 0 and 1 cover view IDs 0 to 99 and batches 2 and 3 cover 100
    // to 199. That is why the lookups below put 99 with player 1 (99 / 50 = 1) and 100 with player
    // 2 (100 / 50 = 2), and why 120 is not the server's.
    EXPECT_THAT(one.batches, ElementsAre(0u, 1u));
    EXPECT_THAT(two.batches, ElementsAre(2u, 3u));
    EXPECT_EQ(server->GetConnectionCount(), 2);
    // The server has no record of itself in this list, so with nobody gone yet player 2 is found
    // at index 1.
    EXPECT_EQ(server->GetPlayerRecords()[1].guid, second.peer.GetMyGUID().ToString());

    // The owners of the batches, and of the scene views, as the server knows them.
    const NetworkViewIDAllocator& allocator = server->GetViewIDAllocator();
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(99)), 1);
    EXPECT_EQ(allocator.FindOwner(NetworkViewID::Allocated(100)), 2);
    EXPECT_TRUE(server->IsMine(NetworkViewID::Scene(3, 0)));
    EXPECT_FALSE(server->IsMine(NetworkViewID::Allocated(120)));

    // The second argument sends a disconnect notification. Without it the server would have to
    // notice the silence by a timeout, while RunUntil gives up after 2 seconds.
    first.peer.CloseConnection(first.server, true);
    ASSERT_TRUE(RunUntil([&] { return server->GetConnectionCount() == 1; }));
    EXPECT_THAT(NetworkMessageListener::Heard(),
                ElementsAre("OnPlayerConnected 1", "OnPlayerConnected 2", "OnPlayerDisconnected 1"));
}

TEST_F(NetworkServerTest, ANewClientGetsEnoughBatchesForTheMinimum)
{
    // The count is the minimum divided by the batch size, rounded up, and at least one: 100 / 50
    // gives 2, 101 / 50 gives 3, and 1 / 50 still gives 1. A batch size of 0 cannot be divided by
    // and yields a single batch.
    const struct
    {
        uint32_t batchSize;
        int32_t minimum;
        size_t batches;
    } cases[] = {{50, 100, 2}, {50, 101, 3}, {50, 1, 1}, {0, 100, 1}};
    for (const auto& c : cases)
    {
        // Both settings have to be in place before the client joins, because the batches travel in
        // its initialization.
        server->SetViewIDBatchSize(c.batchSize);
        server->SetMinimumAllocatableViewIDs(c.minimum);
        ASSERT_TRUE(server->StartServer(2, 0));
        KitClient& client = Join();
        ASSERT_EQ(client.Initializations().size(), 1u);
        EXPECT_EQ(client.Initializations()[0].batches.size(), c.batches) << c.batchSize << " " << c.minimum;
        EXPECT_EQ(client.Initializations()[0].batchSize, c.batchSize);
        clients.clear();
        // The server must be down before the next round, as StartServer refuses while a connection
        // is running.
        server->Disconnect(0, true);
    }
}

TEST_F(NetworkServerTest, ARunningServerCannotStartAgain)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    ReportCapture reports;
    EXPECT_FALSE(server->StartServer(2, 0));
    EXPECT_TRUE(reports.ExpectReports({"Cannot start a server while a connection is running"}));
    EXPECT_TRUE(server->IsServer());
}

TEST_F(NetworkServerTest, ASecondInitializationRequestFromAPlayerIsRefused)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    KitClient& client = Join();
    ReportCapture reports;
    // Join has already made the client a player through its first request, so this one comes from
    // an address the server has a record for.
    client.SendToServer([](RakNet::BitStream& message) { WriteClientInitRequest(message); });
    // The refusal is seen through the server's report; the checks after it confirm that the client
    // got no second initialization and scripts no second connect message.
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    EXPECT_TRUE(reports.ExpectReports({"A second initialization request from 127.0.0.1:"}));
    EXPECT_EQ(server->GetConnectionCount(), 1);
    EXPECT_EQ(client.Initializations().size(), 1u);
    EXPECT_THAT(NetworkMessageListener::Heard(), ElementsAre("OnPlayerConnected 1"));
}

TEST_F(NetworkServerTest, OnlyTheConfiguredProxySpeaksForOtherPlayers)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    KitClient& proxy = AddClient();
    // Must be set before connecting; otherwise the kit client would ask to join on its own behalf
    // and become a player itself.
    proxy.asksForInitialization = false;
    ASSERT_TRUE(proxy.Connect(ServerPort()));
    // Both ends have to know of the connection before anything is sent: the server counts it, and
    // the proxy has the server's address once the port is no longer 0xFFFF, the port of an
    // unassigned address.
    ASSERT_TRUE(RunUntil(
        [&] { return server->GetPeer().NumberOfConnections() == 1 && proxy.server.port != 0xFFFF; }));
    // An address from a range reserved for documentation. No peer answers there; it travels purely
    // as data inside the relayed request.
    RakNet::SystemAddress relayedClient;
    relayedClient.SetBinaryAddress("198.51.100.20");
    relayedClient.port = 4100;
    const auto sendRelayedRequest = [&]
    {
        proxy.SendToServer([&](RakNet::BitStream& message)
                           { WriteRelayedClientInitRequest(message, relayedClient, 7); });
    };

    // Without the proxy in use, and from another address than the proxy's, nobody is let in.
    ReportCapture reports;
    sendRelayedRequest();
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    server->SetUseProxy(true);
    RakNet::SystemAddress elsewhere;
    elsewhere.SetBinaryAddress("127.0.0.1");
    // The host is the loopback, as for the real proxy, and the port differs, so the refusal shows
    // that matching the host alone is not enough.
    elsewhere.port = 1;
    server->SetProxyAddress(elsewhere);
    sendRelayedRequest();
    // The capture still holds the report of the first refusal, so the second one brings the count
    // to 2.
    ASSERT_TRUE(RunUntil([&] { return reports.Reports().size() == 2; }));
    EXPECT_TRUE(reports.ExpectTexts(ElementsAre(HasSubstr("which is not the proxy server, is refused"),
                                                HasSubstr("which is not the proxy server, is refused"))));
    EXPECT_EQ(server->GetConnectionCount(), 0);
    EXPECT_EQ(server->GetProxyAddress(), elsewhere);

    // From the proxy the relayed client joins, and its initialization goes to the proxy wrapped for it.
    server->SetProxyAddress(proxy.LocalAddress());
    sendRelayedRequest();
    ASSERT_TRUE(RunUntil([&] { return !proxy.messages.empty(); }));
    ASSERT_EQ(server->GetConnectionCount(), 1);
    // The packet came from the proxy, yet the record must carry the relayed client's address; the
    // relayed flag is what tells the server to send through the proxy.
    const NetworkPlayerRecord& record = server->GetPlayerRecords()[0];
    EXPECT_EQ(record.address, relayedClient);
    EXPECT_TRUE(record.relayed);
    RakNet::BitStream wrapped(proxy.messages[0].data(), proxy.messages[0].size());
    RakNet::SystemAddress finalReceiver;
    // Reading the wrapper moves the stream past it, so the same stream then yields the
    // initialization inside.
    ASSERT_TRUE(ReadRelayWrapper(wrapped, finalReceiver));
    EXPECT_EQ(finalReceiver, relayedClient);
    ClientInitialization initialization;
    ASSERT_TRUE(ReadClientInitialization(wrapped, initialization));
    EXPECT_EQ(initialization.clientPlayerIndex, 1);

    // A call to the relayed player goes to the proxy, wrapped for it.
    server->SendRPC("Hello", Arguments(5), RakNet::HIGH_PRIORITY, RakNet::UNASSIGNED_SYSTEM_ADDRESS, nullptr,
                    0);
    ASSERT_TRUE(RunUntil([&] { return proxy.messages.size() == 2; }));
    RakNet::BitStream call(proxy.messages[1].data(), proxy.messages[1].size());
    ASSERT_TRUE(ReadRelayWrapper(call, finalReceiver));
    EXPECT_EQ(finalReceiver, relayedClient);
    // The read offset counts bits and the frame parser takes bytes, so it is divided by 8 to skip
    // the wrapper and parse just the call behind it.
    const size_t callStart = call.GetReadOffset() / 8;
    RakNet::RPCFrame frame;
    ASSERT_EQ(RakNet::ParseRPCFrame(proxy.messages[1].data() + callStart,
                                    proxy.messages[1].size() - callStart, frame),
              RakNet::RPCFrameProblem::None);
    EXPECT_EQ(frame.name, "Hello");
}

TEST_F(NetworkServerTest, ALateJoinerReceivesTheBufferedCallsInOrderWithOneTimeStamp)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    // Both calls are buffered while nobody is connected, so the client can have them only from the
    // buffer. Player 0 is the server; the number after the view is the group.
    server->AddRPCToBuffer("First", 0, NetworkViewID::Allocated(3), 0, Arguments(11));
    server->AddRPCToBuffer("Second", 0, NetworkViewID::Allocated(4), 1, Arguments(22));
    KitClient& client = Join();
    // Join waits for the initialization alone, and the buffered calls may still be on their way
    // when it returns.
    ASSERT_TRUE(RunUntil([&] { return client.Calls().size() == 2; }));
    const std::vector<RakNet::RPCFrame> calls = client.Calls();
    EXPECT_EQ(calls[0].name, "First");
    EXPECT_EQ(calls[1].name, "Second");
    EXPECT_TRUE(calls[0].hasTimestamp);
    EXPECT_EQ(calls[0].timestamp, calls[1].timestamp);
    // Reading 22 back shows that the second call kept its own arguments and did not take the 11 of
    // the first.
    RakNet::BitStream second(calls[1].arguments.data(), calls[1].arguments.size());
    int32_t value = 0;
    ASSERT_TRUE(second.Read(value));
    EXPECT_EQ(value, 22);
    // The initialization came first.
    ASSERT_FALSE(client.messages.empty());
    // The first byte of a message is its identifier. A client needs its player number and batches
    // before it handles calls, hence the order.
    EXPECT_EQ(client.messages[0][0], kNetworkClientInitialization);
}

TEST_F(NetworkServerTest, TheServerRelaysAndBuffersACallByItsMode)
{
    // Modes 1 and 2 relay and 4 buffers; 6 is 2 + 4 and does both. Mode 3 does neither, so it must
    // not be read as 1 and 2 combined.
    const struct
    {
        int32_t mode;
        bool relayed;
        bool buffered;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, false},
                 {3, false, false}, {4, false, true}, {6, true, true}};
    for (const auto& c : cases)
    {
        clients.clear();
        // Mode 4 leaves a call in the buffer and the round for mode 6 expects exactly one, so a
        // round has to begin with the buffer empty.
        server->Disconnect(0, false);
        ASSERT_TRUE(server->StartServer(3, 0));
        KitClient& first = Join();
        KitClient& second = Join();
        const RakNet::SystemAddress firstAddress = server->GetPlayerRecords()[0].address;
        // Called directly, as though the call had come from the first client. The sender's address
        // keeps the call from being echoed to its origin: the first client ends with the marker
        // alone.
        server->RelayRPC("Echo", c.mode, NetworkViewID::Allocated(8), 0, nullptr, firstAddress, Arguments(3));
        // A marker call afterwards: once it arrives, a relayed call would have arrived before it.
        server->SendRPC("Marker", Arguments(0), RakNet::HIGH_PRIORITY, RakNet::UNASSIGNED_SYSTEM_ADDRESS,
                        nullptr, 0);
        ASSERT_TRUE(RunUntil([&] { return !first.Calls().empty() && !second.Calls().empty(); }));
        EXPECT_EQ(second.Calls().size(), c.relayed ? 2u : 1u) << c.mode;
        EXPECT_EQ(second.Calls()[0].name, c.relayed ? "Echo" : "Marker") << c.mode;
        EXPECT_EQ(first.Calls().size(), 1u) << c.mode;
        ASSERT_EQ(server->GetRPCBuffer().size(), c.buffered ? 1u : 0u) << c.mode;
        if (c.buffered)
        {
            // No player index was passed to RelayRPC; the server finds player 1 from the sender's
            // address.
            EXPECT_EQ(server->GetRPCBuffer()[0].playerIndex, 1);
        }
    }
}

TEST_F(NetworkServerTest, RemovingBufferedCallsMatchesGroupViewAndPlayer)
{
    const NetworkViewID view = NetworkViewID::Allocated(5);
    // The buffer holds "Move" (player 2, view 5, group 3) and "Other" (player 1, view 9, group 0).
    // Player -1 and a default view match anything, and bit n of the mask selects group n. Clearing
    // bit 3 therefore spares "Move" and keeps 2, while the mask 1 << 3 removes it and keeps 1.
    const struct
    {
        int32_t playerIndex;
        NetworkViewID viewID;
        uint32_t groupMask;
        size_t kept;
    } cases[] = {
        {-1, NetworkViewID(), ~0u, 0},
        {2, view, ~0u & ~(1u << 3), 2},
        {2, view, 1u << 3, 1},
        {1, NetworkViewID(), ~0u, 1},
        {-1, NetworkViewID::Allocated(9), ~0u, 1},
        {-1, NetworkViewID::Allocated(6), ~0u, 2},
    };
    for (const auto& c : cases)
    {
        // Empties the buffer of what the previous round kept, so the counts start again from two
        // calls.
        server->Disconnect(0, true);
        server->AddRPCToBuffer("Move", 2, view, 3, Arguments(1));
        server->AddRPCToBuffer("Other", 1, NetworkViewID::Allocated(9), 0, Arguments(2));
        server->SetDebugLevel(1);
        ReportCapture reports;
        reports.Ignore("removed from RPC buffer.", "each removed call is logged on its own");
        server->RemoveRPCs(c.playerIndex, c.viewID, c.groupMask);
        // The summary is logged even when nothing matched: for 2 kept calls it reads "0 RPC
        // function were removed with RemoveRPC".
        const std::string count = std::to_string(2 - c.kept) + " RPC function were removed with RemoveRPC";
        EXPECT_TRUE(reports.ExpectTexts(ElementsAre(count))) << c.playerIndex;
        EXPECT_EQ(server->GetRPCBuffer().size(), c.kept) << c.playerIndex << " " << c.groupMask;
        server->SetDebugLevel(0);
    }
}

TEST_F(NetworkServerTest, AManagerConnectsAsClientAndItsRemovalRequestReachesTheServer)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    server->AddRPCToBuffer("Move", 0, NetworkViewID::Allocated(5), 0, Arguments(1));
    clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
    clientManager->Reset();
    ASSERT_TRUE(StartOnLoopback(clientManager->GetPeer(), 1));
    // A result of 0 means the attempt has begun. The manager becomes a client later, while
    // RunUntil steps both sides.
    EXPECT_EQ(clientManager->ConnectToServer("127.0.0.1", ServerPort(), ""), 0);
    // The buffered call arrives right after the initialization, and the client has no function of its name.
    ReportCapture reports;
    ASSERT_TRUE(RunUntil([&] { return clientManager->IsClient() && !reports.Reports().empty(); }));
    EXPECT_TRUE(reports.ExpectReports({"Remote procedure call 'Move' from 127.0.0.1:"}));
    EXPECT_EQ(clientManager->GetPlayerID(), 1);
    // Player 1 holds IDs 0 to 99, so 60 is its own and 160 is not; scene views belong to the
    // server.
    EXPECT_TRUE(clientManager->IsMine(NetworkViewID::Allocated(60)));
    EXPECT_FALSE(clientManager->IsMine(NetworkViewID::Allocated(160)));
    EXPECT_FALSE(clientManager->IsMine(NetworkViewID::Scene(1, 0)));

    // On a client this sends a request, so the server's buffer empties only after the server has
    // been stepped. Player -1 also matches the call buffered for player 0.
    clientManager->RemoveRPCs(-1, NetworkViewID(), ~0u);
    ASSERT_TRUE(RunUntil([&] { return server->GetRPCBuffer().empty(); }));
}

TEST_F(NetworkServerTest, ARemovalRequestFromAStrangerIsRefused)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    server->AddRPCToBuffer("Move", 0, NetworkViewID::Allocated(5), 0, Arguments(1));
    KitClient& stranger = AddClient();
    // The stranger stays connected without asking to join, so the server has a connection but no
    // player record for it.
    stranger.asksForInitialization = false;
    ASSERT_TRUE(stranger.Connect(ServerPort()));
    ASSERT_TRUE(RunUntil([&] { return stranger.server.port != 0xFFFF; }));
    ReportCapture reports;
    RemoveRPCsRequest request;
    request.groupMask = ~0u;
    stranger.SendToServer([&](RakNet::BitStream& message) { WriteRemoveRPCsRequest(message, request); });
    ASSERT_TRUE(RunUntil([&] { return !reports.Reports().empty(); }));
    EXPECT_TRUE(reports.ExpectReports({"which is not a player of this server, is refused."}));
    EXPECT_EQ(server->GetRPCBuffer().size(), 1u);
}

TEST_F(NetworkServerTest, AConnectAnswersItsFailures)
{
    ReportCapture reports;
    EXPECT_EQ(server->ConnectToServer("127.0.0.1", 4000, ""), -3);
    // The proxy's address 0 is its default host.
    server->SetUseProxy(true);
    server->SetProxyAddress(RakNet::SystemAddress{0, 10746});
    // With the proxy in use the connection goes to the proxy first: the report names port 10746,
    // not the 4000 asked for, and the answer is -2 instead of -3.
    EXPECT_EQ(server->ConnectToServer("127.0.0.1", 4000, ""), -2);
    EXPECT_TRUE(reports.ExpectReports(
        {"Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
         "connections.",
         "Failed to connect to proxy server at 127.0.0.1:10746"}));
}

TEST_F(NetworkServerTest, APongFromTheAwaitedNATTargetConnectsToIt)
{
    KitClient& target = AddClient();
    ASSERT_TRUE(StartOnLoopback(target.peer, 2));
    ASSERT_TRUE(StartOnLoopback(server->GetPeer(), 2));
    // Has to come before the pong is handled, since it is this waiting state that turns a pong
    // into a connection attempt.
    server->AwaitNATTarget();
    const std::string targetPort = std::to_string(target.peer.GetInternalID().port);
    // False asks for a reply even from a peer that accepts no connections. The pong is handled in
    // the steps below, after the report capture is in place.
    server->GetPeer().Ping("127.0.0.1", target.peer.GetInternalID().port, false);
    ReportCapture reports;
    ASSERT_TRUE(RunUntil([&] { return target.peer.NumberOfConnections() == 1; }));
    EXPECT_TRUE(reports.ExpectReports({"Received pong from 127.0.0.1:" + targetPort}));
}

TEST_F(NetworkServerTest, APlayerLeavingGetsNoCallDuringItsDisconnectMessage)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    KitClient& leaving = Join();
    KitClient& staying = Join();
    // The hook runs while the server is telling scripts that player 1 has left, so the call is
    // sent in the middle of that removal. The unassigned address makes it a broadcast, which must
    // reach the remaining player and cause no report.
    NetworkMessageListener::Hook() = [&](const std::string& heard)
    {
        if (heard == "OnPlayerDisconnected 1")
            server->SendRPC("Farewell", Arguments(1), RakNet::HIGH_PRIORITY,
                            RakNet::UNASSIGNED_SYSTEM_ADDRESS, nullptr, 0);
    };
    ReportCapture reports;
    leaving.peer.CloseConnection(leaving.server, true);
    ASSERT_TRUE(RunUntil([&] { return staying.Calls().size() == 1; }));
    EXPECT_EQ(staying.Calls()[0].name, "Farewell");
    EXPECT_TRUE(reports.ExpectNoReports());
}

// A packet as it arrives from the sender.
RakNet::Packet PacketOf(const RakNet::BitStream& message, const RakNet::SystemAddress& sender)
{
    RakNet::Packet packet;
    packet.systemAddress = sender;
    packet.storage.assign(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
    packet.length = static_cast<uint32_t>(packet.storage.size());
    // The byte count is rounded up, so the bit size is too: a message of 13 bits fills 2 bytes and
    // gives 16.
    packet.bitSize = packet.length * 8;
    // Taken after the storage is filled, because filling it may allocate new memory. The pointer
    // refers to the packet's own storage and is valid as long as that is.
    packet.data = packet.storage.data();
    return packet;
}

TEST_F(NetworkServerTest, AnInitializationFromAnyoneButTheAwaitedServerIsRefused)
{
    ASSERT_TRUE(server->StartServer(2, 0));
    KitClient& client = Join();
    // A well-formed initialization with plausible values, so that a refusal can be due to the
    // sender alone.
    ClientInitialization initialization;
    initialization.clientPlayerIndex = 5;
    initialization.batchSize = 50;
    initialization.batches = {7};
    RakNet::BitStream message;
    WriteClientInitialization(message, initialization, nullptr);

    // The server's own player, and a stranger to a peer that connects nowhere.
    ReportCapture reports;
    RakNet::Packet fromPlayer = PacketOf(message, server->GetPlayerRecords()[0].address);
    server->HandlePacket(fromPlayer);
    // This manager never calls ConnectToServer, so there is no server it could be waiting for.
    clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
    clientManager->Reset();
    RakNet::Packet fromStranger = PacketOf(message, client.LocalAddress());
    // HandlePacket is called directly here, without Step, so the manager is put into the table by
    // hand and the server is put back afterwards.
    SetManagerInSlot(kNetworkManagerSlot, &*clientManager);
    clientManager->HandlePacket(fromStranger);
    SetManagerInSlot(kNetworkManagerSlot, &*server);
    EXPECT_TRUE(
        reports.ExpectTexts(ElementsAre(HasSubstr("which is not the server this peer is connecting to"),
                                        HasSubstr("which is not the server this peer is connecting to"))));
    EXPECT_TRUE(server->IsServer());
    EXPECT_EQ(server->GetConnectionCount(), 1);
    EXPECT_FALSE(clientManager->IsClient());
    EXPECT_EQ(clientManager->GetConnectionCount(), 0);
}
} // namespace
