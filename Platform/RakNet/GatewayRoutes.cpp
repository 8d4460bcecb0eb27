#include "Platform/RakNet/GatewayRoutes.h"

#include "Platform/RakNet/RouteFrames.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace RakNet
{
namespace
{
constexpr std::chrono::milliseconds kAnswerWait{1000};

sockaddr_in SocketAddressOf(SystemAddress address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address.binaryAddress;
    socketAddress.sin_port = htons(address.port);
    return socketAddress;
}
} // namespace

GatewayRoutes::~GatewayRoutes()
{
    if (m_Socket >= 0)
        close(m_Socket);
}

bool GatewayRoutes::Use(SystemAddress translator)
{
    if (m_Socket < 0)
        m_Socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_Socket < 0)
        return false;
    m_Translator = translator;
    m_RouteOfRemote.clear();
    m_RemoteOfRoute.clear();
    return true;
}

SystemAddress GatewayRoutes::RouteTo(SystemAddress remote, uint16_t ownPort)
{
    const auto known = m_RouteOfRemote.find(Key(remote));
    if (known != m_RouteOfRemote.end())
        return known->second;
    if (m_Socket < 0)
        return UNASSIGNED_SYSTEM_ADDRESS;
    const RouteDatagram request = EncodeRouteFrame({RouteFrameKind::Request, remote, ownPort});
    const sockaddr_in translator = SocketAddressOf(m_Translator);
    if (sendto(m_Socket, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&translator),
               sizeof(translator)) != static_cast<ssize_t>(request.size()))
        return UNASSIGNED_SYSTEM_ADDRESS;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now())
    {
        pollfd waiting{m_Socket, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        if (poll(&waiting, 1, static_cast<int>(left.count()) + 1) <= 0)
            break;
        unsigned char answer[64];
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t length =
            recvfrom(m_Socket, answer, sizeof(answer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        RouteFrame frame;
        if (length <= 0 || from.sin_addr.s_addr != translator.sin_addr.s_addr ||
            from.sin_port != translator.sin_port ||
            !ParseRouteFrame(answer, static_cast<size_t>(length), frame) ||
            frame.kind != RouteFrameKind::Answer || !(frame.remote == remote))
            continue;
        Remember(remote, SystemAddress{m_Translator.binaryAddress, frame.port});
        return m_RouteOfRemote[Key(remote)];
    }
    return UNASSIGNED_SYSTEM_ADDRESS;
}

SystemAddress GatewayRoutes::RemoteOf(SystemAddress route) const
{
    const auto known = m_RemoteOfRoute.find(Key(route));
    return known != m_RemoteOfRoute.end() ? known->second : route;
}

bool GatewayRoutes::TakeNotice(const unsigned char* data, size_t length, SystemAddress sender)
{
    if (m_Socket < 0 || !(sender == m_Translator))
        return false;
    RouteFrame frame;
    if (ParseRouteFrame(data, length, frame) && frame.kind == RouteFrameKind::Notice)
        Remember(frame.remote, SystemAddress{m_Translator.binaryAddress, frame.port});
    return true;
}

uint64_t GatewayRoutes::Key(SystemAddress address)
{
    return (static_cast<uint64_t>(address.binaryAddress) << 16) | address.port;
}

void GatewayRoutes::Remember(SystemAddress remote, SystemAddress route)
{
    m_RouteOfRemote[Key(remote)] = route;
    m_RemoteOfRoute[Key(route)] = remote;
}
} // namespace RakNet
