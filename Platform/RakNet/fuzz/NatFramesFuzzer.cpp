// Arbitrary bytes as what a translator, a facilitator, a tester or another peer sends a peer of the kit: a
// route frame, a punch-through message, a punch, a detection datagram, each read within its bytes and encoded
// back to the same bytes when it parses; and the same bytes handed to the punch-through and type detection
// plug-ins of a peer that is not started, as a packet from their facilitator or tester and as a raw datagram.
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Platform/RakNet/NatTypeDetectionClient.h"
#include "Platform/RakNet/NatTypeDetectionFrames.h"
#include "Platform/RakNet/PunchthroughFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RouteFrames.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template <typename Datagram> bool Same(const Datagram& encoded, const std::vector<unsigned char>& bytes)
{
    return encoded.size() == bytes.size() && std::memcmp(encoded.data(), bytes.data(), bytes.size()) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copies of exactly the input's length, so that a read past the end is the sanitizer's to see.
    const std::vector<unsigned char> bytes(data, data + size);

    RakNet::RouteFrame route;
    if (RakNet::ParseRouteFrame(bytes.data(), bytes.size(), route))
        Check(Same(RakNet::EncodeRouteFrame(route), bytes));

    RakNet::PunchthroughMessage message;
    if (RakNet::ReadPunchthroughMessage(bytes.data(), bytes.size(), message))
    {
        RakNet::BitStream again;
        RakNet::WritePunchthroughMessage(again, message);
        Check(again.GetNumberOfBytesUsed() == bytes.size());
    }

    RakNet::PunchKind punch = RakNet::PunchKind::Punch;
    RakNet::RakNetGUID sender;
    if (RakNet::ParsePunch(bytes.data(), bytes.size(), punch, sender))
        Check(Same(RakNet::EncodePunch(punch, sender), bytes));

    RakNet::DetectionKind detection = RakNet::DetectionKind::Probe;
    uint64_t nonce = 0;
    if (RakNet::ParseDetection(bytes.data(), bytes.size(), detection, nonce))
        Check(Same(RakNet::EncodeDetection(detection, nonce), bytes));

    static RakNet::RakPeerInterface peer;
    static RakNet::NatPunchthroughClient punchthrough;
    static RakNet::NatTypeDetectionClient typeDetection;
    static const bool attached = []
    {
        peer.AttachPlugin(&punchthrough);
        peer.AttachPlugin(&typeDetection);
        return true;
    }();
    Check(attached);
    RakNet::SystemAddress facilitator;
    facilitator.SetBinaryAddress("127.0.0.1");
    facilitator.port = 50005;
    punchthrough.SetFacilitator(facilitator);
    RakNet::Packet packet;
    packet.systemAddress = facilitator;
    packet.storage = bytes;
    packet.data = packet.storage.data();
    packet.length = static_cast<uint32_t>(packet.storage.size());
    if (packet.length > 0)
    {
        punchthrough.OnReceive(&peer, &packet);
        typeDetection.OnReceive(&peer, &packet);
    }
    punchthrough.OnRawDatagram(&peer, bytes.data(), bytes.size(), facilitator);
    typeDetection.OnRawDatagram(&peer, bytes.data(), bytes.size(), facilitator);
    punchthrough.Update(&peer);
    return 0;
}
