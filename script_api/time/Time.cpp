#include "script_api/time/Time.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
enum TimeBinding
{
    kGetTime,
    kGetTimeSinceLevelLoad,
    kGetDeltaTime,
    kGetUnscaledTime,
    kGetUnscaledDeltaTime,
    kGetFixedDeltaTime,
    kGetSmoothDeltaTime,
    kGetTimeScale,
    kSetTimeScale,
    kGetFrameCount,
    kGetRealtimeSinceStartup,
};

NamedBindingSlot g_TimeBindings[] = {
    {"OxlenEngine.Time::get_time()", {}},
    {"OxlenEngine.Time::get_timeSinceLevelLoad()", {}},
    {"OxlenEngine.Time::get_deltaTime()", {}},
    {"OxlenEngine.Time::get_unscaledTime()", {}},
    {"OxlenEngine.Time::get_unscaledDeltaTime()", {}},
    {"OxlenEngine.Time::get_fixedDeltaTime()", {}},
    {"OxlenEngine.Time::get_smoothDeltaTime()", {}},
    {"OxlenEngine.Time::get_timeScale()", {}},
    {"OxlenEngine.Time::set_timeScale(System.Single)", {}},
    {"OxlenEngine.Time::get_frameCount()", {}},
    {"OxlenEngine.Time::get_realtimeSinceStartup()", {}},
};

float Seconds(TimeBinding binding)
{
    return g_TimeBindings[binding].Get<float (*)()>()();
}
} // namespace

std::span<NamedBindingSlot> TimeBindingSlots()
{
    return g_TimeBindings;
}

float Time::get_time()
{
    return Seconds(kGetTime);
}

float Time::get_timeSinceLevelLoad()
{
    return Seconds(kGetTimeSinceLevelLoad);
}

float Time::get_deltaTime()
{
    return Seconds(kGetDeltaTime);
}

float Time::get_unscaledTime()
{
    return Seconds(kGetUnscaledTime);
}

float Time::get_unscaledDeltaTime()
{
    return Seconds(kGetUnscaledDeltaTime);
}

float Time::get_fixedDeltaTime()
{
    return Seconds(kGetFixedDeltaTime);
}

float Time::get_smoothDeltaTime()
{
    return Seconds(kGetSmoothDeltaTime);
}

float Time::get_timeScale()
{
    return Seconds(kGetTimeScale);
}

void Time::set_timeScale(float value)
{
    g_TimeBindings[kSetTimeScale].Get<void (*)(float)>()(value);
}

int32_t Time::get_frameCount()
{
    return g_TimeBindings[kGetFrameCount].Get<int32_t (*)()>()();
}

float Time::get_realtimeSinceStartup()
{
    return Seconds(kGetRealtimeSinceStartup);
}

void RegisterTime(script_runtime::ImageBuilder& image)
{
    image.Class<Time, ScriptingObject>("OxlenEngine", "Time", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Time::get_time>("get_time")
        .Method<&Time::get_timeSinceLevelLoad>("get_timeSinceLevelLoad")
        .Method<&Time::get_deltaTime>("get_deltaTime")
        .Method<&Time::get_unscaledTime>("get_unscaledTime")
        .Method<&Time::get_unscaledDeltaTime>("get_unscaledDeltaTime")
        .Method<&Time::get_fixedDeltaTime>("get_fixedDeltaTime")
        .Method<&Time::get_smoothDeltaTime>("get_smoothDeltaTime")
        .Method<&Time::get_timeScale>("get_timeScale")
        .Method<&Time::set_timeScale>("set_timeScale")
        .Method<&Time::get_frameCount>("get_frameCount")
        .Method<&Time::get_realtimeSinceStartup>("get_realtimeSinceStartup");
}
} // namespace OxlenEngine
