#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/Produce.h"

// A time manager in the manager table whose real time is the test's own clock, started in play: the game
// clock moves only when the test advances it. The object model must be running (and know TimeManager) while
// the clock is made.
class TestGameClock
{
public:
    TestGameClock() : m_Time(Produce<TimeManager>())
    {
        s_Seconds = 0.0;
        m_Time->SetRealTimeSource(&Now);
        m_Time->SetMaximumDeltaTime(1000.0f);
        m_Time->ResetTime(true);
        SetManagerInSlot(kTimeManagerSlot, m_Time);
    }
    ~TestGameClock() { SetManagerInSlot(kTimeManagerSlot, nullptr); }
    TestGameClock(const TestGameClock&) = delete;
    TestGameClock& operator=(const TestGameClock&) = delete;

    // The real time moves on by the seconds and the time manager runs one frame.
    void Advance(double seconds)
    {
        s_Seconds += seconds;
        m_Time->Update();
    }
    TimeManager& Time() const { return *m_Time; }

private:
    static double Now() { return s_Seconds; }

    TimeManager* m_Time;
    static inline double s_Seconds = 0.0;
};
