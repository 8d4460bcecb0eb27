/*
 * Passes tasks between threads through two arrays: producers append to one under the lock, and the
 * running pass swaps it for the emptied other, so tasks run unlocked and may queue more.
 */
#include "Runtime/foundation/threads/MainThreadTaskQueue.h"

#include <utility>

MainThreadTaskQueue::MainThreadTaskQueue() : m_Tasks(kMemDefault), m_Running(kMemDefault) {}

void MainThreadTaskQueue::Queue(Task task, void* userData)
{
    ScopedMutexLock lock(m_Lock);
    m_Tasks.push_back(QueuedTask{task, userData});
}

void MainThreadTaskQueue::RunQueuedTasks()
{
    {
        ScopedMutexLock lock(m_Lock);
        std::swap(m_Running, m_Tasks);
    }
    for (const QueuedTask& queued : m_Running)
        queued.task(queued.userData);
    m_Running.clear();
}

MainThreadTaskQueue& GetMainThreadTaskQueue()
{
    static MainThreadTaskQueue queue;
    return queue;
}
