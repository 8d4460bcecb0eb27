#pragma once

namespace RakNet
{
// The kit's start and stop around ENet's own. Starts nest: the kit stops with the last stop. A peer can be
// started only while the kit is started.
bool StartNetworkKit();
void StopNetworkKit();
bool IsNetworkKitStarted();
} // namespace RakNet
