#pragma once
#include "Runtime/Mono/ScriptingBindings.h"
#include "artifacts/generated/common/runtime/TimeNatives.h"
#include "script_api/bindings/BindingSlotTable.h"

// The real-time clock under the test's hand: while one lives, OxlenEngine.Time::get_realtimeSinceStartup
// answers the test's time, which stands still (at 100 s) until the test moves it.
class ScopedTestClock
{
public:
    ScopedTestClock()
    {
        s_Now = 100.0f;
        UseClock(reinterpret_cast<const void*>(&Clock));
    }
    ~ScopedTestClock() { UseClock(reinterpret_cast<const void*>(&time_natives::GetRealtimeSinceStartup)); }
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

    static void Advance(float seconds) { s_Now += seconds; }

private:
    static float Clock() { return s_Now; }
    static void UseClock(const void* native)
    {
        RegisterBinding("OxlenEngine.Time::get_realtimeSinceStartup", native);
        for (OxlenEngine::NamedBindingSlot& slot : OxlenEngine::TimeBindingSlots())
            slot.slot.function = nullptr;
    }
    static inline float s_Now = 0.0f;
};
