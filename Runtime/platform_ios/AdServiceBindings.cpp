/*
 * No definition reads its arguments, so null strings are accepted throughout, and both functions
 * with a result return false.
 */
#include "Runtime/platform_ios/AdServiceBindings.h"

namespace AdService
{
void RegisterNative() {}

void Init(const char*, bool, bool, const char*) {}

bool Show(const char*, const char*, const char*)
{
    return false;
}

bool CanShowAds(const char*)
{
    return false;
}

void SetLogLevel(int32_t) {}

void SetCampaignDataURL(const char*) {}
} // namespace AdService
