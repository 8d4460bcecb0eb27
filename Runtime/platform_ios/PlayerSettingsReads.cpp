#include "Runtime/platform_ios/PlayerSettingsReads.h"

#include "Runtime/platform_ios/entry/PlayerLoopService.h"

namespace
{
PlayerSettingsFacts Settings()
{
    PlayerLoopService* player = ServiceSlot<PlayerLoopService>::Get();
    return player != nullptr ? player->GetPlayerSettings() : PlayerSettingsFacts();
}
} // namespace

bool GetDisableDepthAndStencilBuffers()
{
    return Settings().disableDepthAndStencilBuffers;
}

bool GetUseOSAutorotation()
{
    return Settings().useOSAutorotation;
}

int32_t GetTargetResolutionSetting()
{
    return Settings().targetResolution;
}

float GetAccelerometerFrequency()
{
    return Settings().accelerometerFrequency;
}

int32_t GetIosAppInBackgroundBehavior()
{
    return Settings().iosAppInBackgroundBehavior;
}
