#pragma once
#include <atomic>

// A store-then-load fence split between a side that runs constantly (a thread scheduling jobs: it publishes
// work, then looks whether a worker watches for it) and a side that runs rarely (the last watching worker
// going to sleep: it stops watching, then looks for work). Either side must see the other's store. Where the
// system can make every thread of the process pass a full fence on request (Linux `membarrier`), the rare
// side pays for that and the constant side needs no fence instruction; elsewhere both sides fence.
namespace asymmetric_fence
{
// Whether the heavy side is a process-wide fence; set once by Prepare.
extern std::atomic<bool> g_ProcessWideAvailable;

// Registers the process for the process-wide fence (once; later calls only answer).
void Prepare();

// A full fence on the calling thread. ThreadSanitizer does not take fences; there a locked exchange on a
// word of the thread's own stands in for it (a full fence on x86-64).
inline void ThreadFence()
{
#if defined(__SANITIZE_THREAD__)
    thread_local std::atomic<int> word{0};
    word.exchange(0, std::memory_order_seq_cst);
#else
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}

// The constant side: orders the caller's earlier stores before its later loads.
inline void Light()
{
    if (g_ProcessWideAvailable.load(std::memory_order_relaxed))
        std::atomic_signal_fence(std::memory_order_seq_cst);
    else
        ThreadFence();
}

// The rare side: a full fence on every thread of the process (or on this one, when the light side fences).
void Heavy();
} // namespace asymmetric_fence
