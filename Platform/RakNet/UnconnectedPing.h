#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <array>
#include <cstddef>

namespace RakNet
{
// A ping to a system this peer is not connected to, and its pong: one raw UDP datagram each on the peer's
// own socket, beside ENet's traffic: an eight-byte marker, then the pinger's time (64 bits, big-endian),
// which the pong carries back. A ping's marker also says whether only a peer with a free connection answers.
using UnconnectedDatagram = std::array<unsigned char, 16>;

enum class UnconnectedKind
{
    None,
    Ping,
    PingIfAccepting,
    Pong
};

UnconnectedDatagram EncodeUnconnectedPing(RakNetTime time, bool onlyIfAccepting);
UnconnectedDatagram EncodeUnconnectedPong(RakNetTime time);
// Its kind and time for exactly one such datagram; None for anything else (ENet's own datagrams).
UnconnectedKind ParseUnconnectedDatagram(const unsigned char* data, size_t length, RakNetTime& time);
} // namespace RakNet
