#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace
{
using testing::ElementsAre;

class PunchthroughAndRelayTest : public NetworkManagerStartTest
{
protected:
    void Deliver(const RakNet::SystemAddress& sender, const RakNet::BitStream& bytes, uint64_t guid = 5)
    {
        RakNet::Packet packet;
        packet.systemAddress = sender;
        packet.guid = RakNet::RakNetGUID{guid};
        packet.storage.assign(bytes.GetData(), bytes.GetData() + bytes.GetNumberOfBytesUsed());
        packet.data = packet.storage.data();
        packet.length = static_cast<uint32_t>(packet.storage.size());
        manager->HandlePacket(packet);
    }

    ReportCapture reports;
};

TEST_F(PunchthroughAndRelayTest, FailedPunchthroughsSayWhyAndOnlyTheInitiatorsScriptsHearIt)
{
    for (const uint8_t identifier :
         {RakNet::ID_NAT_TARGET_NOT_CONNECTED, RakNet::ID_NAT_TARGET_CONNECTION_LOST})
    {
        RakNet::BitStream result;
        result.Write(identifier);
        result.Write(RakNet::RakNetGUID{77});
        Deliver(Loopback(50005), result);
    }
    RakNet::BitStream initiated;
    initiated.Write(static_cast<uint8_t>(RakNet::ID_NAT_PUNCHTHROUGH_FAILED));
    initiated.Write(true);
    Deliver(Loopback(4000), initiated, 88);
    RakNet::BitStream received;
    received.Write(static_cast<uint8_t>(RakNet::ID_NAT_PUNCHTHROUGH_FAILED));
    received.Write(false);
    Deliver(Loopback(4000), received, 88);
    RakNet::BitStream bare;
    bare.Write(static_cast<uint8_t>(RakNet::ID_NAT_PUNCHTHROUGH_FAILED));
    Deliver(Loopback(4000), bare, 89);

    EXPECT_TRUE(reports.ExpectReports({"NAT target 77 not connected to NAT facilitator 0.0.0.0:50005",
                                       "Connection to target 77 lost",
                                       "Initiating NAT punchthrough attempt to target 88 failed",
                                       "Receiving NAT punchthrough attempt from target 88 failed",
                                       "Receiving NAT punchthrough attempt from target 89 failed"}));
    EXPECT_THAT(NetworkMessageListener::Heard(),
                ElementsAre("OnFailedToConnect 69", "OnFailedToConnect 71", "OnFailedToConnect 73"));
}

TEST_F(PunchthroughAndRelayTest, ASucceededPunchthroughConnectsTheInitiatorToItsTarget)
{
    RakNet::RakPeerInterface target;
    ASSERT_TRUE(StartOnLoopback(target, 2));
    ASSERT_TRUE(StartOnLoopback(manager->GetPeer(), 1));
    const RakNet::SystemAddress targetAddress = Loopback(target.GetInternalID().port);

    RakNet::BitStream accepted;
    accepted.Write(static_cast<uint8_t>(RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED));
    accepted.Write(static_cast<uint8_t>(0));
    Deliver(targetAddress, accepted);
    EXPECT_FALSE(manager->GetPeer().IsConnected(targetAddress, true));

    RakNet::BitStream performed;
    performed.Write(static_cast<uint8_t>(RakNet::ID_NAT_PUNCHTHROUGH_SUCCEEDED));
    performed.Write(static_cast<uint8_t>(1));
    Deliver(targetAddress, performed);
    EXPECT_EQ(manager->GetServerAddress(), targetAddress);
    bool heard = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!heard && std::chrono::steady_clock::now() < deadline)
    {
        while (RakNet::Packet* packet = target.Receive())
        {
            heard = heard || packet->data[0] == RakNet::ID_NEW_INCOMING_CONNECTION;
            target.DeallocatePacket(packet);
        }
        if (RakNet::Packet* own = manager->GetPeer().Receive())
            manager->GetPeer().DeallocatePacket(own);
        RakNet::RakSleep(1);
    }
    EXPECT_TRUE(heard);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(PunchthroughAndRelayTest, TheProxyInUseGrantsOrRefusesARelayPortAndNoOtherPeerCan)
{
    const RakNet::SystemAddress proxy = Loopback(10746);
    manager->SetUseProxy(true);
    manager->SetProxyAddress(proxy);
    RakNet::BitStream granted;
    WriteProxyRelayAnswer(granted, ProxyRelayAnswer{3, 40100});
    Deliver(Loopback(9999), granted);
    EXPECT_TRUE(
        reports.ExpectReports({"Proxy relay answer from 127.0.0.1:9999, which is not the proxy in use"}));
    EXPECT_EQ(manager->GetRelayPort(), 0);

    Deliver(proxy, granted);
    EXPECT_EQ(manager->GetRelayPort(), 40100);
    RakNet::BitStream refused;
    WriteProxyRelayAnswer(refused, ProxyRelayAnswer{3, 0});
    Deliver(proxy, refused);
    EXPECT_THAT(NetworkMessageListener::Heard(),
                ElementsAre("OnServerInitialized -2", "OnServerInitialized -1"));
    EXPECT_TRUE(reports.ExpectNoReports());
}
} // namespace
