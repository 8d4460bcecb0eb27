#pragma once
#include <semaphore.h>

// A counting semaphore that starts at 0. Any thread may signal it.
class Semaphore
{
public:
    Semaphore() { Create(); }
    ~Semaphore() { Destroy(); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // A new semaphore with count 0 (the previous one, if any, is destroyed first).
    void Create();
    void Destroy();
    // Destroys the semaphore and creates a new one with count 0.
    void Reset();

    // Waits without time limit until the count is above 0, then decrements it. Does nothing once
    // destroyed.
    void Wait();
    // Increments the count, waking one waiter.
    void Signal();

    bool IsCreated() const { return m_Created; }

private:
    sem_t m_Semaphore;
    bool m_Created = false;
};
