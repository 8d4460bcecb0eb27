#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace RakNet
{
// A peer's routes through a loopback address translator in front of it (see RouteFrames.h): which local
// route port stands for which remote system. The peer sends to the route and reports the remote to its
// caller, so the caller sees the addresses the remotes really have, as behind a router.
class GatewayRoutes
{
public:
    GatewayRoutes() = default;
    ~GatewayRoutes();
    GatewayRoutes(const GatewayRoutes&) = delete;
    GatewayRoutes& operator=(const GatewayRoutes&) = delete;

    // Routes through the translator listening at the address from now on; false when the socket for asking
    // it cannot be opened.
    bool Use(SystemAddress translator);
    bool InUse() const { return m_Socket >= 0; }

    // The route to the remote for the peer's socket bound at ownPort, asked of the translator the first time
    // (its answer is awaited up to one second); unassigned when it does not answer.
    SystemAddress RouteTo(SystemAddress remote, uint16_t ownPort);
    // The remote a route stands for; the address itself when it is no known route.
    SystemAddress RemoteOf(SystemAddress route) const;
    // Takes the translator's notice of a route a remote opened; true when the datagram is a frame from the
    // translator (consumed either way).
    bool TakeNotice(const unsigned char* data, size_t length, SystemAddress sender);

private:
    static uint64_t Key(SystemAddress address);
    void Remember(SystemAddress remote, SystemAddress route);

    int m_Socket = -1;
    SystemAddress m_Translator;
    std::map<uint64_t, SystemAddress> m_RouteOfRemote;
    std::map<uint64_t, SystemAddress> m_RemoteOfRoute;
};
} // namespace RakNet
