#pragma once
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

// Scheduling priority of a thread. Values other than these act as the lowest.
enum ThreadPriority : int32_t
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

using ThreadId = pthread_t;

// Runs one routine on its own platform thread. Every engine thread is a Thread: its entry attaches the
// thread's temporary allocator, names the thread, runs the routine, clears the running flag and detaches.
// A running thread must be joined before the object is destroyed.
class Thread
{
public:
    using Routine = void* (*)(void* userData);

    Thread() = default;
    ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 takes the platform default. The affinity mask is kept but not applied on Linux.
    void Run(Routine routine, void* userData, size_t stackSize = 0, int32_t affinityMask = -1);
    // Joins the platform thread (asking the routine to quit first when requestQuit is set and it runs).
    void Join(bool requestQuit = true);
    void RequestQuit();
    bool IsQuitRequested() const { return m_QuitRequested.load(); }
    bool IsRunning() const { return m_Running.load(); }

    // Stores the priority and applies it at once when the thread runs.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }

    // The name is not copied: it must outlive the thread. The kernel keeps at most 15 characters of it;
    // GetName answers the full text.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    // Sleeps the whole seconds of the value plus its fraction in whole microseconds.
    static void Sleep(double seconds);
    static ThreadId CurrentThreadId();
    static void SetMainThread();
    static bool CurrentThreadIsMainThread();

    // The longest thread name the kernel accepts, without the terminating zero.
    static constexpr size_t kKernelNameLength = 15;

private:
    static void* ThreadEntry(void* thread);
    void ApplyPriority();

    std::atomic<bool> m_QuitRequested{false};
    pthread_t m_Handle{};
    bool m_HasHandle = false;
    int32_t m_NormalSchedulingPriority = 0;
    int32_t m_AffinityMask = -1;
    void* m_UserData = nullptr;
    Routine m_Routine = nullptr;
    std::atomic<bool> m_Running{false};
    ThreadPriority m_Priority = kNormalPriority;
    const char* m_Name = nullptr;
};
