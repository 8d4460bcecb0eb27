#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <vector>

RunLoop& RunLoop::Main()
{
    // Never destroyed: timers cancelled during the process's exit still find it.
    static RunLoop* const loop = new RunLoop();
    return *loop;
}

void RunLoop::Post(Callback block)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Blocks.push_back(std::move(block));
    }
    m_Wake.notify_all();
}

RunLoop::TimerId RunLoop::AddTimer(Clock::time_point fireTime, Callback callback)
{
    TimerId id;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        id = m_NextTimerId++;
        m_Timers.emplace(std::make_pair(fireTime, id), std::move(callback));
    }
    m_Wake.notify_all();
    return id;
}

void RunLoop::CancelTimer(TimerId timer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it)
        if (it->first.second == timer)
        {
            m_Timers.erase(it);
            return;
        }
}

void RunLoop::SetEventSource(RunLoopEventSource* source)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EventSource = source;
}

bool RunLoop::RunOnce(Clock::time_point deadline)
{
    std::vector<Callback> due;
    std::deque<Callback> blocks;
    RunLoopEventSource* source;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        source = m_EventSource;
        Clock::time_point wakeAt = deadline;
        if (!m_Timers.empty())
            wakeAt = std::min(wakeAt, m_Timers.begin()->first.first);
        if (source != nullptr)
            wakeAt = std::min(wakeAt, Clock::now() + source->MaxWait());
        m_Wake.wait_until(lock, wakeAt,
                          [&] { return !m_Blocks.empty() || m_Stopped || Clock::now() >= wakeAt; });

        const Clock::time_point now = Clock::now();
        while (!m_Timers.empty() && m_Timers.begin()->first.first <= now)
        {
            due.push_back(std::move(m_Timers.begin()->second));
            m_Timers.erase(m_Timers.begin());
        }
        blocks.swap(m_Blocks);
    }

    if (source != nullptr)
        source->Poll();
    for (Callback& callback : due)
        callback();
    for (Callback& block : blocks)
        block();
    return !due.empty() || !blocks.empty();
}

void RunLoop::Run()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopped = false;
    }
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stopped)
                return;
        }
        RunOnce(Clock::now() + std::chrono::hours(1));
    }
}

void RunLoop::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopped = true;
    }
    m_Wake.notify_all();
}

void RunLoop::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Blocks.clear();
    m_Timers.clear();
    m_EventSource = nullptr;
    m_Stopped = false;
}

void DispatchAsyncMain(RunLoop::Callback block)
{
    RunLoop::Main().Post(std::move(block));
}

RunLoop::TimerId PerformAfterDelay(RunLoop::Callback callback, double delaySeconds)
{
    const auto delay = std::chrono::duration_cast<RunLoop::Clock::duration>(
        std::chrono::duration<double>(std::max(delaySeconds, 0.0)));
    return RunLoop::Main().AddTimer(RunLoop::Clock::now() + delay, std::move(callback));
}
