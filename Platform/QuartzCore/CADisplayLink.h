#pragma once
#include "Platform/Foundation/RunLoop.h"

#include <functional>

// A frame timer on a run loop, ticking with the screen's refresh (60 Hz). Refreshes fall on a fixed grid
// from the moment the link is added to its loop; with a frame interval of n the link fires on every n-th
// refresh. A paused link does not fire; unpaused, it fires at the first refresh that is at least n
// refreshes after its last tick and not in the past, so a tick that took longer than the interval delays
// the next one instead of queueing several. There is no display to synchronise with: refreshes are the
// timer's own.
class CADisplayLink
{
public:
    using Target = std::function<void(CADisplayLink&)>;
    static constexpr double kRefreshPeriodSeconds = 1.0 / 60.0;

    // displayLinkWithTarget:selector:
    explicit CADisplayLink(Target target);
    ~CADisplayLink();

    CADisplayLink(const CADisplayLink&) = delete;
    CADisplayLink& operator=(const CADisplayLink&) = delete;

    // Intervals below 1 are kept as 1.
    void SetFrameInterval(int interval);
    int FrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    void AddToRunLoop(RunLoop& loop);
    // Removes the link from its run loop for good.
    void Invalidate();

    // The scheduled time of the last tick, in seconds of the steady clock.
    double Timestamp() const;

private:
    using Clock = RunLoop::Clock;

    void Schedule();
    void Fire(Clock::time_point scheduledTime);

    Target m_Target;
    RunLoop* m_Loop = nullptr;
    RunLoop::TimerId m_Timer = 0;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    Clock::time_point m_Origin;
    Clock::time_point m_LastTick;
    bool m_HasTicked = false;
};
