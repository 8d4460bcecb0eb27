#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace RakNet
{
// The raw datagrams of the plug-ins' own exchanges (punches, type detection): an eight-byte marker naming
// the exchange, a kind byte and a 64-bit value (big-endian).
using MarkedDatagram = std::array<unsigned char, 17>;
using DatagramMarker = unsigned char[8];

MarkedDatagram EncodeMarkedDatagram(const DatagramMarker& marker, uint8_t kind, uint64_t value);
// True for exactly one datagram of the marker whose kind lies from firstKind to lastKind.
bool ParseMarkedDatagram(const unsigned char* data, size_t length, const DatagramMarker& marker,
                         uint8_t firstKind, uint8_t lastKind, uint8_t& kind, uint64_t& value);
} // namespace RakNet
