#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <cstdint>
#include <map>

// The proxy relay's handling of its packets (oxlen_net_proxy: NetProxyMain.cpp says what it does).
class NetProxy
{
public:
    NetProxy(RakNet::RakPeerInterface& peer, long firstPort, long lastPort);
    void Handle(const RakNet::Packet& packet);

private:
    void GrantRelay(const RakNet::Packet& packet);
    bool RelayPortTaken(uint16_t port) const;

    // The server a client names: by the proxy's address at a relay port, or by its own address.
    const RakNet::SystemAddress* FindServer(const RakNet::SystemAddress& named) const;
    void Introduce(const RakNet::Packet& packet);
    void PassToClient(const RakNet::Packet& packet);
    void PassToServer(const RakNet::Packet& packet);
    void Forget(uint64_t system);
    void Send(const RakNet::BitStream& stream, const RakNet::SystemAddress& to);

    RakNet::RakPeerInterface& m_Peer;
    long m_FirstPort;
    long m_LastPort;
    std::map<uint64_t, uint16_t> m_RelayPorts;
    std::map<uint64_t, RakNet::SystemAddress> m_Servers;
    // The clients relayed, by their address: the client and its server.
    struct Relayed
    {
        RakNet::SystemAddress client;
        RakNet::SystemAddress server;
    };
    std::map<uint64_t, Relayed> m_Relayed;
};
