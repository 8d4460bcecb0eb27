#pragma once
#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>
#include <cstdint>

// A lock that costs one atomic add when it is free: taking it adds 1 and waits on the semaphore unless the
// result is 1; giving it back subtracts 1 and signals unless the result is 0.
class FastLock
{
public:
    void Lock()
    {
        if (m_Count.fetch_add(1, std::memory_order_acquire) + 1 != 1)
            m_Semaphore.Wait();
    }
    void Unlock()
    {
        if (m_Count.fetch_sub(1, std::memory_order_release) - 1 != 0)
            m_Semaphore.Signal();
    }

private:
    std::atomic<int32_t> m_Count{0};
    Semaphore m_Semaphore;
};

// Holds the lock for a scope.
class FastLockScope
{
public:
    explicit FastLockScope(FastLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~FastLockScope() { m_Lock.Unlock(); }
    FastLockScope(const FastLockScope&) = delete;
    FastLockScope& operator=(const FastLockScope&) = delete;

private:
    FastLock& m_Lock;
};
