#include "Runtime/foundation/jobs/JobWakeCounter.h"

void JobWakeCounter::Signal()
{
    int32_t count = m_Count.load();
    do
    {
        if (count == m_Maximum)
            return;
    } while (!m_Count.compare_exchange_weak(count, count + 1));
    if (count < 0)
        m_Semaphore.Signal();
}

bool JobWakeCounter::WakeSleeper()
{
    int32_t count = m_Count.load();
    do
    {
        if (count >= 0)
            return false;
    } while (!m_Count.compare_exchange_weak(count, count + 1));
    m_Semaphore.Signal();
    return true;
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
