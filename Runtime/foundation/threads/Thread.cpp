/*
 * Starts, joins and schedules POSIX threads, and remembers which Thread runs here and which thread
 * is the main one. Run fills in the fields and raises the running flag before the platform thread
 * exists; ThreadEntry then calls the routine and clears the flag. Quitting is cooperative:
 * RequestQuit only sets a flag that the routine has to test, so Join waits as long as the routine
 * takes. A priority chosen before Run is stored and applied once the thread has been created.
 */
#include "Runtime/foundation/threads/Thread.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sched.h>

namespace
{
std::atomic<pthread_t> g_MainThread{};
std::atomic<bool> g_HasMainThread{false};

// The Thread whose entry runs on this thread, to recognise a thread joining itself.
thread_local Thread* t_CurrentThread = nullptr;

// The kernel refuses a longer name instead of cutting it, so it is cut here; the spare zeroed byte
// keeps the copy terminated at full length.
void SetKernelThreadName(const char* name)
{
    char shortened[Thread::kKernelNameLength + 1] = {};
    std::strncpy(shortened, name, Thread::kKernelNameLength);
    pthread_setname_np(pthread_self(), shortened);
}
} // namespace

void* Thread::ThreadEntry(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    t_CurrentThread = thread;
    GetMemoryManager().AttachThread(0);
    if (thread->m_Name != nullptr)
        SetKernelThreadName(thread->m_Name);

    // Join asks for no result, so a value returned here is dropped there.
    void* result = thread->m_Routine(thread->m_UserData);

    // The owner may release the Thread as soon as it sees the flag clear: nothing below touches it.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    t_CurrentThread = nullptr;
    GetMemoryManager().DetachThread();
    return result;
}

void Thread::Run(Routine routine, void* userData, size_t stackSize, int32_t affinityMask)
{
    m_QuitRequested.store(false, std::memory_order_seq_cst);
    m_Routine = routine;
    m_UserData = userData;
    m_AffinityMask = affinityMask;
    // Raised before the thread exists: set afterwards, it could overwrite the clear made by a
    // routine that had already returned and mark a finished thread as running.
    m_Running.store(true, std::memory_order_seq_cst);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    m_HasHandle = pthread_create(&m_Handle, &attributes, &Thread::ThreadEntry, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!m_HasHandle)
    {
        m_Running.store(false, std::memory_order_seq_cst);
        return;
    }

    // The priority the thread started with is the reference for the normal and below-normal
    // levels, so it is read before any change.
    int policy = 0;
    sched_param parameter{};
    pthread_getschedparam(m_Handle, &policy, &parameter);
    m_NormalSchedulingPriority = parameter.sched_priority;
    if (m_Priority != kNormalPriority)
        ApplyPriority();
}

void Thread::Join(bool requestQuit)
{
    if (IsRunning() && requestQuit)
        RequestQuit();

    if (t_CurrentThread == this)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***",
                      m_Name ? m_Name : "");
        ReportStringAtLine(message, kReportError, 105);
        // Joining oneself fails with EDEADLK (the call is not made: under ThreadSanitizer it would use
        // up the thread's record). The handle stays, so that the owner's join later still releases it.
        std::snprintf(message, sizeof(message), "Error joining threads: %d", EDEADLK);
        ReportStringAtLine(message, kReportError, 112);
        return;
    }

    // Skips a thread that never started or was already joined, as a pthread handle may be joined
    // only once.
    if (m_HasHandle)
    {
        const int result = pthread_join(m_Handle, nullptr);
        if (result != 0)
        {
            char message[64];
            std::snprintf(message, sizeof(message), "Error joining threads: %d", result);
            ReportStringAtLine(message, kReportError, 112);
        }
    }
    m_HasHandle = false;
    m_Running.store(false, std::memory_order_seq_cst);
}

void Thread::RequestQuit()
{
    m_QuitRequested.store(true, std::memory_order_seq_cst);
}

void Thread::SetPriority(ThreadPriority priority)
{
    if (m_Priority == priority)
        return;
    m_Priority = priority;
    if (IsRunning() && m_HasHandle)
        ApplyPriority();
}

// Linux's default policy has a single priority level (minimum = maximum = 0), so every target equals
// the current value there and nothing is changed; real-time policies get the full mapping.
void Thread::ApplyPriority()
{
    int policy = 0;
    sched_param parameter{};
    if (pthread_getschedparam(m_Handle, &policy, &parameter) != 0)
        return;
    const int minimum = sched_get_priority_min(policy);
    const int maximum = sched_get_priority_max(policy);
    int target = minimum;
    switch (m_Priority)
    {
    case kHighPriority:
        target = maximum;
        break;
    case kNormalPriority:
        target = m_NormalSchedulingPriority;
        break;
    case kBelowNormalPriority:
        // Halfway between the lowest and the normal level: a minimum of 1 and a normal of 51 give
        // 1 + 50 / 2 = 26.
        target = minimum + (m_NormalSchedulingPriority - minimum) / 2;
        break;
    default:
        break;
    }
    if (target == parameter.sched_priority)
        return;
    parameter.sched_priority = target;
    pthread_setschedparam(m_Handle, policy, &parameter);
}

void Thread::Sleep(double seconds)
{
    // The negated test also turns away NaN, which compares false with everything.
    if (!(seconds > 0.0))
        return;
    const float whole = std::floor(static_cast<float>(seconds));
    timespec duration{};
    duration.tv_sec = static_cast<time_t>(whole);
    duration.tv_nsec = static_cast<long>((seconds - whole) * 1000000.0) * 1000;
    // After a signal, nanosleep leaves the remaining time in the same struct, so the loop sleeps
    // only the rest.
    while (nanosleep(&duration, &duration) != 0 && errno == EINTR)
    {
    }
}

ThreadId Thread::CurrentThreadId()
{
    return pthread_self();
}

void Thread::SetMainThread()
{
    g_MainThread.store(pthread_self());
    g_HasMainThread.store(true);
}

bool Thread::CurrentThreadIsMainThread()
{
    // No pthread_t value is reserved for "none", so a separate flag keeps the answer false until
    // SetMainThread has run.
    return g_HasMainThread.load(std::memory_order_relaxed) &&
           pthread_equal(g_MainThread.load(std::memory_order_relaxed), pthread_self());
}
