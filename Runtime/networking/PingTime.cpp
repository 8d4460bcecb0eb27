/*
 * Shares one ping's state between threads: the getters and setters lock the record's mutex for a
 * single access, while the atomic reference count works without it.
 */
#include "Runtime/networking/PingTime.h"

#include <utility>

PingTime::PingTime(std::string ip) : m_IP(std::move(ip)) {}

void PingTime::Retain()
{
    m_References.fetch_add(1, std::memory_order_seq_cst);
}

void PingTime::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means the last reference just went.
    if (m_References.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

std::string PingTime::GetIP()
{
    ScopedMutexLock lock(m_Mutex);
    return m_IP;
}

int32_t PingTime::GetTime()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Time;
}

bool PingTime::IsDone()
{
    ScopedMutexLock lock(m_Mutex);
    return m_IsDone;
}

void PingTime::SetTime(int32_t milliseconds)
{
    ScopedMutexLock lock(m_Mutex);
    m_Time = milliseconds;
}

void PingTime::SetDone(bool done)
{
    ScopedMutexLock lock(m_Mutex);
    m_IsDone = done;
}
