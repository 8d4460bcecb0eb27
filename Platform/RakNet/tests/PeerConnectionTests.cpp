#include "PeerHarness.h"

#include <enet/enet.h>

#include <cstring>
#include <string>

using namespace RakNet;

namespace
{
// A client of the bare transport on loopback: it connects and keeps its connection alive, but never answers
// the kit's challenge, as a hostile peer holding a slot would.
class SilentTransportClient
{
public:
    explicit SilentTransportClient(unsigned short serverPort)
    {
        ENetAddress bind{};
        enet_address_set_host_ip(&bind, "127.0.0.1");
        m_Host = enet_host_create(&bind, 1, 2, 0, 0);
        ENetAddress server{};
        enet_address_set_host_ip(&server, "127.0.0.1");
        server.port = serverPort;
        if (m_Host != nullptr)
            enet_host_connect(m_Host, &server, 2, 0);
    }
    ~SilentTransportClient()
    {
        if (m_Host != nullptr)
            enet_host_destroy(m_Host);
    }
    SilentTransportClient(const SilentTransportClient&) = delete;
    SilentTransportClient& operator=(const SilentTransportClient&) = delete;

    // Takes what arrived, acknowledging it as the transport does, and answers nothing.
    void Pump()
    {
        ENetEvent event;
        while (m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0)
        {
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                ++framesReceived;
                enet_packet_destroy(event.packet);
            }
            else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                dropped = true;
        }
    }

    SystemAddress Address() const
    {
        ENetAddress bound{};
        enet_socket_get_address(m_Host->socket, &bound);
        return SystemAddress{bound.host, bound.port};
    }

    int framesReceived = 0;
    bool dropped = false;

private:
    ENetHost* m_Host = nullptr;
};
} // namespace

TEST_F(NetworkKitTest, APeerStartsOnAPortTheSystemPicksAndConnectsBothWays)
{
    TestPeer server;
    TestPeer client;
    EXPECT_FALSE(server.peer->IsActive());
    EXPECT_EQ(server.peer->GetInternalID(), UNASSIGNED_SYSTEM_ADDRESS);
    ASSERT_TRUE(server.Start(4));
    ASSERT_TRUE(client.Start(4));
    EXPECT_TRUE(server.peer->IsActive());
    EXPECT_NE(server.Port(), 0);
    EXPECT_EQ(server.Address().ToString(false), "127.0.0.1");
    EXPECT_EQ(server.peer->GetMaximumNumberOfPeers(), 4);

    ASSERT_TRUE(client.peer->Connect("127.0.0.1", server.Port(), nullptr, 0, 0, 4, 100));
    EXPECT_TRUE(client.peer->IsConnected(server.Address(), true));
    EXPECT_FALSE(client.peer->IsConnected(server.Address()));
    ASSERT_TRUE(PumpUntil({&client, &server},
                          [&]
                          {
                              return client.Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
                                     server.Count(ID_NEW_INCOMING_CONNECTION) == 1;
                          }));
    EXPECT_EQ(client.packets[0].systemAddress, server.Address());
    EXPECT_EQ(client.packets[0].guid, server.peer->GetMyGUID());
    EXPECT_EQ(server.packets[0].systemAddress, client.Address());
    EXPECT_EQ(server.packets[0].guid, client.peer->GetMyGUID());
    EXPECT_EQ(server.packets[0].guid.ToString(), std::to_string(client.peer->GetMyGUID().g));
    EXPECT_TRUE(client.peer->IsConnected(server.Address()));
    EXPECT_EQ(client.peer->NumberOfConnections(), 1);
    EXPECT_EQ(server.peer->NumberOfConnections(), 1);
    EXPECT_EQ(server.peer->GetGuidFromSystemAddress(client.Address()), client.peer->GetMyGUID());
}

TEST_F(NetworkKitTest, ThePasswordDecidesAcceptanceAndNeverTravels)
{
    struct Case
    {
        const char* serverPassword;
        const char* clientPassword;
        unsigned char verdict;
    };
    const Case cases[] = {
        {"", "", ID_CONNECTION_REQUEST_ACCEPTED}, {"secret", "secret", ID_CONNECTION_REQUEST_ACCEPTED},
        {"secret", "wrong", ID_INVALID_PASSWORD}, {"secret", "", ID_INVALID_PASSWORD},
        {"", "unexpected", ID_INVALID_PASSWORD},
    };
    for (const Case& entry : cases)
    {
        TestPeer server;
        TestPeer client;
        ASSERT_TRUE(server.Start(2));
        ASSERT_TRUE(client.Start(2));
        server.peer->SetIncomingPassword(entry.serverPassword,
                                         static_cast<int>(std::strlen(entry.serverPassword)));
        ASSERT_TRUE(client.peer->Connect("127.0.0.1", server.Port(), entry.clientPassword,
                                         static_cast<int>(std::strlen(entry.clientPassword)), 0, 4, 100));
        ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return client.Count(entry.verdict) == 1; }))
            << entry.serverPassword << " / " << entry.clientPassword;
        const bool accepted = entry.verdict == ID_CONNECTION_REQUEST_ACCEPTED;
        PumpFor({&client, &server}, std::chrono::milliseconds(50));
        EXPECT_EQ(server.Count(ID_NEW_INCOMING_CONNECTION), accepted ? 1u : 0u);
        EXPECT_EQ(client.received.size(), 1u);
        EXPECT_EQ(client.peer->IsConnected(server.Address()), accepted);
        EXPECT_EQ(server.peer->NumberOfConnections(), accepted ? 1 : 0);
    }
    TestPeer server;
    server.peer->SetIncomingPassword("abc", 3);
    char stored[8] = {};
    int length = sizeof(stored);
    server.peer->GetIncomingPassword(stored, &length);
    EXPECT_EQ(std::string(stored, static_cast<size_t>(length)), "abc");
    server.peer->SetIncomingPassword(nullptr, 0);
    length = sizeof(stored);
    server.peer->GetIncomingPassword(stored, &length);
    EXPECT_EQ(length, 0);
}

TEST_F(NetworkKitTest, APeerPastTheLimitIsToldThereIsNoFreeConnection)
{
    TestPeer server;
    TestPeer first;
    TestPeer second;
    ASSERT_TRUE(server.Start(1));
    ASSERT_TRUE(first.Start(1));
    ASSERT_TRUE(second.Start(1));
    Connect(first, server);
    ASSERT_TRUE(second.peer->Connect("127.0.0.1", server.Port(), nullptr, 0, 0, 4, 100));
    ASSERT_TRUE(PumpUntil({&first, &second, &server},
                          [&] { return second.Count(ID_NO_FREE_INCOMING_CONNECTIONS) == 1; }));
    PumpFor({&first, &second, &server}, std::chrono::milliseconds(50));
    EXPECT_EQ(server.Count(ID_NEW_INCOMING_CONNECTION), 0u);
    EXPECT_EQ(second.received.size(), 1u);
    EXPECT_EQ(server.peer->NumberOfConnections(), 1);
    // The client's own limit: no further connection while its one slot is in use.
    EXPECT_FALSE(first.peer->Connect("127.0.0.1", second.Port(), nullptr, 0, 0, 4, 100));
}

TEST_F(NetworkKitTest, ConnectionsThatNeverAnswerTheChallengeLoseTheirSlotsAfterTheAttemptWindow)
{
    TestPeer server;
    ASSERT_TRUE(server.Start(2));
    server.peer->SetIncomingPassword("secret", 6);
    SilentTransportClient first(server.Port());
    SilentTransportClient second(server.Port());
    const auto pumpSilent = [&]
    {
        first.Pump();
        second.Pump();
    };
    ASSERT_TRUE(PumpUntil({&server},
                          [&]
                          {
                              pumpSilent();
                              return first.framesReceived == 1 && second.framesReceived == 1;
                          }));
    EXPECT_TRUE(server.peer->IsConnected(first.Address(), true));

    // While the half-open connections are young they hold their slots.
    TestPeer client;
    ASSERT_TRUE(client.Start(1));
    ASSERT_TRUE(client.peer->Connect("127.0.0.1", server.Port(), "secret", 6, 0, 4, 100));
    ASSERT_TRUE(PumpUntil({&client, &server},
                          [&]
                          {
                              pumpSilent();
                              return client.Count(ID_NO_FREE_INCOMING_CONNECTIONS) == 1;
                          }));

    // Past the window (six seconds) both are dropped, though their transport stayed alive, and the slots
    // serve a peer with the password.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(first.dropped && second.dropped) && std::chrono::steady_clock::now() < deadline)
    {
        server.Pump();
        pumpSilent();
        RakSleep(5);
    }
    EXPECT_TRUE(first.dropped && second.dropped);
    EXPECT_FALSE(server.peer->IsConnected(first.Address(), true));
    EXPECT_FALSE(server.peer->IsConnected(second.Address(), true));
    EXPECT_TRUE(server.received.empty());
    client.received.clear();
    Connect(client, server, "secret");
    EXPECT_EQ(server.peer->NumberOfConnections(), 1);
}

TEST_F(NetworkKitTest, ASecondConnectionFromOnePeerIsRefusedAsAlreadyConnected)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(4));
    ASSERT_TRUE(client.Start(4));
    Connect(client, server);
    ASSERT_TRUE(client.peer->Connect("127.0.0.1", server.Port(), nullptr, 0, 0, 4, 100));
    ASSERT_TRUE(PumpUntil({&client, &server}, [&] { return client.Count(ID_ALREADY_CONNECTED) == 1; }));
    PumpFor({&client, &server}, std::chrono::milliseconds(50));
    EXPECT_EQ(client.received.size(), 1u);
    EXPECT_EQ(server.received.size(), 0u);
    EXPECT_TRUE(client.peer->IsConnected(server.Address()));
    EXPECT_EQ(server.peer->NumberOfConnections(), 1);
}

TEST_F(NetworkKitTest, ClosingWithANoticeGivesTheOtherSideADisconnection)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(4));
    ASSERT_TRUE(client.Start(4));
    Connect(client, server);
    client.peer->CloseConnection(server.Address(), true);
    EXPECT_FALSE(client.peer->IsConnected(server.Address()));
    ASSERT_TRUE(
        PumpUntil({&client, &server}, [&] { return server.Count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    EXPECT_EQ(server.packets[0].systemAddress, client.Address());
    PumpFor({&client, &server}, std::chrono::milliseconds(50));
    EXPECT_EQ(client.received.size(), 0u);
    EXPECT_EQ(server.peer->NumberOfConnections(), 0);
}

TEST_F(NetworkKitTest, ShuttingDownNotifiesEveryConnectedPeer)
{
    TestPeer server;
    TestPeer first;
    TestPeer second;
    ConnectTwoClients(server, first, second);
    ASSERT_FALSE(HasFatalFailure());
    server.peer->Shutdown(100);
    EXPECT_FALSE(server.peer->IsActive());
    ASSERT_TRUE(PumpUntil({&first, &second},
                          [&]
                          {
                              return first.Count(ID_DISCONNECTION_NOTIFICATION) == 1 &&
                                     second.Count(ID_DISCONNECTION_NOTIFICATION) == 1;
                          }));
    // A shutdown without waiting still sends its notice.
    ASSERT_TRUE(server.Start(4));
    Connect(first, server);
    server.peer->Shutdown(0);
    ASSERT_TRUE(PumpUntil({&first}, [&] { return first.Count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
}

TEST_F(NetworkKitTest, ASilencedPeerIsReportedAsConnectionLost)
{
    TestPeer server;
    TestPeer client;
    ASSERT_TRUE(server.Start(4));
    ASSERT_TRUE(client.Start(4));
    Connect(client, server);
    server.peer->SetTimeoutTime(300, UNASSIGNED_SYSTEM_ADDRESS);
    // The client stops taking packets, so nothing the server sends is acknowledged.
    const char message[] = {static_cast<char>(ID_USER_PACKET_ENUM), 1};
    ASSERT_TRUE(server.peer->Send(message, sizeof(message), HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                                  client.Address(), false));
    ASSERT_TRUE(PumpUntil({&server}, [&] { return server.Count(ID_CONNECTION_LOST) == 1; }));
    EXPECT_EQ(server.packets[0].systemAddress, client.Address());
    EXPECT_EQ(server.peer->NumberOfConnections(), 0);
}

TEST_F(NetworkKitTest, ConnectingToAClosedPortFailsAfterTheAttemptWindow)
{
    TestPeer closed;
    ASSERT_TRUE(closed.Start(1));
    const unsigned short port = closed.Port();
    closed.peer->Shutdown(0);
    TestPeer client;
    ASSERT_TRUE(client.Start(1));
    ASSERT_TRUE(client.peer->Connect("127.0.0.1", port, nullptr, 0, 0, 4, 100));
    ASSERT_TRUE(PumpUntil({&client}, [&] { return client.Count(ID_CONNECTION_ATTEMPT_FAILED) == 1; }));
    EXPECT_EQ(client.packets[0].systemAddress.port, port);
    EXPECT_FALSE(client.peer->IsConnected(client.packets[0].systemAddress, true));
    // Host names are not resolved, and a stopped peer connects nowhere.
    EXPECT_FALSE(client.peer->Connect("localhost", port, nullptr, 0));
    client.peer->Shutdown(0);
    EXPECT_FALSE(client.peer->Connect("127.0.0.1", port, nullptr, 0));
}

TEST_F(NetworkKitTest, AnUnconnectedPingIsAnsweredWithAPongCarryingThePingTime)
{
    TestPeer pinger;
    TestPeer target;
    ASSERT_TRUE(pinger.Start(1));
    ASSERT_TRUE(target.Start(1));
    const RakNetTime before = GetTime();
    pinger.peer->Ping("127.0.0.1", target.Port(), false);
    ASSERT_TRUE(PumpUntil({&pinger, &target}, [&] { return pinger.Count(ID_PONG) == 1; }));
    BitStream pong(pinger.received[0].data(), pinger.received[0].size());
    uint8_t identifier = 0;
    uint64_t time = 0;
    ASSERT_TRUE(pong.Read(identifier) && pong.Read(time));
    EXPECT_GE(time, before);
    EXPECT_LE(time, GetTime());
    EXPECT_EQ(pinger.packets[0].systemAddress, target.Address());
    EXPECT_TRUE(target.received.empty());
}

TEST_F(NetworkKitTest, APeerCannotStartWhileTheKitIsStopped)
{
    RakNet::StopNetworkKit();
    TestPeer peer;
    EXPECT_FALSE(peer.Start(1));
    ASSERT_TRUE(RakNet::StartNetworkKit());
    EXPECT_TRUE(peer.Start(1));
}
