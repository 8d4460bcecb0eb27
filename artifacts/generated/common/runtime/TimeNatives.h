#pragma once
#include <cstdint>

// The natives of OxlenEngine.Time over the time manager; doubles are rounded to float.
namespace time_natives
{
float GetTime();
// The frame time plus the scene-load offset, summed in double.
float GetTimeSinceLevelLoad();
float GetDeltaTime();
float GetUnscaledTime();
float GetUnscaledDeltaTime();
float GetFixedDeltaTime();
float GetSmoothDeltaTime();
float GetTimeScale();
void SetTimeScale(float scale);
int32_t GetFrameCount();
float GetRealtimeSinceStartup();
} // namespace time_natives
