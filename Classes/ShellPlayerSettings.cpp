/*
 * Forwards four reads to the player's settings object, looking it up again on each call so that
 * nothing is cached here; while FindPlayerSettings returns null, the two flags read false and the
 * two integers read 0.
 */
#include "Classes/ShellPlayerSettings.h"

#include "Runtime/player/settings/PlayerSettings.h"

bool GetDisableDepthAndStencilBuffers()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->GetDisableDepthAndStencilBuffers();
}

bool GetUseOSAutorotation()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->GetUseOSAutorotation();
}

int32_t GetTargetResolutionSetting()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->GetTargetResolution() : 0;
}

int32_t GetIosAppInBackgroundBehavior()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->GetIOSAppInBackgroundBehavior() : 0;
}
