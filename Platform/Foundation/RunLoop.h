#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

// Something the run loop asks for events once a turn (the window system's event queue), on the loop's
// thread; the loop waits at most MaxWait between two polls.
class RunLoopEventSource
{
public:
    virtual ~RunLoopEventSource() = default;
    virtual void Poll() = 0;
    virtual std::chrono::nanoseconds MaxWait() const = 0;
};

// A run loop: one thread turns it; each turn it sleeps until a block is posted, a timer is due, the event
// source must be polled or the caller's deadline passes, then polls the event source, fires the timers
// that were due when the turn began and runs the blocks posted before it began, in order. Work added
// during a turn waits for a later turn. Blocks may be posted from any thread; timers are added and
// cancelled from any thread too.
class RunLoop
{
public:
    using Clock = std::chrono::steady_clock;
    using Callback = std::function<void()>;
    using TimerId = uint64_t;

    // The main thread's loop (the main queue and the performs run on it).
    static RunLoop& Main();

    void Post(Callback block);
    TimerId AddTimer(Clock::time_point fireTime, Callback callback);
    void CancelTimer(TimerId timer);
    void SetEventSource(RunLoopEventSource* source);

    // One turn; false when the deadline passed with nothing to do.
    bool RunOnce(Clock::time_point deadline);
    // Turns until Stop is called (from a callback of this loop or from another thread).
    void Run();
    void Stop();

    // Drops every posted block and timer (tests and process end).
    void Reset();

private:
    struct Timer
    {
        Clock::time_point fireTime;
        TimerId id;
        Callback callback;
    };

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Callback> m_Blocks;
    // Timers by (fire time, id): the earliest first, ties in the order they were added.
    std::map<std::pair<Clock::time_point, TimerId>, Callback> m_Timers;
    TimerId m_NextTimerId = 1;
    RunLoopEventSource* m_EventSource = nullptr;
    bool m_Stopped = false;
};

// The main dispatch queue: the block runs on a later turn of the main run loop. Any thread.
void DispatchAsyncMain(RunLoop::Callback block);
// Runs the callback on the main run loop after the delay; a delay of 0 or less runs it on a later turn.
RunLoop::TimerId PerformAfterDelay(RunLoop::Callback callback, double delaySeconds);
