#pragma once
#include "Platform/RakNet/RakPeerInterface.h"

#include <map>
#include <vector>

// The punch-through facilitator beside the master server: it knows the GUID and outside address of every
// connected system, and introduces a client to the target it asks for (Platform/RakNet/PunchthroughFrames.h).
class Facilitator
{
public:
    explicit Facilitator(RakNet::RakPeerInterface& peer) : m_Peer(peer) {}

    // Takes the connection notices and the punch-through requests; false for every other packet.
    bool Handle(const RakNet::Packet& packet);

private:
    struct Introduction
    {
        RakNet::SystemAddress client;
        RakNet::RakNetGUID clientGuid;
        RakNet::SystemAddress target;
        RakNet::RakNetGUID targetGuid;
    };

    void Ask(const RakNet::Packet& packet, RakNet::RakNetGUID target);
    void Ready(const RakNet::Packet& packet, RakNet::RakNetGUID client);
    void Left(RakNet::SystemAddress system);
    void Send(const RakNet::BitStream& stream, RakNet::SystemAddress to);

    RakNet::RakPeerInterface& m_Peer;
    std::map<uint64_t, RakNet::SystemAddress> m_Connected;
    // Introductions whose target has not answered yet.
    std::vector<Introduction> m_Waiting;
};
