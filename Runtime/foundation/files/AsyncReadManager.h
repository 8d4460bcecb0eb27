#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/AsyncReadRequest.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdint>

// Reads byte ranges of files on a thread of its own ("AsyncReadManager"), so that loading code can ask for
// blocks and wait for them. The reader keeps the five most recently used files open between requests.
// Requests are served one at a time in the order they arrive.
class AsyncReadManager
{
public:
    static constexpr int kCachedFileCount = 5;

    // Starts the reader thread.
    AsyncReadManager();
    // Stops the reader once it has served the requests it has taken. Requests still queued then, and any
    // made while it stops, complete as failed, and their waiters are woken.
    ~AsyncReadManager();

    AsyncReadManager(const AsyncReadManager&) = delete;
    AsyncReadManager& operator=(const AsyncReadManager&) = delete;

    // Queues the request; never waits for I/O.
    void Request(AsyncReadRequest& request);
    // Blocks until a queued request is done or failed; returns at once for a request that is not queued.
    void WaitForRequest(AsyncReadRequest& request);
    // Afterwards the reader holds no open file of the path (needed before the file is written, moved or
    // deleted).
    void CloseCachedFile(const char* path);

private:
    static void* ReaderThreadMain(void* manager);
    void ServeRequests();
    void Serve(AsyncReadRequest& request);
    void Complete(AsyncReadRequest& request, AsyncReadStatus status);

    // The open file of the path, opening it in the least recently used slot when it is not cached.
    File* CachedFile(const EngineString& path);
    void CloseSlot(int slot);

    dynamic_array<AsyncReadRequest*> m_Pending;
    Mutex m_QueueMutex;
    Thread m_Thread;
    Semaphore m_WakeUp;
    bool m_ShuttingDown;

    // The reader thread's own: the batch it serves and the open-file cache.
    dynamic_array<AsyncReadRequest*> m_Batch;
    File m_Files[kCachedFileCount];
    EngineString m_Paths[kCachedFileCount];
    uint32_t m_Stamps[kCachedFileCount];
    uint32_t m_UseCounter;
};

// The engine's instance: made at engine initialisation, destroyed with the persistent manager.
void CreateAsyncReadManager();
void DestroyAsyncReadManager();
AsyncReadManager* GetAsyncReadManager();
