/*
 * Builds and recognises the 16-byte datagrams of pings and pongs. The three kinds differ in their
 * marker alone; Encode gives them one layout, with the time in bytes 8 to 15, and the parser turns
 * marker and time back into values.
 */
#include "Platform/RakNet/UnconnectedPing.h"

#include <cstring>

namespace RakNet
{
namespace
{
constexpr unsigned char kPingMarker[8] = {'O', 'X', 'L', 'N', 'P', 'I', 'N', 'G'};
constexpr unsigned char kPingIfAcceptingMarker[8] = {'O', 'X', 'L', 'N', 'P', 'I', 'N', 'A'};
constexpr unsigned char kPongMarker[8] = {'O', 'X', 'L', 'N', 'P', 'O', 'N', 'G'};

UnconnectedDatagram Encode(const unsigned char (&marker)[8], RakNetTime time)
{
    UnconnectedDatagram datagram{};
    std::memcpy(datagram.data(), marker, sizeof(marker));
    // Highest byte first: index 0 shifts by 56, index 7 by 0.
    for (int index = 0; index < 8; ++index)
        datagram[8 + index] = static_cast<unsigned char>(time >> (56 - 8 * index));
    return datagram;
}
} // namespace

UnconnectedDatagram EncodeUnconnectedPing(RakNetTime time, bool onlyIfAccepting)
{
    return Encode(onlyIfAccepting ? kPingIfAcceptingMarker : kPingMarker, time);
}

UnconnectedDatagram EncodeUnconnectedPong(RakNetTime time)
{
    return Encode(kPongMarker, time);
}

UnconnectedKind ParseUnconnectedDatagram(const unsigned char* data, size_t length, RakNetTime& time)
{
    // An exact length keeps the marker comparisons and the time loop below inside the data.
    if (data == nullptr || length != UnconnectedDatagram().size())
        return UnconnectedKind::None;
    UnconnectedKind kind = UnconnectedKind::None;
    if (std::memcmp(data, kPingMarker, sizeof(kPingMarker)) == 0)
        kind = UnconnectedKind::Ping;
    else if (std::memcmp(data, kPingIfAcceptingMarker, sizeof(kPingIfAcceptingMarker)) == 0)
        kind = UnconnectedKind::PingIfAccepting;
    else if (std::memcmp(data, kPongMarker, sizeof(kPongMarker)) == 0)
        kind = UnconnectedKind::Pong;
    else
        return UnconnectedKind::None;
    // Cleared once the marker is known, so a refused datagram leaves the caller's time alone; the
    // loop then shifts the eight bytes in, highest first.
    time = 0;
    for (int index = 0; index < 8; ++index)
        time = (time << 8) | data[8 + index];
    return kind;
}
} // namespace RakNet
