/*
 * Asks the installed player loop service afresh on each call and caches nothing; without one the
 * answer is 0.
 */
#include "Runtime/platform_ios/PlayerSettingsReads.h"

#include "Runtime/platform_ios/entry/PlayerLoopService.h"

float GetAccelerometerFrequency()
{
    PlayerLoopService* player = ServiceSlot<PlayerLoopService>::Get();
    return player != nullptr ? player->GetPlayerSettings().accelerometerFrequency : 0.0f;
}
