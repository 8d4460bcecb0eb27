#include "artifacts/generated/common/runtime/AdsNatives.h"

#include "Runtime/platform_ios/AdServiceBindings.h"

namespace ads_natives
{
void RegisterNative()
{
    AdService::RegisterNative();
}

void Init(BindingString gameId, bool testModeEnabled, bool debugModeEnabled, BindingString gameObjectName)
{
    AdService::Init(BindingString::ToUtf8(gameId).c_str(), testModeEnabled, debugModeEnabled,
                    BindingString::ToUtf8(gameObjectName).c_str());
}

bool Show(BindingString zoneId, BindingString rewardItemKey, BindingString options)
{
    return AdService::Show(BindingString::ToUtf8(zoneId).c_str(),
                           BindingString::ToUtf8(rewardItemKey).c_str(),
                           BindingString::ToUtf8(options).c_str());
}

bool CanShowAds(BindingString zoneId)
{
    return AdService::CanShowAds(BindingString::ToUtf8(zoneId).c_str());
}

void SetLogLevel(int32_t logLevel)
{
    AdService::SetLogLevel(logLevel);
}

void SetCampaignDataURL(BindingString url)
{
    AdService::SetCampaignDataURL(BindingString::ToUtf8(url).c_str());
}
} // namespace ads_natives
