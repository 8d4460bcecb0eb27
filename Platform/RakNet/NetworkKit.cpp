#include "Platform/RakNet/NetworkKit.h"

#include <enet/enet.h>

namespace RakNet
{
namespace
{
int g_StartCount = 0;
}

bool StartNetworkKit()
{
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
} // namespace RakNet
