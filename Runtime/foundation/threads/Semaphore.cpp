/*
 * Wraps an unnamed POSIX semaphore behind a created flag, which turns waits and signals into
 * no-ops while none exists.
 */
#include "Runtime/foundation/threads/Semaphore.h"

#include <cerrno>

void Semaphore::Create()
{
    Destroy();
    m_Created = sem_init(&m_Semaphore, 0, 0) == 0;
}

void Semaphore::Destroy()
{
    if (!m_Created)
        return;
    sem_destroy(&m_Semaphore);
    m_Created = false;
}

void Semaphore::Reset()
{
    Destroy();
    Create();
}

void Semaphore::Wait()
{
    if (!m_Created)
        return;
    // A signal handler can interrupt the wait, so it is retried.
    while (sem_wait(&m_Semaphore) != 0 && errno == EINTR)
    {
    }
}

void Semaphore::Signal()
{
    if (m_Created)
        sem_post(&m_Semaphore);
}
