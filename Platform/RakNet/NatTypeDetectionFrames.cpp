#include "Platform/RakNet/NatTypeDetectionFrames.h"

#include <cstring>

namespace RakNet
{
namespace
{
constexpr unsigned char kDetectionMarker[8] = {'O', 'X', 'L', 'N', 'N', 'A', 'T', 'D'};
} // namespace

DetectionDatagram EncodeDetection(DetectionKind kind, uint64_t nonce)
{
    DetectionDatagram datagram{};
    std::memcpy(datagram.data(), kDetectionMarker, sizeof(kDetectionMarker));
    datagram[8] = static_cast<unsigned char>(kind);
    for (int index = 0; index < 8; ++index)
        datagram[9 + index] = static_cast<unsigned char>(nonce >> (56 - 8 * index));
    return datagram;
}

bool ParseDetection(const unsigned char* data, size_t length, DetectionKind& kind, uint64_t& nonce)
{
    if (data == nullptr || length != DetectionDatagram().size() ||
        std::memcmp(data, kDetectionMarker, sizeof(kDetectionMarker)) != 0)
        return false;
    if (data[8] < static_cast<unsigned char>(DetectionKind::Probe) ||
        data[8] > static_cast<unsigned char>(DetectionKind::MappingCheck))
        return false;
    kind = static_cast<DetectionKind>(data[8]);
    nonce = 0;
    for (int index = 0; index < 8; ++index)
        nonce = (nonce << 8) | data[9 + index];
    return true;
}
} // namespace RakNet
