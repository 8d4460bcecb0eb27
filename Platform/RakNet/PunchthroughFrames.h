#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MarkedDatagram.h"
#include "Platform/RakNet/RakNetTypes.h"

#include <cstddef>
#include <cstdint>

namespace RakNet
{
// The punch-through exchange with a facilitator (tools/netservers/oxlen_master_server). Over the connection:
// a client asks for a target by GUID (ID_NAT_PUNCHTHROUGH_REQUEST, Ask); the facilitator tells the target who
// is coming and from where (ID_NAT_PUNCHTHROUGH_NOTICE, Incoming), the target answers that it is punching
// (Request, Ready), and the facilitator then tells the asking client where the target is (Notice, Go).
// Unknown targets get ID_NAT_TARGET_NOT_CONNECTED, a target that leaves meanwhile
// ID_NAT_TARGET_CONNECTION_LOST, each with the target's GUID.
enum class PunchthroughStep : uint8_t
{
    Ask = 1,
    Ready = 2,
    Incoming = 3,
    Go = 4
};

struct PunchthroughMessage
{
    PunchthroughStep step = PunchthroughStep::Ask;
    // Ask: the target; Ready: the asking client; Incoming: the asking client; Go: the target.
    RakNetGUID guid;
    // Incoming and Go: where the facilitator sees that system.
    SystemAddress address;
};

void WritePunchthroughMessage(BitStream& stream, const PunchthroughMessage& message);
// Reads a whole message, its identifier first; false for any other bytes.
bool ReadPunchthroughMessage(const unsigned char* data, size_t length, PunchthroughMessage& message);

// Between the two peers, raw datagrams on their sockets: a punch, sent again and again until the other side
// is heard, and its acknowledgement; each an eight-byte marker, the kind and the sender's GUID.
enum class PunchKind : uint8_t
{
    Punch = 1,
    Acknowledgement = 2
};

using PunchDatagram = MarkedDatagram;

PunchDatagram EncodePunch(PunchKind kind, RakNetGUID sender);
bool ParsePunch(const unsigned char* data, size_t length, PunchKind& kind, RakNetGUID& sender);
} // namespace RakNet
