#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Semaphore.h"

#include <atomic>
#include <cstdint>

enum AsyncReadStatus : int32_t
{
    kAsyncReadDone = 0,
    kAsyncReadQueued = 1,
    kAsyncReadFailed = 2,
    kAsyncReadNotQueued = 3,
};

enum AsyncReadKind : int32_t
{
    kAsyncReadBytes = 0,
    // Close the reader's cached file of the request's path.
    kAsyncReadCloseCachedFile = 1,
    kAsyncReadCloseAllCachedFiles = 2,
};

class AsyncReadManager;

// One request to the asynchronous reader: read size bytes at the offset of the file into the buffer.
// The caller owns it and keeps it alive until it is done; it may be queued again once done.
class AsyncReadRequest
{
public:
    AsyncReadRequest() = default;
    AsyncReadRequest(const AsyncReadRequest&) = delete;
    AsyncReadRequest& operator=(const AsyncReadRequest&) = delete;

    EngineString path;
    void* buffer = nullptr;
    uint64_t size = 0;
    uint64_t offset = 0;
    AsyncReadKind kind = kAsyncReadBytes;

    AsyncReadStatus Status() const
    {
        return static_cast<AsyncReadStatus>(m_Status.load(std::memory_order_acquire));
    }
    // True while a caller is blocked on the request.
    bool IsWaitedOn() const { return m_Waiting.load(std::memory_order_acquire); }

private:
    friend class AsyncReadManager;

    // Written under the manager's queue lock; read without it by the owner.
    std::atomic<int32_t> m_Status{kAsyncReadNotQueued};
    std::atomic<bool> m_Waiting{false};
    Semaphore m_Completion;
};
