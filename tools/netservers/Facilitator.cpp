/*
 * Pairs two connected systems by passing on their messages: a client's Ask becomes an Incoming to
 * the target, and the target's Ready becomes a Go to that client. Connection notices maintain the
 * GUID-to-address map in which Ask looks up targets. Between Ask and Ready the pair rests in
 * m_Waiting, and Left settles the pairs of a system that goes away.
 */
#include "tools/netservers/Facilitator.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/PunchthroughFrames.h"

#include <algorithm>

// Reads the first byte unchecked, so the caller must rule out an empty packet. Connection notices
// are used here yet answered with false, which lets the caller act on them too; a punch-through
// request is consumed even when malformed.
bool Facilitator::Handle(const RakNet::Packet& packet)
{
    switch (packet.data[0])
    {
    case RakNet::ID_NEW_INCOMING_CONNECTION:
        m_Connected[packet.guid.g] = packet.systemAddress;
        return false;
    case RakNet::ID_DISCONNECTION_NOTIFICATION:
    case RakNet::ID_CONNECTION_LOST:
        Left(packet.systemAddress);
        return false;
    case RakNet::ID_NAT_PUNCHTHROUGH_REQUEST:
    {
        RakNet::PunchthroughMessage message;
        if (!RakNet::ReadPunchthroughMessage(packet.data, packet.length, message))
            return true;
        if (message.step == RakNet::PunchthroughStep::Ask)
            Ask(packet, message.guid);
        else if (message.step == RakNet::PunchthroughStep::Ready)
            Ready(packet, message.guid);
        return true;
    }
    default:
        return false;
    }
}

void Facilitator::Ask(const RakNet::Packet& packet, RakNet::RakNetGUID target)
{
    const auto found = m_Connected.find(target.g);
    // A client asking for itself gets the same answer as one asking for an unknown GUID.
    if (found == m_Connected.end() || target == packet.guid)
    {
        RakNet::BitStream answer;
        answer.Write(static_cast<uint8_t>(RakNet::ID_NAT_TARGET_NOT_CONNECTED));
        answer.Write(target);
        Send(answer, packet.systemAddress);
        return;
    }
    m_Waiting.push_back({packet.systemAddress, packet.guid, found->second, target});
    RakNet::BitStream incoming;
    RakNet::WritePunchthroughMessage(incoming,
                                     {RakNet::PunchthroughStep::Incoming, packet.guid, packet.systemAddress});
    Send(incoming, found->second);
}

void Facilitator::Ready(const RakNet::Packet& packet, RakNet::RakNetGUID client)
{
    // Both the sender's address and the named client must match a waiting pair, so a Ready nobody
    // asked for sends nothing.
    const auto found =
        std::find_if(m_Waiting.begin(), m_Waiting.end(),
                     [&](const Introduction& waiting)
                     { return waiting.target == packet.systemAddress && waiting.clientGuid == client; });
    if (found == m_Waiting.end())
        return;
    RakNet::BitStream go;
    RakNet::WritePunchthroughMessage(go, {RakNet::PunchthroughStep::Go, found->targetGuid, found->target});
    Send(go, found->client);
    // The iterator is invalid after this, so the Go is built and sent first.
    m_Waiting.erase(found);
}

void Facilitator::Left(RakNet::SystemAddress system)
{
    for (auto entry = m_Connected.begin(); entry != m_Connected.end();)
        entry = entry->second == system ? m_Connected.erase(entry) : std::next(entry);
    // Clients hear of a lost target, while a pair whose client left goes silently. The notices
    // come before the erase, which discards the addresses they need.
    for (const Introduction& waiting : m_Waiting)
        if (waiting.target == system)
        {
            RakNet::BitStream lost;
            lost.Write(static_cast<uint8_t>(RakNet::ID_NAT_TARGET_CONNECTION_LOST));
            lost.Write(waiting.targetGuid);
            Send(lost, waiting.client);
        }
    m_Waiting.erase(std::remove_if(m_Waiting.begin(), m_Waiting.end(),
                                   [&](const Introduction& waiting)
                                   { return waiting.target == system || waiting.client == system; }),
                    m_Waiting.end());
}

void Facilitator::Send(const RakNet::BitStream& stream, RakNet::SystemAddress to)
{
    m_Peer.Send(&stream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, to, false);
}
