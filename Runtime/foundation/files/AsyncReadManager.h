#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/AsyncReadRequest.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Semaphore.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"

#include <cstdint>

// Reads byte ranges of files on a thread of its own ("AsyncReadManager"), so that loading code can ask for
// blocks and wait for them. The reader keeps the five most recently used files open between requests.
// Requests are served one at a time in the order they arrive.
//
// The engine's instance is shared by counted references (AsyncReadManagerReference): a thread that holds
// one may request and wait however long it takes. Destroying the instance stops the reader at once, but
// the object lives on, serving nothing, until its last reference is dropped.
class AsyncReadManager : public ThreadSharedObject
{
public:
    static constexpr int kCachedFileCount = 5;

    // Starts the reader thread.
    AsyncReadManager();

    // Queues the request; never waits for I/O. Once the reader has stopped, the request fails at once.
    void Request(AsyncReadRequest& request);
    // Blocks until a queued request is done or failed; returns at once for a request that is not queued.
    void WaitForRequest(AsyncReadRequest& request);
    // Afterwards the reader holds no open file of the path (needed before the file is written, moved or
    // deleted).
    void CloseCachedFile(const char* path);

protected:
    // Freed by its last reference, after DestroyAsyncReadManager has stopped the reader.
    ~AsyncReadManager() override = default;

private:
    friend void DestroyAsyncReadManager();

    // Stops the reader once it has served the requests it has taken. Requests still queued then, and any
    // made later, complete as failed, and their waiters are woken.
    void StopReader();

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

// A counted reference to the manager; empty when there is none.
class AsyncReadManagerReference
{
public:
    AsyncReadManagerReference() = default;
    explicit AsyncReadManagerReference(AsyncReadManager* manager);
    AsyncReadManagerReference(const AsyncReadManagerReference& other);
    AsyncReadManagerReference& operator=(AsyncReadManagerReference other);
    ~AsyncReadManagerReference();

    AsyncReadManager* operator->() const { return m_Manager; }
    AsyncReadManager& operator*() const { return *m_Manager; }
    explicit operator bool() const { return m_Manager != nullptr; }

private:
    AsyncReadManager* m_Manager = nullptr;
};

// The engine's instance: made at engine initialisation; destroyed with the persistent manager, which stops
// its reader and drops the engine's reference.
void CreateAsyncReadManager();
void DestroyAsyncReadManager();
// A reference to the instance; empty before it is made and once it is destroyed.
AsyncReadManagerReference GetAsyncReadManager();
