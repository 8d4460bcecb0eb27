#pragma once
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/NetworkKit.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// A peer on loopback with what it has received so far.
struct TestPeer
{
    std::unique_ptr<RakNet::RakPeerInterface> peer = std::make_unique<RakNet::RakPeerInterface>();
    std::vector<std::vector<unsigned char>> received;
    std::vector<RakNet::Packet> packets;
    bool ignoreRPC = false;

    bool Start(unsigned short maxConnections, unsigned short port = 0)
    {
        RakNet::SocketDescriptor descriptor(port, "127.0.0.1");
        return peer->Startup(maxConnections, 0, &descriptor, 1);
    }

    unsigned short Port() const { return peer->GetInternalID().port; }

    RakNet::SystemAddress Address() const { return peer->GetInternalID(); }

    void Pump()
    {
        while (RakNet::Packet* packet = ignoreRPC ? peer->ReceiveIgnoreRPC() : peer->Receive())
        {
            received.emplace_back(packet->data, packet->data + packet->length);
            RakNet::Packet copy;
            copy.systemAddress = packet->systemAddress;
            copy.guid = packet->guid;
            copy.length = packet->length;
            packets.push_back(copy);
            peer->DeallocatePacket(packet);
        }
    }

    // How many packets so far start with the identifier.
    size_t Count(unsigned char identifier) const
    {
        size_t count = 0;
        for (const auto& bytes : received)
            count += !bytes.empty() && bytes[0] == identifier ? 1 : 0;
        return count;
    }
};

// Pumps the peers until the condition holds; false once 2 seconds have passed without it.
inline bool PumpUntil(std::initializer_list<TestPeer*> peers, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline)
    {
        for (TestPeer* peer : peers)
            peer->Pump();
        if (condition())
            return true;
        RakNet::RakSleep(1);
    }
    return false;
}

// Pumps the peers for the given time, for checks that something does not arrive.
inline void PumpFor(std::initializer_list<TestPeer*> peers, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        for (TestPeer* peer : peers)
            peer->Pump();
        RakNet::RakSleep(1);
    }
}

class NetworkKitTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(RakNet::StartNetworkKit()); }
    void TearDown() override { RakNet::StopNetworkKit(); }

    // Connects the client to the server (both started) and waits for both sides' notices.
    void Connect(TestPeer& client, TestPeer& server, const char* password = nullptr)
    {
        const int length = password != nullptr ? static_cast<int>(std::strlen(password)) : 0;
        ASSERT_TRUE(client.peer->Connect("127.0.0.1", server.Port(), password, length, 0, 4, 100));
        ASSERT_TRUE(PumpUntil({&client, &server},
                              [&]
                              {
                                  return client.Count(RakNet::ID_CONNECTION_REQUEST_ACCEPTED) > 0 &&
                                         server.Count(RakNet::ID_NEW_INCOMING_CONNECTION) > 0;
                              }));
        client.received.clear();
        client.packets.clear();
        server.received.clear();
        server.packets.clear();
    }

    // Starts a server for four peers and two clients, and connects both clients to it.
    void ConnectTwoClients(TestPeer& server, TestPeer& first, TestPeer& second)
    {
        ASSERT_TRUE(server.Start(4));
        ASSERT_TRUE(first.Start(1));
        ASSERT_TRUE(second.Start(1));
        Connect(first, server);
        Connect(second, server);
    }
};
