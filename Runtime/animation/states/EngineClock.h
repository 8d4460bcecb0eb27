#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"

// The engine's clock for the legacy animation; 0 where there is none (a tool that writes scenes without the
// player's managers), so that a clip playing as its object wakes there starts at time 0.
inline double AnimationEngineTime()
{
    const Object* manager = FindManagerInTable(kTimeManagerSlot);
    return manager != nullptr ? static_cast<const TimeManager*>(manager)->GetCurTime() : 0.0;
}
