/*
 * Fills the preference text store's service slot at engine start and empties it again with null at
 * stop.
 */
#include "Runtime/platform_ios/startup/PlatformIOSStartup.h"

#include "Runtime/foundation/preferences/PreferenceTextStore.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/PlayerPreferences.h"

void StartPlatformIOS()
{
    InstallPlayerPreferencesStore();
}

void StopPlatformIOS()
{
    ServiceSlot<const PreferenceTextStore>::Install(nullptr);
}
