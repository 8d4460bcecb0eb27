/*
 * Forwards script time queries, and the one setter for the time scale, to the time manager,
 * keeping no state of its own.
 */
#include "artifacts/generated/common/runtime/TimeNatives.h"

#include "Runtime/player/time/TimeManager.h"

namespace time_natives
{
// A float gets coarser as time grows: from 131072 seconds, about 36 hours, neighbouring values lie
// 1/64 second apart, so short intervals are better taken from the delta times.
float GetTime()
{
    return static_cast<float>(GetTimeManager().GetCurTime());
}

float GetTimeSinceLevelLoad()
{
    return static_cast<float>(GetTimeManager().GetTimeSinceLevelLoad());
}

float GetDeltaTime()
{
    return GetTimeManager().GetDeltaTime();
}

float GetUnscaledTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledTime());
}

float GetUnscaledDeltaTime()
{
    return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime());
}

float GetFixedDeltaTime()
{
    return GetTimeManager().GetFixedDeltaTime();
}

float GetSmoothDeltaTime()
{
    return GetTimeManager().GetSmoothDeltaTime();
}

float GetTimeScale()
{
    return GetTimeManager().GetTimeScale();
}

void SetTimeScale(float scale)
{
    GetTimeManager().SetTimeScale(scale);
}

int32_t GetFrameCount()
{
    return GetTimeManager().GetFrameCount();
}

float GetRealtimeSinceStartup()
{
    return static_cast<float>(GetTimeManager().GetRealtimeSinceStartup());
}
} // namespace time_natives
