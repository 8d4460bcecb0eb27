#include "Platform/RakNet/NatPunchthroughClient.h"

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/PunchthroughFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"

#include <algorithm>

namespace RakNet
{
namespace
{
// Punches are sent this many times, this far apart; an attempt that has heard nothing one interval after
// the last one has failed.
constexpr unsigned kPunchCount = 10;
constexpr RakNetTime kPunchInterval = 50;
// How long a side that got through keeps acknowledging the other side's punches.
constexpr RakNetTime kAcknowledgingTime = 2000;
} // namespace

void NatPunchthroughClient::OnAttach(RakPeerInterface* peer)
{
    m_Peer = peer;
}

void NatPunchthroughClient::OnDetach(RakPeerInterface*)
{
    m_Peer = nullptr;
    m_Attempts.clear();
}

bool NatPunchthroughClient::OpenNAT(RakNetGUID target, SystemAddress facilitator)
{
    if (m_Peer == nullptr)
        return false;
    m_Facilitator = facilitator;
    BitStream request;
    WritePunchthroughMessage(request, {PunchthroughStep::Ask, target, UNASSIGNED_SYSTEM_ADDRESS});
    return m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitator, false);
}

void NatPunchthroughClient::Update(RakPeerInterface* peer)
{
    const RakNetTime now = GetTime();
    for (auto attempt = m_Attempts.begin(); attempt != m_Attempts.end();)
    {
        if (attempt->succeeded)
        {
            attempt = now > attempt->keptUntil ? m_Attempts.erase(attempt) : attempt + 1;
            continue;
        }
        if (now < attempt->nextPunch)
        {
            ++attempt;
            continue;
        }
        if (attempt->punchesSent == kPunchCount)
        {
            Report(ID_NAT_PUNCHTHROUGH_FAILED, *attempt, attempt->address);
            attempt = m_Attempts.erase(attempt);
            continue;
        }
        const PunchDatagram punch = EncodePunch(PunchKind::Punch, peer->GetMyGUID());
        peer->SendRawDatagram(punch.data(), punch.size(), attempt->address);
        ++attempt->punchesSent;
        attempt->nextPunch = now + kPunchInterval;
        ++attempt;
    }
}

PluginReceiveResult NatPunchthroughClient::OnReceive(RakPeerInterface*, Packet* packet)
{
    if (packet->length == 0 || packet->data[0] != ID_NAT_PUNCHTHROUGH_NOTICE)
        return RR_CONTINUE_PROCESSING;
    PunchthroughMessage message;
    // Only the facilitator this peer follows may send it punching: anyone else could aim its punches.
    if (m_Peer == nullptr || !(packet->systemAddress == m_Facilitator) ||
        !ReadPunchthroughMessage(packet->data, packet->length, message))
        return RR_STOP_PROCESSING_AND_DEALLOCATE;
    if (message.step == PunchthroughStep::Incoming)
    {
        BitStream ready;
        WritePunchthroughMessage(ready, {PunchthroughStep::Ready, message.guid, UNASSIGNED_SYSTEM_ADDRESS});
        m_Peer->Send(&ready, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_Facilitator, false);
        Begin(message.guid, message.address, false);
    }
    else if (message.step == PunchthroughStep::Go)
        Begin(message.guid, message.address, true);
    return RR_STOP_PROCESSING_AND_DEALLOCATE;
}

bool NatPunchthroughClient::OnRawDatagram(RakPeerInterface* peer, const unsigned char* data, size_t length,
                                          SystemAddress sender)
{
    PunchKind kind = PunchKind::Punch;
    RakNetGUID other;
    if (!ParsePunch(data, length, kind, other))
        return false;
    const auto attempt = std::find_if(m_Attempts.begin(), m_Attempts.end(),
                                      [&](const Attempt& held) { return held.other == other; });
    if (attempt == m_Attempts.end())
        return true;
    if (kind == PunchKind::Punch)
    {
        const PunchDatagram acknowledgement = EncodePunch(PunchKind::Acknowledgement, peer->GetMyGUID());
        peer->SendRawDatagram(acknowledgement.data(), acknowledgement.size(), sender);
    }
    if (!attempt->succeeded)
        Succeed(*attempt, sender);
    return true;
}

void NatPunchthroughClient::Begin(RakNetGUID other, SystemAddress address, bool initiator)
{
    m_Attempts.erase(std::remove_if(m_Attempts.begin(), m_Attempts.end(),
                                    [&](const Attempt& held) { return held.other == other; }),
                     m_Attempts.end());
    Attempt attempt;
    attempt.other = other;
    attempt.address = address;
    attempt.initiator = initiator;
    m_Attempts.push_back(attempt);
}

void NatPunchthroughClient::Succeed(Attempt& attempt, SystemAddress heardFrom)
{
    attempt.succeeded = true;
    attempt.keptUntil = GetTime() + kAcknowledgingTime;
    Report(ID_NAT_PUNCHTHROUGH_SUCCEEDED, attempt, heardFrom);
}

void NatPunchthroughClient::Report(unsigned char identifier, const Attempt& attempt, SystemAddress from)
{
    BitStream result;
    result.Write(static_cast<uint8_t>(identifier));
    if (identifier == ID_NAT_PUNCHTHROUGH_SUCCEEDED)
        result.Write(static_cast<uint8_t>(attempt.initiator ? 1 : 0));
    else
        result.Write(attempt.initiator);
    m_Peer->PushBackPacket(result.GetData(), result.GetNumberOfBytesUsed(), from, attempt.other);
}
} // namespace RakNet
