#pragma once
#include "Platform/RakNet/RakNetTypes.h"

namespace RakNet
{
// The kit's start and stop around ENet's own. Starts nest: the kit stops with the last stop. A peer can be
// started only while the kit is started.
bool StartNetworkKit();
void StopNetworkKit();
bool IsNetworkKitStarted();

// Every peer started from now on reaches other systems through the loopback address translator at that
// address (RakPeerInterface::SetGateway), as every program of a machine behind a router does; unassigned:
// directly.
void SetProcessGateway(SystemAddress translator);
SystemAddress GetProcessGateway();
} // namespace RakNet
