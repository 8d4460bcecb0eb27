#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// The natives of the OxlenEngine.Network and OxlenEngine.NetworkPlayer bindings, over the network manager;
// without one the player is -1 and every player's address "".
namespace network_natives
{
// The network manager's own player index (the same for both bindings).
int32_t GetPlayer();
// The address without port of the connected player with the index; -2 on a server through the proxy: the
// proxy's; "" for an unknown player.
ScriptingString* GetIPAddress(int32_t index);
// The local IPv4 address (GetLocalIP).
ScriptingString* GetLocalIP();
} // namespace network_natives
