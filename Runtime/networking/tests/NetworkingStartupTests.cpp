/*
 * Checks that starting networking runs the network kit, that a peer can start on it, and that
 * repeated starts and stops do no harm.
 */
#include "Platform/RakNet/NetworkKit.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/networking/startup/NetworkingStartup.h"

#include <gtest/gtest.h>

TEST(NetworkingStartup, TheStartRunsTheKitBeneathThePeersAndTheStopEndsIt)
{
    StartNetworking();
    StartNetworking();
    EXPECT_TRUE(RakNet::IsNetworkKitStarted());
    {
        RakNet::RakPeerInterface peer;
        RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
        EXPECT_TRUE(peer.Startup(1, 0, &descriptor, 1));
    }
    // One stop ends the kit after two starts, so starts are not counted.
    StopNetworking();
    EXPECT_FALSE(RakNet::IsNetworkKitStarted());
    StopNetworking();
}
