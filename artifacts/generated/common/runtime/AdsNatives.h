#pragma once
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstdint>

// The natives of OxlenEngine.Advertisements.OxlenAdsInternal: the strings go to the engine's ad service as
// UTF-8, which shows nothing on this platform.
namespace ads_natives
{
void RegisterNative();
void Init(BindingString gameId, bool testModeEnabled, bool debugModeEnabled, BindingString gameObjectName);
bool Show(BindingString zoneId, BindingString rewardItemKey, BindingString options);
bool CanShowAds(BindingString zoneId);
void SetLogLevel(int32_t logLevel);
void SetCampaignDataURL(BindingString url);
} // namespace ads_natives
