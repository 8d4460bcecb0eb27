#include "Platform/RakNet/MarkedDatagram.h"

#include <cstring>

namespace RakNet
{
MarkedDatagram EncodeMarkedDatagram(const DatagramMarker& marker, uint8_t kind, uint64_t value)
{
    MarkedDatagram datagram{};
    std::memcpy(datagram.data(), marker, sizeof(marker));
    datagram[8] = kind;
    for (int index = 0; index < 8; ++index)
        datagram[9 + index] = static_cast<unsigned char>(value >> (56 - 8 * index));
    return datagram;
}

bool ParseMarkedDatagram(const unsigned char* data, size_t length, const DatagramMarker& marker,
                         uint8_t firstKind, uint8_t lastKind, uint8_t& kind, uint64_t& value)
{
    if (data == nullptr || length != MarkedDatagram().size() ||
        std::memcmp(data, marker, sizeof(marker)) != 0 || data[8] < firstKind || data[8] > lastKind)
        return false;
    kind = data[8];
    value = 0;
    for (int index = 0; index < 8; ++index)
        value = (value << 8) | data[9 + index];
    return true;
}
} // namespace RakNet
