/*
 * Recycles fixed-size buffers through a mutex-guarded list of spares. A buffer belongs to its
 * caller from AcquireDownloadBuffer to ReleaseDownloadBuffer, and the pool keeps no record of
 * those handed out.
 */
#include "Runtime/serialization/webstream/DownloadBufferPool.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <vector>

namespace
{
// "CacheDownloadBuffer": the spare download buffers.
struct CacheDownloadBufferPool
{
    Mutex mutex;
    std::vector<uint8_t*> spares;
};

CacheDownloadBufferPool& Pool()
{
    static CacheDownloadBufferPool pool;
    return pool;
}
} // namespace

uint8_t* AcquireDownloadBuffer()
{
    CacheDownloadBufferPool& pool = Pool();
    {
        ScopedMutexLock lock(pool.mutex);
        if (!pool.spares.empty())
        {
            // The buffer returned last goes out first, with its old contents still in it.
            uint8_t* buffer = pool.spares.back();
            pool.spares.pop_back();
            return buffer;
        }
    }
    // Allocated after the lock is dropped, so other threads needn't wait for it.
    return static_cast<uint8_t*>(OXLEN_MALLOC(kMemFile, kDownloadBufferSize));
}

void ReleaseDownloadBuffer(uint8_t* buffer)
{
    CacheDownloadBufferPool& pool = Pool();
    {
        ScopedMutexLock lock(pool.mutex);
        if (pool.spares.size() < kSpareDownloadBuffers)
        {
            pool.spares.push_back(buffer);
            return;
        }
    }
    OXLEN_FREE(kMemFile, buffer);
}

void ClearDownloadBufferPool()
{
    CacheDownloadBufferPool& pool = Pool();
    ScopedMutexLock lock(pool.mutex);
    for (uint8_t* buffer : pool.spares)
        OXLEN_FREE(kMemFile, buffer);
    // Without this the freed pointers would be handed out again; the pool stays usable afterwards.
    pool.spares.clear();
}

size_t GetSpareDownloadBufferCount()
{
    CacheDownloadBufferPool& pool = Pool();
    ScopedMutexLock lock(pool.mutex);
    return pool.spares.size();
}
