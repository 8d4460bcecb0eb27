/*
 * Counts nested starts, so that the first one initialises ENet and the last stop shuts it down,
 * and holds the gateway address that peers read in Startup.
 */
#include "Platform/RakNet/NetworkKit.h"

#include <enet/enet.h>

namespace RakNet
{
namespace
{
int g_StartCount = 0;
SystemAddress g_ProcessGateway = UNASSIGNED_SYSTEM_ADDRESS;
} // namespace

bool StartNetworkKit()
{
    // A failed initialisation leaves the count at 0, so the next start tries again.
    if (g_StartCount == 0 && enet_initialize() != 0)
        return false;
    ++g_StartCount;
    return true;
}

void StopNetworkKit()
{
    if (g_StartCount == 0)
        return;
    if (--g_StartCount == 0)
        enet_deinitialize();
}

bool IsNetworkKitStarted()
{
    return g_StartCount > 0;
}
void SetProcessGateway(SystemAddress translator)
{
    g_ProcessGateway = translator;
}

SystemAddress GetProcessGateway()
{
    return g_ProcessGateway;
}
} // namespace RakNet
