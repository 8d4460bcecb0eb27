#pragma once
#include "Platform/RakNet/MarkedDatagram.h"

#include <cstddef>
#include <cstdint>

namespace RakNet
{
// The raw datagrams of a NAT type detection between a peer and the tester (tools/netservers/
// oxlen_connection_tester), each an eight-byte marker, the kind and the detection's 64-bit nonce. The tester
// probes the peer's outside address from other addresses and ports; the peer answers each probe it receives
// to where it came from. Asked over the connection (ID_NAT_TYPE_MAPPING_CHECK, a port and the nonce), the
// peer sends a mapping check to the tester's address at that port, so that the tester sees whether another
// destination gets another outside port.
enum class DetectionKind : uint8_t
{
    Probe = 1,
    ProbeAnswer = 2,
    MappingCheck = 3
};

using DetectionDatagram = MarkedDatagram;

DetectionDatagram EncodeDetection(DetectionKind kind, uint64_t nonce);
bool ParseDetection(const unsigned char* data, size_t length, DetectionKind& kind, uint64_t& nonce);
} // namespace RakNet
