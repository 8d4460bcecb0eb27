/*
 * Checks the manager slot first, so text code also runs without a time manager.
 */
#include "Runtime/text/TextFrameCount.h"

#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"

int32_t GetTextFrameCount()
{
    return HasManagerInSlot(kTimeManagerSlot) ? GetTimeManager().GetFrameCount() : 0;
}
