/*
 * Builds and reads the detection's raw datagrams by passing their marker, kind byte and nonce to
 * the shared marked-datagram code.
 */
#include "Platform/RakNet/NatTypeDetectionFrames.h"

namespace RakNet
{
namespace
{
constexpr DatagramMarker kDetectionMarker = {'O', 'X', 'L', 'N', 'N', 'A', 'T', 'D'};
} // namespace

DetectionDatagram EncodeDetection(DetectionKind kind, uint64_t nonce)
{
    return EncodeMarkedDatagram(kDetectionMarker, static_cast<uint8_t>(kind), nonce);
}

bool ParseDetection(const unsigned char* data, size_t length, DetectionKind& kind, uint64_t& nonce)
{
    uint8_t kindByte = 0;
    if (!ParseMarkedDatagram(data, length, kDetectionMarker, static_cast<uint8_t>(DetectionKind::Probe),
                             static_cast<uint8_t>(DetectionKind::MappingCheck), kindByte, nonce))
        return false;
    // Reached only after a successful parse, so on failure kind keeps the value the caller gave
    // it.
    kind = static_cast<DetectionKind>(kindByte);
    return true;
}
} // namespace RakNet
