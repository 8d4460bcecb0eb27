#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/tests/ChildServer.h"
#include "Runtime/networking/MasterServerInterface.h"
#include "Runtime/networking/tests/NetworkNamespace.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace
{
double g_Now = 1000.0;

double FakeClock()
{
    return g_Now;
}

// A network manager running as a server and the master server interface, both stepped in turn, against our
// master server in a child process.
class MasterServerInterfaceTest : public NetworkManagerStartTest
{
protected:
    void SetUp() override
    {
        NetworkManagerStartTest::SetUp();
        ASSERT_NE(masterServer.Port(), 0);
        g_Now = 1000.0;
        interface.emplace(kMemBaseObject, kCreateObjectDefault);
        interface->SetClock(&FakeClock);
        RakNet::SystemAddress address;
        address.SetBinaryAddress("127.0.0.1");
        address.port = masterServer.Port();
        interface->SetMasterServerAddress(address);
        SetManagerInSlot(kMasterServerInterfaceSlot, &*interface);
        reports.Ignore("Could not retrieve internal IP address",
                       "the machine may have no interface but loopback");
    }

    void TearDown() override
    {
        SetManagerInSlot(kMasterServerInterfaceSlot, nullptr);
        interface.reset();
        NetworkManagerStartTest::TearDown();
    }

    // Steps both managers until the condition holds; false after 2 s.
    bool RunUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline)
        {
            manager->Update();
            interface->Update();
            if (condition())
                return true;
            RakNet::RakSleep(1);
        }
        return false;
    }

    static size_t Heard(const std::string& message)
    {
        const auto& heard = NetworkMessageListener::Heard();
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), message));
    }

    ChildServer masterServer{OXLEN_MASTER_SERVER};
    std::optional<MasterServerInterface> interface;
    ReportCapture reports;
};

TEST_F(MasterServerInterfaceTest, RegistrationsRefusedBeforeTheServerRunsOrWithoutATypeOrNameSayWhy)
{
    interface->RegisterHost("Caravan", "Ford camp", "");
    interface->RegisterHost("", "Ford camp", "");
    interface->RegisterHost("Caravan", "", "");
    EXPECT_TRUE(reports.ExpectReports({"It's not possible to register a host until it is running.",
                                       "Empty game type given during host registration, aborting",
                                       "Empty game name given during host registration, aborting"}));
    EXPECT_THAT(
        NetworkMessageListener::Heard(),
        testing::ElementsAre("OnMasterServerEvent 2", "OnMasterServerEvent 0", "OnMasterServerEvent 1"));
    interface->QueryHostList("");
    EXPECT_TRUE(reports.ExpectReports({"Empty game type given in QueryHostList(), aborting query."}));
}

TEST_F(MasterServerInterfaceTest, AServerRegistersIsListedUpdatesOnItsIntervalAndIsGoneAfterItsDisconnect)
{
    ASSERT_TRUE(manager->StartServer(4, 0));
    interface->RegisterHost("Caravan", "Ford camp", "north bank");
    ASSERT_TRUE(RunUntil([&] { return interface->GetRowID() != -1; }));
    EXPECT_TRUE(interface->IsRegistered());
    EXPECT_EQ(Heard("OnMasterServerEvent 3"), 1u);

    // A second registration within 2 seconds is ignored.
    g_Now += 1.0;
    interface->RegisterHost("Caravan", "Other camp", "");
    interface->QueryHostList("Caravan");
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 4") == 1; }));
    ASSERT_EQ(interface->GetHostList().size(), 1u);
    const HostData& host = interface->GetHostList()[0];
    EXPECT_EQ(host.gameType, "Caravan");
    EXPECT_EQ(host.gameName, "Ford camp");
    EXPECT_EQ(host.comment, "north bank");
    EXPECT_EQ(host.connectedPlayers, 1);
    EXPECT_EQ(host.playerLimit, 5);
    EXPECT_EQ(host.port, manager->GetLocalPort());
    EXPECT_FALSE(host.passwordProtected);
    EXPECT_FALSE(host.guid.empty());

    // Past the update interval a changed row is sent again under its identifier.
    interface->SetDedicatedServer(true);
    g_Now += 10.5;
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 3") == 2; }));
    interface->QueryHostList("Caravan");
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 4") == 2; }));
    ASSERT_EQ(interface->GetHostList().size(), 1u);
    EXPECT_EQ(interface->GetHostList()[0].connectedPlayers, 0);
    EXPECT_EQ(interface->GetHostList()[0].playerLimit, 4);

    manager->Disconnect(100, false);
    EXPECT_FALSE(interface->IsRegistered());
    EXPECT_EQ(interface->GetRowID(), -1);
    interface->QueryHostList("Caravan");
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 4") == 3; }));
    EXPECT_TRUE(interface->GetHostList().empty());
}
TEST_F(MasterServerInterfaceTest, AOneCharacterNameIsRegisteredButNeverRefreshed)
{
    ASSERT_TRUE(manager->StartServer(4, 0));
    interface->RegisterHost("Caravan", "F", "");
    ASSERT_TRUE(RunUntil([&] { return interface->GetRowID() != -1; }));
    interface->SetDedicatedServer(true);
    g_Now += 30.0;
    for (int step = 0; step < 100; ++step)
    {
        manager->Update();
        interface->Update();
        RakNet::RakSleep(1);
    }
    EXPECT_EQ(Heard("OnMasterServerEvent 3"), 1u);
}
} // namespace

namespace
{
RakNet::Packet PacketFrom(const RakNet::SystemAddress& sender, const RakNet::BitStream& bytes)
{
    RakNet::Packet packet;
    packet.systemAddress = sender;
    packet.storage.assign(bytes.GetData(), bytes.GetData() + bytes.GetNumberOfBytesUsed());
    packet.data = packet.storage.data();
    packet.length = static_cast<uint32_t>(packet.storage.size());
    return packet;
}

TEST_F(MasterServerInterfaceTest, ARedirectionMovesTheServersRowAndTheQueriesToTheNextMasterServer)
{
    ChildServer next{OXLEN_MASTER_SERVER};
    ASSERT_NE(next.Port(), 0);
    const RakNet::SystemAddress first = interface->GetMasterServerAddress();
    ASSERT_TRUE(manager->StartServer(4, 0));
    interface->RegisterHost("Caravan", "Ford camp", "");
    ASSERT_TRUE(RunUntil([&] { return interface->GetRowID() != -1; }));

    g_Now += 3.0;
    ASSERT_TRUE(masterServer.Command("redirect " + std::to_string(next.Port()) + " 9"));
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 3") == 2; }));
    EXPECT_EQ(interface->GetMasterServerAddress().port, next.Port());
    EXPECT_EQ(manager->GetFacilitatorAddress().port, 9);
    EXPECT_FALSE(manager->GetPeer().IsConnected(first, true, true));

    // The old master server's notice changes nothing on a server.
    manager->SetDebugLevel(1);
    RakNet::BitStream notice;
    notice.Write(static_cast<uint8_t>(RakNet::ID_DISCONNECTION_NOTIFICATION));
    RakNet::Packet closed = PacketFrom(first, notice);
    manager->HandlePacket(closed);
    EXPECT_TRUE(reports.ExpectNoReports());
    manager->SetDebugLevel(0);

    // A peer that only queries follows the redirection with its next query.
    manager->Disconnect(100, false);
    interface->SetMasterServerAddress(first);
    interface->QueryHostList("Caravan");
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 4") == 1; }));
    EXPECT_TRUE(interface->GetHostList().empty());
    ASSERT_TRUE(masterServer.Command("redirect " + std::to_string(next.Port()) + " 9"));
    ASSERT_TRUE(RunUntil([&] { return Heard("OnMasterServerEvent 4") == 2; }));
    EXPECT_EQ(interface->GetMasterServerAddress().port, next.Port());
}

TEST_F(MasterServerInterfaceTest, AMasterServerMessageIsLoggedWithinItsBytesAndOtherIdentifiersAreReported)
{
    const RakNet::SystemAddress master = interface->GetMasterServerAddress();
    RakNet::BitStream message;
    message.Write(static_cast<uint8_t>(202));
    message.Write(uint32_t(1000000));
    message.Write("Ford\x01", 5);
    interface->HandleMasterServerMessage(PacketFrom(master, message));
    RakNet::BitStream rowID;
    rowID.Write(static_cast<uint8_t>(200));
    rowID.Write(uint32_t(77));
    interface->HandleMasterServerMessage(PacketFrom(master, rowID));
    RakNet::BitStream unknown;
    unknown.Write(static_cast<uint8_t>(150));
    interface->HandleMasterServerMessage(PacketFrom(master, unknown));
    for (const uint8_t answer : {79, 80})
    {
        RakNet::BitStream refused;
        refused.Write(answer);
        interface->HandleMasterServerMessage(PacketFrom(master, refused));
    }
    EXPECT_TRUE(reports.ExpectReports({"Message from master server: Ford\\x01",
                                       "Unknown message from master server (127.0.0.1:", "Unkown game type",
                                       "Incorrect master server password"}));
    EXPECT_EQ(interface->GetRowID(), 77);
    EXPECT_EQ(Heard("OnMasterServerEvent 3"), 1u);
}

// In a network namespace no name server answers: a host under ".invalid" resolves to nothing, "localhost"
// through the hosts file.
TEST_F(MasterServerInterfaceTest, DefaultHostsThatDoNotResolveSayWhyAndLocalhostResolves)
{
    OXLEN_IN_NETWORK_NAMESPACE("");
    using testing::AllOf;
    using testing::Contains;
    using testing::HasSubstr;
    ASSERT_TRUE(manager->StartServer(4, 0));
    const RakNet::SystemAddress unset{0, 23466};
    const auto resolveEach = [&](const std::string& host)
    {
        manager->SetDefaultHosts(host, host, host);
        manager->SetUseProxy(true);
        manager->SetProxyAddress(RakNet::SystemAddress{0, 10746});
        manager->ConnectToServer("127.0.0.1", 4000, "");
        manager->SetFacilitatorAddress(RakNet::SystemAddress{0, 50005});
        manager->ConnectToNATTarget(RakNet::RakNetGUID{7}, "");
        // A fresh interface: a running query peer resolves nothing again.
        interface.emplace(kMemBaseObject, kCreateObjectDefault);
        interface->SetClock(&FakeClock);
        interface->SetDefaultHost(host);
        interface->SetMasterServerAddress(unset);
        interface->QueryHostList("Caravan");
    };

    resolveEach("oxlen.invalid");
    EXPECT_TRUE(reports.ExpectTexts(
        AllOf(Contains(HasSubstr("Cannot resolve proxy address, make sure you are connected to the internet "
                                 "before connecting to a server.")),
              Contains(HasSubstr("Cannot resolve NAT facilitator address.")),
              Contains(HasSubstr("Cannot resolve master server address, you must be connected to the "
                                 "internet before using it or set the address to something accessible to "
                                 "you.")))));

    resolveEach("localhost");
    EXPECT_TRUE(reports.ExpectTexts(testing::Not(Contains(HasSubstr("Cannot resolve")))));
    EXPECT_EQ(manager->GetProxyAddress().ToString(), "127.0.0.1:10746");
    EXPECT_EQ(manager->GetFacilitatorAddress().ToString(), "127.0.0.1:50005");
    EXPECT_EQ(interface->GetMasterServerAddress().ToString(), "127.0.0.1:23466");
}
} // namespace
