/*
 * Drives a target from run loop timers, one per tick: Schedule arms a timer for a point on the
 * refresh grid, Fire runs the target and has the next one armed. Changing the interval, the pause
 * state or the loop ends in Schedule, which works the fire time out afresh from the last tick. An
 * m_Timer of 0 means that no timer is pending.
 */
#include "Platform/QuartzCore/CADisplayLink.h"

#include <algorithm>

namespace
{
const auto kRefreshPeriod = std::chrono::duration_cast<RunLoop::Clock::duration>(
    std::chrono::duration<double>(CADisplayLink::kRefreshPeriodSeconds));
}

CADisplayLink::CADisplayLink(Target target) : m_Target(std::move(target)) {}

CADisplayLink::~CADisplayLink()
{
    Invalidate();
}

void CADisplayLink::SetFrameInterval(int interval)
{
    m_FrameInterval = std::max(interval, 1);
    Schedule();
}

void CADisplayLink::SetPaused(bool paused)
{
    m_Paused = paused;
    Schedule();
}

void CADisplayLink::AddToRunLoop(RunLoop& loop)
{
    m_Loop = &loop;
    m_Origin = Clock::now();
    m_HasTicked = false;
    Schedule();
}

void CADisplayLink::Invalidate()
{
    if (m_Loop != nullptr && m_Timer != 0)
        m_Loop->CancelTimer(m_Timer);
    m_Timer = 0;
    m_Loop = nullptr;
}

double CADisplayLink::Timestamp() const
{
    return std::chrono::duration<double>(m_LastTick.time_since_epoch()).count();
}

void CADisplayLink::Schedule()
{
    if (m_Loop == nullptr)
        return;
    if (m_Timer != 0)
        m_Loop->CancelTimer(m_Timer);
    m_Timer = 0;
    if (m_Paused)
        return;

    // The earliest refresh allowed, then the first refresh of the grid at or after it that is not past.
    const Clock::time_point earliest = m_HasTicked ? m_LastTick + kRefreshPeriod * m_FrameInterval
                                                   : m_Origin + kRefreshPeriod * m_FrameInterval;
    const Clock::time_point notBefore = std::max(earliest, Clock::now());
    // Rounds up to a whole refresh. If a period were 100 clock ticks, 200 would give 299 / 100 = 2
    // and 201 would give 300 / 100 = 3.
    const auto refreshes = (notBefore - m_Origin + kRefreshPeriod - Clock::duration(1)) / kRefreshPeriod;
    const Clock::time_point fireTime = m_Origin + kRefreshPeriod * refreshes;
    m_Timer = m_Loop->AddTimer(fireTime, [this, fireTime] { Fire(fireTime); });
}

void CADisplayLink::Fire(Clock::time_point scheduledTime)
{
    m_Timer = 0;
    m_LastTick = scheduledTime;
    m_HasTicked = true;
    m_Target(*this);
    // A target that called SetFrameInterval has already armed a timer. After Invalidate in the
    // target, Schedule finds no loop and returns.
    if (m_Timer == 0)
        Schedule();
}
