/*
 * Runs the peer's side of a NAT type detection. DetectNATType sends the request and remembers the
 * tester in m_Tester, the one mark of a running detection: OnReceive acts on packets, and
 * OnRawDatagram answers probes, only while it is set. The result packet or a detach clears it.
 */
#include "Platform/RakNet/NatTypeDetectionClient.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/NatTypeDetectionFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"

namespace RakNet
{
bool NatTypeDetectionClient::DetectNATType(SystemAddress tester)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(static_cast<uint8_t>(ID_NAT_TYPE_DETECTION_REQUEST));
    request.Write(m_Peer->GetInternalID());
    if (!m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, tester, false))
        return false;
    // Set only once the request is on its way, so a failed send leaves an earlier detection as it
    // was.
    m_Tester = tester;
    return true;
}

PluginReceiveResult NatTypeDetectionClient::OnReceive(RakPeerInterface* peer, Packet* packet)
{
    if (packet->length == 0 || m_Tester == UNASSIGNED_SYSTEM_ADDRESS || !(packet->systemAddress == m_Tester))
        return RR_CONTINUE_PROCESSING;
    if (packet->data[0] == ID_NAT_TYPE_DETECTION_RESULT)
    {
        // The result ends the detection here but still goes on, because the caller reads the type
        // from it.
        m_Tester = UNASSIGNED_SYSTEM_ADDRESS;
        return RR_CONTINUE_PROCESSING;
    }
    if (packet->data[0] != ID_NAT_TYPE_MAPPING_CHECK)
        return RR_CONTINUE_PROCESSING;
    // Skips the identifier byte; the port comes before the nonce. A short message or port 0 sends
    // no check, yet the packet is consumed all the same.
    BitStream request(packet->data + 1, packet->length - 1);
    uint16_t port = 0;
    uint64_t nonce = 0;
    // Only to the tester's own address: nobody else can aim it elsewhere.
    if (request.Read(port) && request.Read(nonce) && port != 0)
    {
        const DetectionDatagram check = EncodeDetection(DetectionKind::MappingCheck, nonce);
        peer->SendRawDatagram(check.data(), check.size(), SystemAddress{m_Tester.binaryAddress, port});
    }
    return RR_STOP_PROCESSING_AND_DEALLOCATE;
}

bool NatTypeDetectionClient::OnRawDatagram(RakPeerInterface* peer, const unsigned char* data, size_t length,
                                           SystemAddress sender)
{
    DetectionKind kind = DetectionKind::Probe;
    uint64_t nonce = 0;
    if (!ParseDetection(data, length, kind, nonce))
        return false;
    // A probe is answered once, to where it came from, and only while a detection runs.
    if (kind == DetectionKind::Probe && !(m_Tester == UNASSIGNED_SYSTEM_ADDRESS))
    {
        const DetectionDatagram answer = EncodeDetection(DetectionKind::ProbeAnswer, nonce);
        peer->SendRawDatagram(answer.data(), answer.size(), sender);
    }
    // A detection datagram counts as taken even when it got no answer, so it is not handed on.
    return true;
}
} // namespace RakNet
