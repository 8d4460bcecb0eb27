#pragma once
#include "Runtime/foundation/threads/Semaphore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

// Puts idle workers to sleep and wakes them. The count holds wake-ups not yet taken (at most one per
// worker) or, when negative, the number of sleeping workers.
class JobWakeCounter
{
public:
    explicit JobWakeCounter(int32_t maximum) : m_Maximum(maximum) {}
    JobWakeCounter(const JobWakeCounter&) = delete;
    JobWakeCounter& operator=(const JobWakeCounter&) = delete;

    // Adds a wake-up unless every worker already has one; wakes a sleeper when there is one.
    void Signal();
    // Wakes up to `count` sleeping workers (adds no wake-up for the others); answers how many it woke.
    int32_t WakeSleepers(int32_t count);
    // Takes a wake-up, or sleeps until one arrives.
    void Wait();
    // Workers asleep (or on their way to sleep) right now.
    int32_t SleeperCount() const { return std::max(0, -m_Count.load(std::memory_order_relaxed)); }

private:
    static constexpr int32_t kLowest = INT32_MIN + 1;

    std::atomic<int32_t> m_Count{0};
    int32_t m_Maximum;
    // The system's semaphore: the standard library's counting semaphore of g++ 12 can lose a wake-up, which
    // left a worker asleep through the queue's shutdown, and the shutdown waiting for it for good.
    Semaphore m_Semaphore;
};
