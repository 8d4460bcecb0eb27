/*
 * Starts and stops the networking kit, with one flag that turns repeated starts and unmatched
 * stops into no-ops.
 */
#include "Runtime/networking/startup/NetworkingStartup.h"

#include "Platform/RakNet/NetworkKit.h"
#include "Runtime/foundation/logging/Logging.h"

namespace
{
bool s_KitStarted = false;
}

void StartNetworking()
{
    if (s_KitStarted)
        return;
    // A failed start leaves the flag false, so a later call tries again.
    s_KitStarted = RakNet::StartNetworkKit();
    if (!s_KitStarted)
        ErrorString("The networking kit could not be started; no network peer can run.");
}

void StopNetworking()
{
    if (!s_KitStarted)
        return;
    RakNet::StopNetworkKit();
    s_KitStarted = false;
}
