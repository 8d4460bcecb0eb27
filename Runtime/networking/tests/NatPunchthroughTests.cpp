// A client manager punching through to a server manager, each behind its own loopback translator
// (oxlen_nat_box), with our master server as the facilitator.
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/tests/ChildServer.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/tests/NetworkServerFixture.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

class NatPunchthroughTest : public NetworkServerTest
{
protected:
    // The server behind a translator of the kind, registered with the facilitator; the client manager behind
    // another one of the kind, asking for the server.
    void PunchThrough(const char* kind)
    {
        serverBox.emplace(OXLEN_NAT_BOX, std::vector<std::string>{kind, "127.0.0.2"});
        clientBox.emplace(OXLEN_NAT_BOX, std::vector<std::string>{kind, "127.0.0.3"});
        ASSERT_NE(facilitator.Port(), 0);
        ASSERT_NE(serverBox->Port(), 0);
        ASSERT_NE(clientBox->Port(), 0);
        ASSERT_TRUE(server->GetPeer().SetGateway(Loopback(serverBox->Port())));
        ASSERT_TRUE(server->StartServer(4, 0));
        server->SetFacilitatorAddress(Loopback(facilitator.Port()));
        ASSERT_TRUE(server->AcceptNATPunchthrough());
        ASSERT_TRUE(RunUntil([&] { return server->GetPeer().IsConnected(Loopback(facilitator.Port())); }));

        clientManager.emplace(kMemBaseObject, kCreateObjectDefault);
        clientManager->Reset();
        ASSERT_TRUE(clientManager->GetPeer().SetGateway(Loopback(clientBox->Port())));
        ASSERT_TRUE(StartOnLoopback(clientManager->GetPeer(), 2));
        clientManager->SetFacilitatorAddress(Loopback(facilitator.Port()));
        ASSERT_TRUE(clientManager->ConnectToNATTarget(server->GetPeer().GetMyGUID(), ""));
    }

    bool Reported(const std::string& fragment) const
    {
        return std::any_of(reports.Reports().begin(), reports.Reports().end(),
                           [&](const ReportCapture::Report& report)
                           { return report.text.find(fragment) != std::string::npos; });
    }

    static bool HeardFailure(int32_t error)
    {
        const auto& heard = NetworkMessageListener::Heard();
        return std::find(heard.begin(), heard.end(), "OnFailedToConnect " + std::to_string(error)) !=
               heard.end();
    }

    ChildServer facilitator{OXLEN_MASTER_SERVER};
    std::optional<ChildServer> serverBox;
    std::optional<ChildServer> clientBox;
    ReportCapture reports;
};

TEST_F(NatPunchthroughTest,
       AClientBehindAPortRestrictedTranslatorReachesAServerBehindOneAndCompletesTheHandshake)
{
    server->SetDebugLevel(1);
    PunchThrough("port-restricted");
    ASSERT_TRUE(RunUntil([&] { return clientManager->IsClient(); }));

    EXPECT_THAT(NetworkMessageListener::Heard(),
                AllOf(Contains("OnPlayerConnected 1"), Contains("OnConnectedToServer 0")));
    EXPECT_EQ(clientManager->GetServerAddress().ToString(false), "127.0.0.2");
    EXPECT_THAT(
        reports.ReadAllTexts(),
        AllOf(Contains(HasSubstr("Connected to facilitator at 127.0.0.1:")),
              Contains(HasSubstr("Successfully accepted NAT punchthrough connection from 127.0.0.3:"))));
}

TEST_F(NatPunchthroughTest, BehindSymmetricTranslatorsOnlyTheClientsScriptsHearThePunchthroughFailed)
{
    PunchThrough("symmetric");
    ASSERT_TRUE(RunUntil([&] { return HeardFailure(RakNet::ID_NAT_PUNCHTHROUGH_FAILED); }));
    const std::string serverGuid = server->GetPeer().GetMyGUID().ToString();
    const std::string clientGuid = clientManager->GetPeer().GetMyGUID().ToString();
    ASSERT_TRUE(
        RunUntil([&] { return Reported("Receiving NAT punchthrough attempt from target " + clientGuid); }));
    EXPECT_THAT(
        reports.ReadAllTexts(),
        AllOf(
            Contains(HasSubstr("Initiating NAT punchthrough attempt to target " + serverGuid + " failed")),
            Contains(HasSubstr("Receiving NAT punchthrough attempt from target " + clientGuid + " failed"))));
    EXPECT_EQ(std::count(NetworkMessageListener::Heard().begin(), NetworkMessageListener::Heard().end(),
                         "OnFailedToConnect 73"),
              1);
    EXPECT_FALSE(clientManager->IsClient());
}
} // namespace
