#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/Mutex.h"

// Tasks that other threads hand to the main thread: any thread queues a task under the lock; once per
// frame the main thread swaps the queued tasks out and runs each, in queuing order. A task queued while the
// tasks run waits for the next frame.
class MainThreadTaskQueue
{
public:
    using Task = void (*)(void* userData);

    MainThreadTaskQueue();
    MainThreadTaskQueue(const MainThreadTaskQueue&) = delete;
    MainThreadTaskQueue& operator=(const MainThreadTaskQueue&) = delete;

    // Any thread.
    void Queue(Task task, void* userData);
    // Main thread only.
    void RunQueuedTasks();

private:
    struct QueuedTask
    {
        Task task;
        void* userData;
    };

    Mutex m_Lock;
    dynamic_array<QueuedTask> m_Tasks;
    // The tasks of the running pass; kept so that its storage is reused frame after frame.
    dynamic_array<QueuedTask> m_Running;
};

// The process's queue.
MainThreadTaskQueue& GetMainThreadTaskQueue();
