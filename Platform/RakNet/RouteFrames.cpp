/*
 * Packs a route frame into a fixed 17-byte datagram and unpacks it again. Both directions share
 * one layout: marker in bytes 0 to 7, kind in 8, address in 9 to 12, the remote's port in 13 and
 * 14, the other port in 15 and 16.
 */
#include "Platform/RakNet/RouteFrames.h"

#include <cstring>

namespace RakNet
{
namespace
{
constexpr unsigned char kRouteMarker[8] = {'O', 'X', 'L', 'N', 'R', 'O', 'U', 'T'};
} // namespace

RouteDatagram EncodeRouteFrame(const RouteFrame& frame)
{
    RouteDatagram datagram{};
    std::memcpy(datagram.data(), kRouteMarker, sizeof(kRouteMarker));
    datagram[8] = static_cast<unsigned char>(frame.kind);
    std::memcpy(datagram.data() + 9, &frame.remote.binaryAddress, 4);
    // High byte first whatever the host's byte order: port 8080 (0x1F90) becomes 0x1F, 0x90.
    datagram[13] = static_cast<unsigned char>(frame.remote.port >> 8);
    datagram[14] = static_cast<unsigned char>(frame.remote.port);
    datagram[15] = static_cast<unsigned char>(frame.port >> 8);
    datagram[16] = static_cast<unsigned char>(frame.port);
    return datagram;
}

bool ParseRouteFrame(const unsigned char* data, size_t length, RouteFrame& frame)
{
    if (data == nullptr || length != RouteDatagram().size() ||
        std::memcmp(data, kRouteMarker, sizeof(kRouteMarker)) != 0)
        return false;
    // Checked before the cast and before frame is written, so a refused datagram leaves frame as
    // it was.
    if (data[8] < static_cast<unsigned char>(RouteFrameKind::Request) ||
        data[8] > static_cast<unsigned char>(RouteFrameKind::Notice))
        return false;
    frame.kind = static_cast<RouteFrameKind>(data[8]);
    std::memcpy(&frame.remote.binaryAddress, data + 9, 4);
    frame.remote.port = static_cast<uint16_t>((data[13] << 8) | data[14]);
    frame.port = static_cast<uint16_t>((data[15] << 8) | data[16]);
    return true;
}
} // namespace RakNet
