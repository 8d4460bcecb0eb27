// A server and its client relayed by our proxy (oxlen_net_proxy), both managers stepped in turn.
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Platform/RakNet/tests/ChildServer.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/tests/NetworkServerFixture.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using ::testing::AllOf;
using ::testing::Contains;

// A call by name that keeps who made it and the number it carried.
struct HeardCall
{
    RakNet::SystemAddress sender;
    int32_t value = 0;
    bool heard = false;

    void Register(RakNet::RakPeerInterface& peer)
    {
        peer.RegisterAsRemoteProcedureCall("Hello",
                                           [this](RakNet::RPCParameters* call)
                                           {
                                               RakNet::BitStream arguments(
                                                   call->input, (call->numberOfBitsOfData + 7) / 8);
                                               heard = arguments.Read(value);
                                               sender = call->sender;
                                           });
    }
};

class ProxyRelayTest : public NetworkServerTest
{
protected:
    // Starts the manager as a server that uses the proxy, and asks the proxy for a relay port.
    void StartRelayedServer(NetworkManager& relayed)
    {
        ASSERT_NE(proxy.Port(), 0);
        ASSERT_TRUE(relayed.StartServer(4, 0));
        relayed.SetUseProxy(true);
        relayed.SetProxyAddress(Loopback(proxy.Port()));
        ASSERT_TRUE(relayed.GetPeer().Connect("127.0.0.1", proxy.Port(), nullptr, 0, 0, 4, 100));
    }

    static bool Heard(const std::string& message)
    {
        const auto& heard = NetworkMessageListener::Heard();
        return std::find(heard.begin(), heard.end(), message) != heard.end();
    }

    ChildServer proxy{OXLEN_NET_PROXY, {"40000", "40000"}};
};

TEST_F(ProxyRelayTest, AClientReachesItsServerThroughTheProxyCallsTravelBothWaysAndItsLeavingArrives)
{
    StartRelayedServer(*server);
    ASSERT_TRUE(RunUntil([&] { return Heard("OnServerInitialized -2"); }));
    EXPECT_EQ(server->GetRelayPort(), 40000);
    EXPECT_EQ(server->GetIPAddress(-2), "127.0.0.1");

    // The client's proxy address 0 is the default host; it names the server by the proxy's relay port.
    clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
    clientManager->Reset();
    ASSERT_TRUE(StartOnLoopback(clientManager->GetPeer(), 1));
    clientManager->SetUseProxy(true);
    clientManager->SetProxyAddress(RakNet::SystemAddress{0, proxy.Port()});
    ASSERT_EQ(clientManager->ConnectToServer("127.0.0.1", 40000, ""), 0);
    ASSERT_TRUE(RunUntil([&] { return clientManager->IsClient() && server->GetConnectionCount() == 1; }));
    EXPECT_THAT(NetworkMessageListener::Heard(),
                AllOf(Contains("OnPlayerConnected 1"), Contains("OnConnectedToServer 0")));
    EXPECT_EQ(clientManager->GetServerAddress(), Loopback(proxy.Port()));
    ASSERT_TRUE(server->GetPlayerRecords()[0].relayed);

    HeardCall onClient;
    HeardCall onServer;
    onClient.Register(clientManager->GetPeer());
    onServer.Register(server->GetPeer());
    server->SendRPC(
        "Hello",
        []
        {
            RakNet::BitStream arguments;
            arguments.Write(int32_t{5});
            return arguments;
        }(),
        RakNet::HIGH_PRIORITY, RakNet::UNASSIGNED_SYSTEM_ADDRESS, nullptr, 0);
    RakNet::BitStream arguments;
    arguments.Write(int32_t{7});
    ASSERT_TRUE(clientManager->GetPeer().RPC("Hello", &arguments, RakNet::HIGH_PRIORITY,
                                             RakNet::RELIABLE_ORDERED, 0, clientManager->GetServerAddress(),
                                             false, nullptr));
    ASSERT_TRUE(RunUntil([&] { return onClient.heard && onServer.heard; }));
    EXPECT_EQ(onClient.value, 5);
    EXPECT_EQ(onClient.sender, Loopback(proxy.Port()));
    EXPECT_EQ(onServer.value, 7);
    EXPECT_EQ(onServer.sender, server->GetPlayerRecords()[0].address);

    // The client leaving the proxy leaves the server.
    clientManager->Disconnect(100, false);
    ASSERT_TRUE(RunUntil([&] { return server->GetConnectionCount() == 0; }));
}

TEST_F(ProxyRelayTest, AServerThatFindsNoRelayPortFreeIsToldSo)
{
    StartRelayedServer(*server);
    ASSERT_TRUE(RunUntil([&] { return Heard("OnServerInitialized -2"); }));
    clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
    clientManager->Reset();
    StartRelayedServer(*clientManager);
    ASSERT_TRUE(RunUntil([&] { return Heard("OnServerInitialized -1"); }));
    EXPECT_EQ(clientManager->GetRelayPort(), 0);
}
} // namespace
