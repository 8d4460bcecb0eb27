#pragma once
#include <atomic>
#include <cstdint>
#include <semaphore>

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

private:
    static constexpr int32_t kLowest = INT32_MIN + 1;

    std::atomic<int32_t> m_Count{0};
    int32_t m_Maximum;
    // Releasing several wake-ups at once is one wake of the kernel's, not one per sleeper.
    std::counting_semaphore<> m_Semaphore{0};
};
