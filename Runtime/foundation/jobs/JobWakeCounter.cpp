/*
 * Keeps the wake-up count and the semaphore in step: the count changes by compare-and-swap, and
 * the semaphore is touched only when the count shows a sleeping worker.
 */
#include "Runtime/foundation/jobs/JobWakeCounter.h"

#include <algorithm>

void JobWakeCounter::Signal()
{
    int32_t count = m_Count.load();
    do
    {
        if (count == m_Maximum)
            return;
    } while (!m_Count.compare_exchange_weak(count, count + 1));
    // count still holds the value before the addition, so -1 means one sleeper to release.
    if (count < 0)
        m_Semaphore.Signal();
}

int32_t JobWakeCounter::WakeSleepers(int32_t count)
{
    int32_t current = m_Count.load();
    int32_t woken = 0;
    do
    {
        woken = std::min(count, -current);
        if (woken <= 0)
            return 0;
    } while (!m_Count.compare_exchange_weak(current, current + woken));
    for (int32_t wake = 0; wake < woken; ++wake)
        m_Semaphore.Signal();
    return woken;
}

void JobWakeCounter::Wait()
{
    int32_t count = m_Count.load();
    while (count != kLowest && !m_Count.compare_exchange_weak(count, count - 1))
    {
    }
    if (count <= 0)
        m_Semaphore.Wait();
}
