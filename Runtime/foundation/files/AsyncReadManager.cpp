/*
 * Serves file reads on one background thread fed by a queue. Request appends to m_Pending and
 * signals m_WakeUp; the reader moves the whole queue into m_Batch, serves it through a small cache
 * of open files and reports through Complete, which wakes a caller blocked in WaitForRequest.
 * m_QueueMutex guards the queue, the shutdown flag and the hand-over of status and waiting flag.
 * The cache has no lock, because it belongs to the reader until StopReader has joined it.
 */
#include "Runtime/foundation/files/AsyncReadManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <utility>

namespace
{
constexpr size_t kReservedRequestSlots = 16;

// The instance is made, handed out and destroyed on different threads.
Mutex g_InstanceMutex;
AsyncReadManager* g_AsyncReadManager = nullptr;
} // namespace

AsyncReadManager::AsyncReadManager()
    : ThreadSharedObject(kMemFile), m_Pending(kMemDynamicArray), m_ShuttingDown(false),
      m_Batch(kMemFile), m_Stamps{}, m_UseCounter(0)
{
    // The reader starts using the members as soon as it runs, so Run has to stay the last step.
    m_Pending.reserve(kReservedRequestSlots);
    m_Batch.reserve(kReservedRequestSlots);
    m_Thread.SetName("AsyncReadManager");
    m_Thread.Run(&AsyncReadManager::ReaderThreadMain, this);
}

void AsyncReadManager::StopReader()
{
    // The quit flag is raised before new requests are refused, so that a refused request means the reader
    // takes no further batch.
    m_Thread.RequestQuit();
    {
        ScopedMutexLock lock(m_QueueMutex);
        m_ShuttingDown = true;
    }
    // A reader blocked on an empty queue would otherwise not get back to its quit test, and Join
    // would not return.
    m_WakeUp.Signal();
    // Joined without holding m_QueueMutex, which the reader needs to take a batch and to complete
    // requests.
    m_Thread.Join();

    ScopedMutexLock lock(m_QueueMutex);
    for (AsyncReadRequest* request : m_Pending)
        Complete(*request, kAsyncReadFailed);
    m_Pending.clear();
    for (int slot = 0; slot < kCachedFileCount; ++slot)
        CloseSlot(slot);
}

void AsyncReadManager::Request(AsyncReadRequest& request)
{
    {
        ScopedMutexLock lock(m_QueueMutex);
        if (m_ShuttingDown)
        {
            // Complete locks m_QueueMutex again while it is held here, as it also is in
            // StopReader, so the code relies on the mutex being re-entrant.
            Complete(request, kAsyncReadFailed);
            return;
        }
        request.m_Status.store(kAsyncReadQueued, std::memory_order_release);
        m_Pending.push_back(&request);
    }
    m_WakeUp.Signal();
}

void AsyncReadManager::WaitForRequest(AsyncReadRequest& request)
{
    {
        ScopedMutexLock lock(m_QueueMutex);
        // The status test and the waiting flag share one lock with Complete. Either the finished
        // status is seen here, or Complete sees the flag and signals, so no wake-up is lost.
        if (request.Status() != kAsyncReadQueued)
            return;
        request.m_Waiting = true;
    }
    // The completer clears the flag: a waiter woken at shutdown must not touch the manager again.
    request.m_Completion.Wait();
}

void AsyncReadManager::CloseCachedFile(const char* path)
{
    // The request lives on this stack, so the function may not return before it is complete.
    // Calling it on the reader thread would wait for itself.
    AsyncReadRequest request;
    request.path = path;
    request.kind = kAsyncReadCloseCachedFile;
    Request(request);
    WaitForRequest(request);
}

// The waiting flag is taken before the status is stored: an owner that sees the new status without
// waiting may release the request at once.
void AsyncReadManager::Complete(AsyncReadRequest& request, AsyncReadStatus status)
{
    ScopedMutexLock lock(m_QueueMutex);
    const bool waiting = request.m_Waiting;
    request.m_Waiting = false;
    request.m_Status.store(status, std::memory_order_release);
    if (waiting)
        request.m_Completion.Signal();
}

void* AsyncReadManager::ReaderThreadMain(void* manager)
{
    static_cast<AsyncReadManager*>(manager)->ServeRequests();
    return nullptr;
}

void AsyncReadManager::ServeRequests()
{
    while (!m_Thread.IsQuitRequested())
    {
        m_WakeUp.Wait();
        {
            ScopedMutexLock lock(m_QueueMutex);
            // Copying the batch lets other threads queue requests during the I/O. If three arrive
            // before the reader wakes, one pass takes them all and the two signals left over cause
            // passes with an empty batch.
            m_Batch.assign(m_Pending.begin(), m_Pending.end());
            m_Pending.resize(0);
        }
        for (AsyncReadRequest* request : m_Batch)
            Serve(*request);
        m_Batch.resize(0);
    }
}

void AsyncReadManager::Serve(AsyncReadRequest& request)
{
    switch (request.kind)
    {
    case kAsyncReadCloseAllCachedFiles:
        for (int slot = 0; slot < kCachedFileCount; ++slot)
        {
            if (m_Files[slot].IsOpen())
                CloseSlot(slot);
        }
        // Once completed, a request may be released by its owner, so Complete is the last use of
        // it in each case.
        Complete(request, kAsyncReadDone);
        break;
    case kAsyncReadCloseCachedFile:
        for (int slot = 0; slot < kCachedFileCount; ++slot)
        {
            if (m_Paths[slot] == request.path)
            {
                CloseSlot(slot);
                // One match is enough: CachedFile opens a path only when no open slot holds it.
                break;
            }
        }
        Complete(request, kAsyncReadDone);
        break;
    case kAsyncReadBytes:
    {
        File* file = CachedFile(request.path);
        // A short read is a failure: asking for 4096 bytes where 1000 remain gives
        // kAsyncReadFailed, even though those 1000 may be in the buffer.
        const bool read =
            file != nullptr && file->ReadAt(request.offset, request.buffer, request.size) == request.size;
        Complete(request, read ? kAsyncReadDone : kAsyncReadFailed);
        break;
    }
    default:
        Complete(request, kAsyncReadFailed);
        break;
    }
}

File* AsyncReadManager::CachedFile(const EngineString& path)
{
    ++m_UseCounter;
    for (int slot = 0; slot < kCachedFileCount; ++slot)
    {
        if (m_Files[slot].IsOpen() && m_Paths[slot] == path)
        {
            m_Stamps[slot] = m_UseCounter;
            return &m_Files[slot];
        }
    }

    // Closed slots have stamp 0 and so are taken before any file is evicted. With stamps 4, 7, 5,
    // 3, 6 slot 3 is closed, and the new file gets stamp 8.
    int oldest = 0;
    for (int slot = 1; slot < kCachedFileCount; ++slot)
    {
        if (m_Stamps[slot] < m_Stamps[oldest])
            oldest = slot;
    }
    CloseSlot(oldest);
    if (m_Files[oldest].Open(path, kFileOpenRead, 0))
    {
        m_Stamps[oldest] = m_UseCounter;
        m_Paths[oldest] = path;
        return &m_Files[oldest];
    }
    // The slot stays closed with stamp 0, so the next miss can use it; the file evicted for this
    // attempt is not reopened.
    ErrorString(Format("Could not open file %s for read", path.c_str()).c_str());
    return nullptr;
}

void AsyncReadManager::CloseSlot(int slot)
{
    if (m_Files[slot].IsOpen())
        m_Files[slot].Close();
    m_Paths[slot].clear();
    m_Stamps[slot] = 0;
}

AsyncReadManagerReference::AsyncReadManagerReference(AsyncReadManager* manager) : m_Manager(manager)
{
    if (m_Manager != nullptr)
        m_Manager->AddReference();
}

AsyncReadManagerReference::AsyncReadManagerReference(const AsyncReadManagerReference& other)
    : AsyncReadManagerReference(other.m_Manager)
{
}

AsyncReadManagerReference& AsyncReadManagerReference::operator=(AsyncReadManagerReference other)
{
    // The parameter is already a counted copy. After the swap it releases the old manager as it
    // goes out of scope, which also makes self-assignment work.
    std::swap(m_Manager, other.m_Manager);
    return *this;
}

AsyncReadManagerReference::~AsyncReadManagerReference()
{
    if (m_Manager != nullptr)
        m_Manager->Release();
}

void CreateAsyncReadManager()
{
    ScopedMutexLock lock(g_InstanceMutex);
    if (g_AsyncReadManager == nullptr)
        g_AsyncReadManager = OXLEN_NEW(AsyncReadManager, kMemFile);
}

void DestroyAsyncReadManager()
{
    AsyncReadManager* manager = nullptr;
    {
        ScopedMutexLock lock(g_InstanceMutex);
        // Taking the pointer out under the lock makes later lookups come back empty at once, while
        // the wait for the reader happens outside the lock.
        std::swap(manager, g_AsyncReadManager);
    }
    if (manager == nullptr)
        return;
    manager->StopReader();
    manager->Release();
}

AsyncReadManagerReference GetAsyncReadManager()
{
    ScopedMutexLock lock(g_InstanceMutex);
    // The reference is counted before the lock is released, so the engine's own reference cannot
    // be dropped in between.
    return AsyncReadManagerReference(g_AsyncReadManager);
}
