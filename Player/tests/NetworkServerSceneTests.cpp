// The player's network manager started as a server on the demonstration scene: a kit peer of the test
// connects through the player loop's network step, and a scene behaviour hears the player come and go.
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "support/GameScenesFixture.h"
#include "support/SceneScriptBehaviour.h"
#include "support/SceneScripts.h"
#include "tools/datafolder/GameScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
class NetworkServerSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadShowcase();
        scene_scripts::NetworkPlayerTrace().clear();
        AddSceneScriptBehaviour("NetworkPlayerListener", "Network");
    }
    void TearDown() override
    {
        if (NetworkManager* manager = FindNetworkManager())
            manager->Disconnect(0, true);
        GameScenesTest::TearDown();
    }

    // The kit peer takes what arrived, asking for its initialization once accepted, then the player runs a
    // frame; until the condition holds, 40 frames at the most.
    bool RunWithPeerUntil(const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < 40 && !condition(); ++frame)
        {
            while (RakNet::Packet* packet = peer.Receive())
            {
                if (packet->length > 0 && packet->data[0] == RakNet::ID_CONNECTION_REQUEST_ACCEPTED)
                {
                    server = packet->systemAddress;
                    RakNet::BitStream request;
                    WriteClientInitRequest(request);
                    peer.Send(&request, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, server, false);
                }
                else if (packet->length > 0 && packet->data[0] == kNetworkClientInitialization)
                    initialized = true;
                peer.DeallocatePacket(packet);
            }
            RunFrame();
            RakNet::RakSleep(5);
        }
        return condition();
    }

    RakNet::RakPeerInterface peer;
    RakNet::SystemAddress server;
    bool initialized = false;
};

TEST_F(NetworkServerSceneTest, AStartedServerAcceptsAPeerAndTheSceneHearsItComeAndGo)
{
    NetworkManager& manager = GetNetworkManager();
    ASSERT_TRUE(manager.StartServer(4, 0));
    RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
    ASSERT_TRUE(peer.Startup(1, 0, &descriptor, 1));
    ASSERT_TRUE(peer.Connect("127.0.0.1", manager.GetLocalPort(), nullptr, 0, 0, 4, 100));

    ASSERT_TRUE(
        RunWithPeerUntil([&] { return initialized && !scene_scripts::NetworkPlayerTrace().empty(); }));
    EXPECT_EQ(manager.GetConnectionCount(), 1);
    EXPECT_THAT(scene_scripts::NetworkPlayerTrace(), ::testing::ElementsAre("OnPlayerConnected 1 local 0"));

    peer.CloseConnection(server, true);
    ASSERT_TRUE(RunWithPeerUntil([&] { return scene_scripts::NetworkPlayerTrace().size() == 2; }));
    EXPECT_EQ(scene_scripts::NetworkPlayerTrace()[1], "OnPlayerDisconnected 1 local 0");
    EXPECT_EQ(manager.GetConnectionCount(), 0);
}
} // namespace
