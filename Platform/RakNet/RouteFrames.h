#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace RakNet
{
// The frames between a peer and a loopback address translator in front of it (a gateway, such as
// tools/netservers/oxlen_nat_box). The translator gives the peer one local route port per remote system: what
// the peer sends to the route port leaves the translator's outside address for that remote, and what the
// remote sends back arrives from the route port. Each frame is one raw datagram: an eight-byte marker, the
// kind, the remote's IPv4 address (network order) and port, and a port.
enum class RouteFrameKind : uint8_t
{
    // Peer to translator: the route to the remote, for the peer's socket at the given port.
    Request = 1,
    // Translator to peer: the route port for the remote.
    Answer = 2,
    // Translator to the peer's socket, ahead of the first datagram a remote sent unasked: its route port.
    Notice = 3
};

struct RouteFrame
{
    RouteFrameKind kind = RouteFrameKind::Request;
    SystemAddress remote;
    uint16_t port = 0;
};

using RouteDatagram = std::array<unsigned char, 17>;

RouteDatagram EncodeRouteFrame(const RouteFrame& frame);
// True for exactly one such datagram of a known kind.
bool ParseRouteFrame(const unsigned char* data, size_t length, RouteFrame& frame);
} // namespace RakNet
