#pragma once
#include "Platform/RakNet/PluginInterface.h"
#include "Platform/RakNet/RakNetTypes.h"

#include <vector>

namespace RakNet
{
// Opens a way through address translation to another peer with a facilitator's help (PunchthroughFrames.h):
// both peers learn from the facilitator where the other is seen from outside and send punches to each other
// from their own sockets, which opens their translators for the other's datagrams. The results reach the
// caller as packets: ID_NAT_PUNCHTHROUGH_SUCCEEDED (byte 1: this peer initiated) from the other peer's
// outside address, to connect to; ID_NAT_PUNCHTHROUGH_FAILED (then one bit: this peer initiated) with the
// other's GUID when no punch was heard; the facilitator's ID_NAT_TARGET_NOT_CONNECTED and
// ID_NAT_TARGET_CONNECTION_LOST as they come.
class NatPunchthroughClient : public PluginInterface
{
public:
    void OnAttach(RakPeerInterface* peer) override;
    void OnDetach(RakPeerInterface* peer) override;
    void Update(RakPeerInterface* peer) override;
    PluginReceiveResult OnReceive(RakPeerInterface* peer, Packet* packet) override;
    bool OnRawDatagram(RakPeerInterface* peer, const unsigned char* data, size_t length,
                       SystemAddress sender) override;

    // The facilitator whose notices this peer follows, also as the target of others' attempts.
    void SetFacilitator(SystemAddress facilitator) { m_Facilitator = facilitator; }
    // Asks the facilitator (connected) for a way to the target. False when the plug-in is not attached or
    // the request cannot be sent.
    bool OpenNAT(RakNetGUID target, SystemAddress facilitator);

private:
    struct Attempt
    {
        RakNetGUID other;
        SystemAddress address;
        bool initiator = false;
        unsigned punchesSent = 0;
        RakNetTime nextPunch = 0;
        bool succeeded = false;
        // Once it succeeded: until when the other side's late punches are still acknowledged.
        RakNetTime keptUntil = 0;
    };

    void Begin(RakNetGUID other, SystemAddress address, bool initiator);
    void Succeed(Attempt& attempt, SystemAddress heardFrom);
    void Report(unsigned char identifier, const Attempt& attempt, SystemAddress from);

    RakPeerInterface* m_Peer = nullptr;
    SystemAddress m_Facilitator;
    std::vector<Attempt> m_Attempts;
};
} // namespace RakNet
