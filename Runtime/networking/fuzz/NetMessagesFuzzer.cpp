// Arbitrary bytes as packets reaching the network manager, once as a server (with the proxy in use) and once
// as a peer that is not connected: the first byte picks the manager and the sender (a loopback address, or
// the proxy's), the rest is the packet. Whatever arrives, the server keeps one player record per address, and
// nothing is read outside the packet.
#include "Platform/RakNet/RakPeerInterface.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// The server's players are forgotten, and its peer started anew, once this many have joined.
constexpr int32_t kServerPlayersBeforeRestart = 16;

RakNet::SystemAddress LoopbackAddress(uint8_t host, uint16_t port)
{
    return RakNet::SystemAddress{0x0100007Fu | uint32_t(host) << 24, port};
}

const RakNet::SystemAddress kProxyAddress = LoopbackAddress(2, 10746);

std::unique_ptr<NetworkManager>& Server()
{
    static std::unique_ptr<NetworkManager> server;
    return server;
}

std::unique_ptr<NetworkManager>& Unconnected()
{
    static std::unique_ptr<NetworkManager> unconnected;
    return unconnected;
}

void StartFuzzServer()
{
    NetworkManager& server = *Server();
    server.Disconnect(0, true);
    server.SetUseProxy(true);
    server.SetProxyAddress(kProxyAddress);
    server.AddRPCToBuffer("Buffered", 1, NetworkViewID::Allocated(3), 0, RakNet::BitStream());
    FuzzCheck(server.StartServer(64, 0));
}

bool OneRecordPerAddress(NetworkManager& manager)
{
    const std::vector<NetworkPlayerRecord>& players = manager.GetPlayerRecords();
    for (size_t first = 0; first < players.size(); ++first)
        for (size_t second = first + 1; second < players.size(); ++second)
            if (players[first].address == players[second].address)
                return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietConsole();
    StartNetworking();
    StartObjectModel([](void*) { RegisterObjectModelClasses(); }, nullptr);
    PostInitializeAllClasses();
    Server() = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
    Server()->Reset();
    Unconnected() = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
    Unconnected()->Reset();
    SetManagerInSlot(kNetworkManagerSlot, Server().get());
    StartFuzzServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    NetworkManager& manager = (data[0] & 1) != 0 ? *Server() : *Unconnected();
    SetManagerInSlot(kNetworkManagerSlot, &manager);
    // Bit 1 sends as the proxy; else bits 2 to 4 pick the loopback host and bits 5 to 7 its port.
    const RakNet::SystemAddress sender =
        (data[0] & 2) != 0 ? kProxyAddress
                           : LoopbackAddress(uint8_t(1 + (data[0] >> 2 & 7)), 4000 + (data[0] >> 5));

    RakNet::Packet packet;
    packet.systemAddress = sender;
    packet.guid = RakNet::RakNetGUID{data[0]};
    packet.storage.assign(data + 1, data + size);
    packet.length = static_cast<uint32_t>(packet.storage.size());
    packet.bitSize = packet.length * 8;
    packet.data = packet.storage.empty() ? nullptr : packet.storage.data();
    manager.HandlePacket(packet);

    FuzzCheck(OneRecordPerAddress(manager));
    if (Server()->GetConnectionCount() > kServerPlayersBeforeRestart || !Server()->IsServer())
        StartFuzzServer();
    if (Unconnected()->IsClient())
        Unconnected()->Disconnect(0, true);
    SetManagerInSlot(kNetworkManagerSlot, Server().get());
    return 0;
}
