#pragma once
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/tests/KitClient.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"
#include "Runtime/objects/managers/ManagerTable.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The manager under test as a server, with kit clients and a client manager, all stepped in turn on the
// loopback.
class NetworkServerTest : public NetworkManagerStartTest
{
protected:
    void TearDown() override
    {
        clients.clear();
        clientManager.reset();
        NetworkManagerStartTest::TearDown();
    }

    unsigned short ServerPort() { return server->GetLocalPort(); }

    // Each manager is put into the managers table for its own step.
    void Step(NetworkManager& manager)
    {
        SetManagerInSlot(kNetworkManagerSlot, &manager);
        manager.Update();
        SetManagerInSlot(kNetworkManagerSlot, &*server);
    }

    // Runs the kit clients, the client manager and the server until the condition holds; false after 2 s.
    bool RunUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline)
        {
            for (auto& client : clients)
                client->Pump();
            if (clientManager)
                Step(*clientManager);
            Step(*server);
            if (condition())
                return true;
            RakNet::RakSleep(1);
        }
        return false;
    }

    KitClient& AddClient()
    {
        clients.push_back(std::make_unique<KitClient>());
        return *clients.back();
    }

    // A kit client connected and initialized by the server.
    KitClient& Join()
    {
        KitClient& client = AddClient();
        EXPECT_TRUE(client.Connect(ServerPort()));
        EXPECT_TRUE(RunUntil([&] { return !client.Initializations().empty(); }));
        return client;
    }

    // The manager under test is the server.
    std::optional<NetworkManager>& server = manager;
    std::optional<NetworkManager> clientManager;
    std::vector<std::unique_ptr<KitClient>> clients;
};
