#pragma once
#include "Runtime/gfx_device/opengles/DataBufferGLES.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// The process's pool of GL buffer objects. A buffer given back while a draw of the last frames may still read
// it waits on the pending list until it is out of flight; then it is filed by size under its usage kind and
// handed out again to a request it fits well (at least the size, below twice it). Idle buffers are deleted,
// large ones sooner. Each pool keeps a queue per size, so that filing and handing out a buffer of a size seen
// before allocates nothing; within a size the buffer filed first goes out first.
class BufferManagerGLES
{
public:
    // The pool, made on first use.
    static BufferManagerGLES& Get();
    // Clears and frees the pool (device shutdown); the next Get makes a new one.
    static void Destroy();

    BufferManagerGLES() = default;
    ~BufferManagerGLES();
    BufferManagerGLES(const BufferManagerGLES&) = delete;
    BufferManagerGLES& operator=(const BufferManagerGLES&) = delete;

    DataBufferGLES* Acquire(int32_t size, int32_t usage);
    void Release(DataBufferGLES* buffer);
    // The frame tick: pending buffers out of flight go to their pools; every tenth frame idle buffers go.
    void AdvanceFrame();
    // Deletes every pooled and pending buffer.
    void Clear();

    uint32_t FrameCounter() const { return m_FrameCounter; }
    size_t PooledCount(int32_t usage) const;
    size_t PendingCount() const { return m_Pending.size(); }

private:
    bool IsInFlight(const DataBufferGLES& buffer) const;
    void File(DataBufferGLES* buffer);
    void Prune();

    uint32_t m_FrameCounter = 0;
    std::vector<DataBufferGLES*> m_Pending;
    // Buffers of one size, in the order they were filed.
    using SizeQueue = std::deque<DataBufferGLES*>;
    std::map<int32_t, SizeQueue> m_Pools[kDataBufferUsageCount];
};
