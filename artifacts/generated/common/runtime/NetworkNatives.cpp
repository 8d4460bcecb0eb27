/*
 * Serves script queries about network players and addresses by looking up the network manager
 * afresh on each call that needs it.
 */
#include "artifacts/generated/common/runtime/NetworkNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/networking/LocalAddress.h"
#include "Runtime/networking/NetworkManager.h"

#include <string>

namespace network_natives
{
int32_t GetPlayer()
{
    const NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

ScriptingString* GetIPAddress(int32_t index)
{
    const NetworkManager* manager = FindNetworkManager();
    const std::string address = manager != nullptr ? manager->GetIPAddress(index) : std::string();
    return ScriptingStringNew(address.c_str());
}

ScriptingString* GetLocalIP()
{
    // The leading :: selects the engine's function; without it the name would resolve to this
    // native itself.
    return ScriptingStringNew(::GetLocalIP().c_str());
}
} // namespace network_natives
