/*
 * Relays messages between clients and servers that are all connected to one peer. Handle picks the
 * path by a packet's first byte: a server registers through GrantRelay, a client is then tied to a
 * registered server by Introduce, and only after that do PassToServer and PassToClient carry its
 * messages. The state is three maps keyed by address and port: m_RelayPorts and m_Servers gain and
 * lose their entries together, while m_Relayed holds one server per client. Forget undoes these
 * entries when a system leaves.
 */
#include "tools/netservers/NetProxy.h"

#include "Platform/RakNet/MessageIdentifiers.h"

#include <cstdio>

namespace
{
constexpr int32_t kProxyVersion = 1;
constexpr int32_t kProtocolVersion = 1;
constexpr unsigned char kClientInitRequest = 131;
constexpr unsigned char kRelayedClientInitRequest = 132;
constexpr unsigned char kRelayedStateUpdate = 133;
constexpr unsigned char kRelayToClient = 134;
constexpr unsigned char kRelayedFromClient = 135;
constexpr unsigned char kRelayInitialization = 136;

// The address sits above the 16 port bits, so two different pairs cannot share a key: address 1
// with port 2 gives 0x10002.
uint64_t Key(const RakNet::SystemAddress& address)
{
    return (static_cast<uint64_t>(address.binaryAddress) << 16) | address.port;
}
} // namespace

NetProxy::NetProxy(RakNet::RakPeerInterface& peer, long firstPort, long lastPort)
    : m_Peer(peer), m_FirstPort(firstPort), m_LastPort(lastPort)
{
}

void NetProxy::Handle(const RakNet::Packet& packet)
{
    // The handlers read data[0] and take length - 1, which would wrap around for an empty packet.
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
        // Unknown types are taken for a client's payload; PassToServer drops them when the sender
        // is not a relayed client.
        PassToServer(packet);
        return;
    }
}

void NetProxy::GrantRelay(const RakNet::Packet& packet)
{
    RakNet::BitStream request(packet.data + 1, packet.length - 1);
    int32_t version = 0;
    if (!request.Read(version))
        return;
    uint16_t port = 0;
    // A server that asks again keeps the port it has, so clients that already know it still find
    // the server.
    if (const auto known = m_RelayPorts.find(Key(packet.systemAddress)); known != m_RelayPorts.end())
        port = known->second;
    // Port 0 means "none yet" and keeps the search going. With the range 40000 to 40001, the first
    // two servers get one each and a third is answered with 0 and not registered.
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

bool NetProxy::RelayPortTaken(uint16_t port) const
{
    for (const auto& [server, taken] : m_RelayPorts)
        if (taken == port)
            return true;
    return false;
}

const RakNet::SystemAddress* NetProxy::FindServer(const RakNet::SystemAddress& named) const
{
    const RakNet::SystemAddress proxy = m_Peer.GetInternalID();
    // The pointer returned leads into m_Servers and holds until Forget erases that entry. The
    // lookup with at() finds its key because GrantRelay fills both maps under the same one.
    for (const auto& [server, port] : m_RelayPorts)
        if ((named.binaryAddress == proxy.binaryAddress && named.port == port) || Key(named) == server)
            return &m_Servers.at(server);
    return nullptr;
}

void NetProxy::Introduce(const RakNet::Packet& packet)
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
    // A client that asks again replaces its entry, so its later messages go to the server named
    // last.
    m_Relayed[Key(packet.systemAddress)] = {packet.systemAddress, *server};
    // The server receives a request built here, not the client's bytes: the version the client
    // sent is read only to reach the address behind it.
    RakNet::BitStream relayed;
    relayed.Write(kRelayedFromClient);
    relayed.Write(packet.systemAddress);
    relayed.Write(kClientInitRequest);
    relayed.Write(kProxyVersion);
    relayed.Write(kProtocolVersion);
    Send(relayed, *server);
}

void NetProxy::PassToClient(const RakNet::Packet& packet)
{
    RakNet::BitStream wrapped(packet.data + 1, packet.length - 1);
    RakNet::SystemAddress client;
    if (!wrapped.Read(client))
        return;
    // Only to a client relayed to this server.
    const auto found = m_Relayed.find(Key(client));
    if (found == m_Relayed.end() || !(found->second.server == packet.systemAddress))
        return;
    // The read offset counts bits from behind the type byte, hence the 1: after 48 bits read, the
    // inner message starts at 1 + 6 = 7.
    const size_t start = 1 + wrapped.GetReadOffset() / 8;
    if (start < packet.length)
        m_Peer.Send(reinterpret_cast<const char*>(packet.data + start),
                    static_cast<int>(packet.length - start), RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED,
                    0, client, false);
}

void NetProxy::PassToServer(const RakNet::Packet& packet)
{
    const auto found = m_Relayed.find(Key(packet.systemAddress));
    if (found == m_Relayed.end())
        return;
    // A packet holding nothing but the 133 byte gives start 1 and length 1, and is dropped rather
    // than relayed empty.
    const size_t start = packet.data[0] == kRelayedStateUpdate ? 1 : 0;
    if (start >= packet.length)
        return;
    RakNet::BitStream relayed;
    relayed.Write(kRelayedFromClient);
    relayed.Write(packet.systemAddress);
    relayed.Write(reinterpret_cast<const char*>(packet.data + start), packet.length - start);
    Send(relayed, found->second.server);
}

void NetProxy::Forget(uint64_t system)
{
    // A relayed client's server hears that it left, wrapped as its own notice.
    if (const auto found = m_Relayed.find(system); found != m_Relayed.end())
    {
        RakNet::BitStream notice;
        notice.Write(kRelayedFromClient);
        notice.Write(found->second.client);
        notice.Write(static_cast<uint8_t>(RakNet::ID_DISCONNECTION_NOTIFICATION));
        Send(notice, found->second.server);
        // Erased only after the notice is sent, since the notice takes both addresses from this
        // entry.
        m_Relayed.erase(found);
    }
    // No return before this point: one system can be a client and a server at once, and then both
    // parts must go.
    if (m_Servers.erase(system) == 0)
        return;
    m_RelayPorts.erase(system);
    // Clients of the departed server lose their entries, so PassToServer ignores what they send
    // next. Taking the iterator erase returns keeps the walk valid.
    for (auto entry = m_Relayed.begin(); entry != m_Relayed.end();)
        entry = Key(entry->second.server) == system ? m_Relayed.erase(entry) : std::next(entry);
}

void NetProxy::Send(const RakNet::BitStream& stream, const RakNet::SystemAddress& to)
{
    m_Peer.Send(&stream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, to, false);
}
