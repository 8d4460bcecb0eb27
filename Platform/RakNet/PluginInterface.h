#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <cstddef>

namespace RakNet
{
class RakPeerInterface;

enum PluginReceiveResult
{
    // The plug-in has consumed the packet; the peer frees it.
    RR_STOP_PROCESSING_AND_DEALLOCATE,
    // The packet goes on to the next plug-in and then to the caller.
    RR_CONTINUE_PROCESSING,
    // The plug-in keeps the packet and frees it later with DeallocatePacket.
    RR_STOP_PROCESSING
};

// A plug-in attached to a peer: told when it is attached and detached, updated at each receive call, and
// shown every packet before the caller, in the order the plug-ins were attached, and the raw datagrams the
// peer's socket receives beside its connections.
class PluginInterface
{
public:
    virtual ~PluginInterface() = default;
    virtual void OnAttach(RakPeerInterface*) {}
    virtual void OnDetach(RakPeerInterface*) {}
    virtual void Update(RakPeerInterface*) {}
    virtual PluginReceiveResult OnReceive(RakPeerInterface*, Packet*) { return RR_CONTINUE_PROCESSING; }
    virtual void OnShutdown(RakPeerInterface*) {}
    // A raw datagram that is none of the peer's own, from the system; true when the plug-in took it.
    virtual bool OnRawDatagram(RakPeerInterface*, const unsigned char*, size_t, SystemAddress)
    {
        return false;
    }
};
} // namespace RakNet
