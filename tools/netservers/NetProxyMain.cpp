// oxlen_net_proxy PORT FIRST LAST: the proxy relay on 127.0.0.1 (PORT 0: any free port, printed as "port N").
// A server asks for a relay (136 and the version) and gets the proxy's version and a relay port of its own
// from FIRST to LAST (0 when none is free; an empty range when FIRST is above LAST); it is reached through
// the proxy as the proxy's address at that port, or as its own address. A client names its server in its
// relayed initialization request (132); from then on the proxy passes the client's messages to the server
// wrapped with the client's address (135: the request as 131 with the proxy's version, a relayed state
// update without its 133), and the server's wrapped messages for its clients (134) on to them. A server's
// relay port is free again once it leaves; a relayed client's leaving reaches its server as a relayed 19.
// Ends when standard input closes or after 60 seconds.
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/ServerLoop.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
constexpr unsigned short kMaximumConnections = 32;
constexpr int32_t kProxyVersion = 1;
constexpr int32_t kProtocolVersion = 1;
constexpr unsigned char kClientInitRequest = 131;
constexpr unsigned char kRelayedClientInitRequest = 132;
constexpr unsigned char kRelayedStateUpdate = 133;
constexpr unsigned char kRelayToClient = 134;
constexpr unsigned char kRelayedFromClient = 135;
constexpr unsigned char kRelayInitialization = 136;

uint64_t Key(const RakNet::SystemAddress& address)
{
    return (static_cast<uint64_t>(address.binaryAddress) << 16) | address.port;
}

class NetProxy
{
public:
    NetProxy(RakNet::RakPeerInterface& peer, long firstPort, long lastPort)
        : m_Peer(peer), m_FirstPort(firstPort), m_LastPort(lastPort)
    {
    }

    void Handle(const RakNet::Packet& packet)
    {
        if (packet.length == 0)
            return;
        const uint64_t sender = Key(packet.systemAddress);
        switch (packet.data[0])
        {
        case RakNet::ID_DISCONNECTION_NOTIFICATION:
        case RakNet::ID_CONNECTION_LOST:
            Forget(sender);
            return;
        case kRelayInitialization:
            GrantRelay(packet);
            return;
        case kRelayedClientInitRequest:
            Introduce(packet);
            return;
        case kRelayToClient:
            PassToClient(packet);
            return;
        default:
            PassToServer(packet);
            return;
        }
    }

private:
    void GrantRelay(const RakNet::Packet& packet)
    {
        RakNet::BitStream request(packet.data + 1, packet.length - 1);
        int32_t version = 0;
        if (!request.Read(version))
            return;
        uint16_t port = 0;
        if (const auto known = m_RelayPorts.find(Key(packet.systemAddress)); known != m_RelayPorts.end())
            port = known->second;
        for (long candidate = m_FirstPort; port == 0 && candidate <= m_LastPort; ++candidate)
            if (!RelayPortTaken(static_cast<uint16_t>(candidate)))
                port = static_cast<uint16_t>(candidate);
        if (port != 0)
        {
            m_RelayPorts[Key(packet.systemAddress)] = port;
            m_Servers[Key(packet.systemAddress)] = packet.systemAddress;
        }
        RakNet::BitStream answer;
        answer.Write(kRelayInitialization);
        answer.Write(kProxyVersion);
        answer.Write(port);
        Send(answer, packet.systemAddress);
    }

    bool RelayPortTaken(uint16_t port) const
    {
        for (const auto& [server, taken] : m_RelayPorts)
            if (taken == port)
                return true;
        return false;
    }

    // The server a client names: by the proxy's address at a relay port, or by its own address.
    const RakNet::SystemAddress* FindServer(const RakNet::SystemAddress& named) const
    {
        const RakNet::SystemAddress proxy = m_Peer.GetInternalID();
        for (const auto& [server, port] : m_RelayPorts)
            if ((named.binaryAddress == proxy.binaryAddress && named.port == port) || Key(named) == server)
                return &m_Servers.at(server);
        return nullptr;
    }

    void Introduce(const RakNet::Packet& packet)
    {
        RakNet::BitStream request(packet.data + 1, packet.length - 1);
        int32_t version = 0;
        RakNet::SystemAddress named;
        if (!request.Read(version) || !request.Read(named))
            return;
        const RakNet::SystemAddress* server = FindServer(named);
        if (server == nullptr)
        {
            std::fprintf(stderr, "no relayed server at %s\n", named.ToString().c_str());
            return;
        }
        m_Relayed[Key(packet.systemAddress)] = {packet.systemAddress, *server};
        RakNet::BitStream relayed;
        relayed.Write(kRelayedFromClient);
        relayed.Write(packet.systemAddress);
        relayed.Write(kClientInitRequest);
        relayed.Write(kProxyVersion);
        relayed.Write(kProtocolVersion);
        Send(relayed, *server);
    }

    void PassToClient(const RakNet::Packet& packet)
    {
        RakNet::BitStream wrapped(packet.data + 1, packet.length - 1);
        RakNet::SystemAddress client;
        if (!wrapped.Read(client))
            return;
        // Only to a client relayed to this server.
        const auto found = m_Relayed.find(Key(client));
        if (found == m_Relayed.end() || !(found->second.server == packet.systemAddress))
            return;
        const size_t start = 1 + wrapped.GetReadOffset() / 8;
        if (start < packet.length)
            m_Peer.Send(reinterpret_cast<const char*>(packet.data + start),
                        static_cast<int>(packet.length - start), RakNet::HIGH_PRIORITY,
                        RakNet::RELIABLE_ORDERED, 0, client, false);
    }

    void PassToServer(const RakNet::Packet& packet)
    {
        const auto found = m_Relayed.find(Key(packet.systemAddress));
        if (found == m_Relayed.end())
            return;
        const size_t start = packet.data[0] == kRelayedStateUpdate ? 1 : 0;
        if (start >= packet.length)
            return;
        RakNet::BitStream relayed;
        relayed.Write(kRelayedFromClient);
        relayed.Write(packet.systemAddress);
        relayed.Write(reinterpret_cast<const char*>(packet.data + start), packet.length - start);
        Send(relayed, found->second.server);
    }

    void Forget(uint64_t system)
    {
        // A relayed client's server hears that it left, wrapped as its own notice.
        if (const auto found = m_Relayed.find(system); found != m_Relayed.end())
        {
            RakNet::BitStream notice;
            notice.Write(kRelayedFromClient);
            notice.Write(found->second.client);
            notice.Write(static_cast<uint8_t>(RakNet::ID_DISCONNECTION_NOTIFICATION));
            Send(notice, found->second.server);
            m_Relayed.erase(found);
        }
        if (m_Servers.erase(system) == 0)
            return;
        m_RelayPorts.erase(system);
        for (auto entry = m_Relayed.begin(); entry != m_Relayed.end();)
            entry = Key(entry->second.server) == system ? m_Relayed.erase(entry) : std::next(entry);
    }

    void Send(const RakNet::BitStream& stream, const RakNet::SystemAddress& to)
    {
        m_Peer.Send(&stream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, to, false);
    }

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

bool ReadRelayPort(const char* text, long& port)
{
    char* end = nullptr;
    port = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && port >= 1 && port <= 65535;
}
} // namespace

int main(int argc, char** argv)
{
    unsigned short port = 0;
    long firstPort = 0;
    long lastPort = 0;
    if (argc != 4 || !ReadRelayPort(argv[2], firstPort) || !ReadRelayPort(argv[3], lastPort))
    {
        std::fprintf(stderr, "usage: %s PORT FIRST LAST (the relay ports, 1 to 65535)\n", argv[0]);
        return 1;
    }
    RakNet::RakPeerInterface peer;
    if (!netservers::ReadPortArgument(argc, argv, port) ||
        !netservers::StartServerPeer(peer, kMaximumConnections, port))
        return 1;
    NetProxy proxy(peer, firstPort, lastPort);
    netservers::RunServerLoop(peer, [&](RakNet::Packet& packet) { proxy.Handle(packet); });
    return 0;
}
