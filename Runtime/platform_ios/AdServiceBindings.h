#pragma once
#include <cstdint>

// The engine's ad service on this platform: no ad network is reached, so every call does nothing and
// nothing can be shown.
namespace AdService
{
void RegisterNative();
void Init(const char* gameId, bool testMode, bool debugMode, const char* gameObjectName);
bool Show(const char* zoneId, const char* rewardItemKey, const char* options);
bool CanShowAds(const char* zoneId);
void SetLogLevel(int32_t level);
void SetCampaignDataURL(const char* url);
} // namespace AdService
