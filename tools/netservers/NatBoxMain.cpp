// oxlen_nat_box PORT KIND OUTSIDE: a loopback address translator in front of one inside peer, which uses it
// as its gateway (RakPeerInterface::SetGateway, Platform/RakNet/RouteFrames.h). It listens for the peer's
// route requests on 127.0.0.1 at PORT (0: any free port, printed as "port N") and gives it one local route
// port per remote system; what the peer sends there leaves from a port of the OUTSIDE address (another
// loopback address, such as 127.0.0.2), and what comes back to that port reaches the peer from the route.
// KIND says how, as the four kinds of translation do:
//   full-cone           one outside port for every remote; anyone may send to it;
//   address-restricted  one outside port; only addresses the peer has sent to may send to it;
//   port-restricted     one outside port; only addresses and ports the peer has sent to may;
//   symmetric           one outside port per remote, and only that remote may send to it.
// Other datagrams are dropped. Ends when standard input closes or after 60 seconds.
#include "Platform/RakNet/RakNetTypes.h"
#include "Platform/RakNet/RouteFrames.h"
#include "tools/netservers/UdpSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr std::chrono::seconds kLifetime{60};
// Routes and outside ports a box opens at most, so that a flood of remotes cannot use up its descriptors.
constexpr size_t kMaximumRoutes = 256;
constexpr size_t kMaximumDatagramBytes = 65536;

enum class Kind
{
    FullCone,
    AddressRestricted,
    PortRestricted,
    Symmetric
};

bool ReadKind(const char* text, Kind& kind)
{
    static const std::map<std::string, Kind> kinds = {{"full-cone", Kind::FullCone},
                                                      {"address-restricted", Kind::AddressRestricted},
                                                      {"port-restricted", Kind::PortRestricted},
                                                      {"symmetric", Kind::Symmetric}};
    const auto found = kinds.find(text);
    if (found == kinds.end())
        return false;
    kind = found->second;
    return true;
}

uint64_t Key(const sockaddr_in& address)
{
    return (static_cast<uint64_t>(address.sin_addr.s_addr) << 16) | ntohs(address.sin_port);
}

sockaddr_in SocketAddress(uint32_t host, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = host;
    address.sin_port = htons(port);
    return address;
}

class NatBox
{
public:
    NatBox(Kind kind, uint32_t outside, int control) : m_Kind(kind), m_Outside(outside), m_Control(control) {}

    ~NatBox()
    {
        for (const Route& route : m_Routes)
            close(route.socket);
        for (const Mapping& mapping : m_Mappings)
            close(mapping.socket);
    }

    NatBox(const NatBox&) = delete;
    NatBox& operator=(const NatBox&) = delete;

    void Run()
    {
        const auto end = std::chrono::steady_clock::now() + kLifetime;
        std::vector<unsigned char> datagram(kMaximumDatagramBytes);
        while (std::chrono::steady_clock::now() < end)
        {
            std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}, {m_Control, POLLIN, 0}};
            for (const Route& route : m_Routes)
                watched.push_back({route.socket, POLLIN, 0});
            for (const Mapping& mapping : m_Mappings)
                watched.push_back({mapping.socket, POLLIN, 0});
            if (poll(watched.data(), watched.size(), 100) < 0)
                return;
            if (watched[0].revents != 0 && InputEnded())
                return;
            const size_t routeCount = m_Routes.size();
            for (size_t index = 1; index < watched.size(); ++index)
            {
                if ((watched[index].revents & POLLIN) == 0)
                    continue;
                sockaddr_in from{};
                socklen_t fromLength = sizeof(from);
                const ssize_t length = recvfrom(watched[index].fd, datagram.data(), datagram.size(), 0,
                                                reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (length <= 0)
                    continue;
                const size_t size = static_cast<size_t>(length);
                if (index == 1)
                    Request(datagram.data(), size, from);
                else if (index - 2 < routeCount)
                    Outbound(index - 2, datagram.data(), size, from);
                else
                    Inbound(index - 2 - routeCount, datagram.data(), size, from);
            }
        }
    }

private:
    struct Route
    {
        int socket = -1;
        sockaddr_in remote{};
    };

    struct Mapping
    {
        int socket = -1;
        // The remote this outside port is for (symmetric only).
        uint64_t remote = 0;
        std::set<uint64_t> sentToEndpoints;
        std::set<uint32_t> sentToHosts;
    };

    static bool InputEnded()
    {
        char buffer[256];
        return read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0;
    }

    // The inside peer asks for its route to a remote.
    void Request(const unsigned char* data, size_t length, const sockaddr_in& from)
    {
        RakNet::RouteFrame frame;
        if (!RakNet::ParseRouteFrame(data, length, frame) || frame.kind != RakNet::RouteFrameKind::Request)
            return;
        m_Inside = SocketAddress(from.sin_addr.s_addr, frame.port);
        const Route* route = RouteFor(SocketAddress(frame.remote.binaryAddress, frame.remote.port), false);
        if (route == nullptr)
            return;
        const RakNet::RouteDatagram answer = RakNet::EncodeRouteFrame(
            {RakNet::RouteFrameKind::Answer, frame.remote, netservers::BoundPort(route->socket)});
        sendto(m_Control, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from),
               sizeof(from));
    }

    // The inside peer sends to a remote through its route.
    void Outbound(size_t routeIndex, const unsigned char* data, size_t length, const sockaddr_in& from)
    {
        if (Key(from) != Key(m_Inside))
            return;
        const sockaddr_in remote = m_Routes[routeIndex].remote;
        Mapping* mapping = MappingFor(remote);
        if (mapping == nullptr)
            return;
        mapping->sentToEndpoints.insert(Key(remote));
        mapping->sentToHosts.insert(remote.sin_addr.s_addr);
        sendto(mapping->socket, data, length, 0, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote));
    }

    // A remote sends to an outside port: passed to the inside peer when the kind lets it through.
    void Inbound(size_t mappingIndex, const unsigned char* data, size_t length, const sockaddr_in& from)
    {
        const Mapping& mapping = m_Mappings[mappingIndex];
        bool allowed = false;
        switch (m_Kind)
        {
        case Kind::FullCone:
            allowed = true;
            break;
        case Kind::AddressRestricted:
            allowed = mapping.sentToHosts.count(from.sin_addr.s_addr) != 0;
            break;
        case Kind::PortRestricted:
            allowed = mapping.sentToEndpoints.count(Key(from)) != 0;
            break;
        case Kind::Symmetric:
            allowed = mapping.remote == Key(from);
            break;
        }
        if (!allowed)
            return;
        const Route* route = RouteFor(from, true);
        if (route != nullptr)
            sendto(route->socket, data, length, 0, reinterpret_cast<const sockaddr*>(&m_Inside),
                   sizeof(m_Inside));
    }

    // The route standing for the remote, opened when new; a route a remote opened is announced to the inside
    // peer first, so that it knows whom the datagrams from it come from.
    const Route* RouteFor(const sockaddr_in& remote, bool announce)
    {
        for (const Route& route : m_Routes)
            if (Key(route.remote) == Key(remote))
                return &route;
        if (m_Routes.size() == kMaximumRoutes)
            return nullptr;
        const int socketHandle = netservers::OpenUdpSocket(htonl(INADDR_LOOPBACK), 0);
        if (socketHandle < 0)
            return nullptr;
        m_Routes.push_back({socketHandle, remote});
        if (announce)
        {
            const RakNet::SystemAddress remoteAddress{remote.sin_addr.s_addr, ntohs(remote.sin_port)};
            const RakNet::RouteDatagram notice = RakNet::EncodeRouteFrame(
                {RakNet::RouteFrameKind::Notice, remoteAddress, netservers::BoundPort(socketHandle)});
            sendto(m_Control, notice.data(), notice.size(), 0, reinterpret_cast<const sockaddr*>(&m_Inside),
                   sizeof(m_Inside));
        }
        return &m_Routes.back();
    }

    // The outside port for datagrams to the remote: the one port of the cone kinds, or the remote's own.
    Mapping* MappingFor(const sockaddr_in& remote)
    {
        const uint64_t key = m_Kind == Kind::Symmetric ? Key(remote) : 0;
        for (Mapping& mapping : m_Mappings)
            if (mapping.remote == key)
                return &mapping;
        if (m_Mappings.size() == kMaximumRoutes)
            return nullptr;
        const int socketHandle = netservers::OpenUdpSocket(m_Outside, 0);
        if (socketHandle < 0)
            return nullptr;
        m_Mappings.push_back({socketHandle, key, {}, {}});
        return &m_Mappings.back();
    }

    Kind m_Kind;
    uint32_t m_Outside;
    int m_Control;
    sockaddr_in m_Inside{};
    std::vector<Route> m_Routes;
    std::vector<Mapping> m_Mappings;
};
} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const long port = argc == 4 ? std::strtol(argv[1], &end, 10) : -1;
    Kind kind = Kind::FullCone;
    in_addr outside{};
    if (argc != 4 || end == argv[1] || *end != '\0' || port < 0 || port > 65535 || !ReadKind(argv[2], kind) ||
        inet_pton(AF_INET, argv[3], &outside) != 1 || (ntohl(outside.s_addr) >> 24) != 127)
    {
        std::fprintf(stderr,
                     "usage: %s PORT full-cone|address-restricted|port-restricted|symmetric OUTSIDE "
                     "(a 127/8 address)\n",
                     argc > 0 ? argv[0] : "oxlen_nat_box");
        return 1;
    }
    const int control = netservers::OpenUdpSocket(htonl(INADDR_LOOPBACK), static_cast<uint16_t>(port));
    if (control < 0)
    {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("port %u\n", netservers::BoundPort(control));
    std::fflush(stdout);
    {
        NatBox box(kind, outside.s_addr, control);
        box.Run();
    }
    close(control);
    return 0;
}
