#pragma once
#include "Platform/RakNet/PluginInterface.h"
#include "Platform/RakNet/RakNetTypes.h"

namespace RakNet
{
// Asks a connection tester which kind of address translation lies between this peer and it. The request
// (107) carries the address and port this peer is bound to, so that the tester can compare them with where
// the request came from; while the detection runs, the plug-in answers the tester's probes and mapping checks
// (NatTypeDetectionFrames.h). The tester's answer (108 and the type: 0 none, 1 full cone, 2
// address-restricted, 3 port-restricted, 4 symmetric) ends it and reaches the peer's caller.
class NatTypeDetectionClient : public PluginInterface
{
public:
    void OnAttach(RakPeerInterface* peer) override { m_Peer = peer; }
    void OnDetach(RakPeerInterface*) override
    {
        m_Peer = nullptr;
        m_Tester = UNASSIGNED_SYSTEM_ADDRESS;
    }
    PluginReceiveResult OnReceive(RakPeerInterface* peer, Packet* packet) override;
    bool OnRawDatagram(RakPeerInterface* peer, const unsigned char* data, size_t length,
                       SystemAddress sender) override;

    // False when the plug-in is not attached or the tester is not connected.
    bool DetectNATType(SystemAddress tester);

private:
    RakPeerInterface* m_Peer = nullptr;
    // The tester of the detection that runs; unassigned when none runs.
    SystemAddress m_Tester = UNASSIGNED_SYSTEM_ADDRESS;
};
} // namespace RakNet
