/*
 * Recycles data buffers while keeping those the GPU may still be reading out of circulation.
 * Release files a buffer by usage and size, or parks it in m_Pending if it was rendered with too
 * recently. AdvanceFrame moves the clock on, files parked buffers that have aged enough and
 * regularly prunes idle ones. Acquire searches the pools before it allocates. Pooled and parked
 * buffers belong to the manager, the others to whoever acquired them.
 */
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <iterator>

namespace
{
BufferManagerGLES* s_Manager = nullptr;

constexpr uint32_t kPruneInterval = 10;

void DeleteBuffer(DataBufferGLES* buffer)
{
    OXLEN_DELETE(buffer, kMemGfxDevice);
}

bool IsPooledUsage(int32_t usage)
{
    return usage >= 0 && usage < kDataBufferUsageCount;
}
} // namespace

BufferManagerGLES& BufferManagerGLES::Get()
{
    if (s_Manager == nullptr)
        s_Manager = OXLEN_NEW(BufferManagerGLES, kMemGfxDevice);
    return *s_Manager;
}

void BufferManagerGLES::Destroy()
{
    if (s_Manager == nullptr)
        return;
    OXLEN_DELETE(s_Manager, kMemGfxDevice);
    s_Manager = nullptr;
}

BufferManagerGLES::~BufferManagerGLES()
{
    Clear();
}

bool BufferManagerGLES::IsInFlight(const DataBufferGLES& buffer) const
{
    // A buffer last rendered with in frame N is in flight until the counter reaches N +
    // kFramesInFlightGLES.
    return m_FrameCounter - buffer.GetRenderFrame() < kFramesInFlightGLES;
}

DataBufferGLES* BufferManagerGLES::Acquire(int32_t size, int32_t usage)
{
    if (IsPooledUsage(usage))
    {
        // The smallest size that fits and holds a buffer; queues emptied since the last pruning are skipped.
        std::map<int32_t, SizeQueue>& pool = m_Pools[usage];
        // Staying below twice the request limits the waste: a request for 1,000 bytes accepts
        // pooled sizes from 1,000 to 1,999.
        for (auto fitting = pool.lower_bound(size); fitting != pool.end() && fitting->first < 2 * size;
             ++fitting)
            if (!fitting->second.empty())
            {
                DataBufferGLES* buffer = fitting->second.front();
                fitting->second.pop_front();
                return buffer;
            }
    }
    else
        PrintToConsole("ERROR: Invalid DataBufferGLES usage: %d", usage);
    // An invalid usage still gets a buffer after the error; File later deletes it.
    return OXLEN_NEW(DataBufferGLES, kMemGfxDevice, *this, size, usage);
}

void BufferManagerGLES::File(DataBufferGLES* buffer)
{
    // A buffer of a kind without a pool cannot be handed out again.
    if (!IsPooledUsage(buffer->GetUsage()))
    {
        DeleteBuffer(buffer);
        return;
    }
    m_Pools[buffer->GetUsage()][buffer->GetSize()].push_back(buffer);
}

void BufferManagerGLES::Release(DataBufferGLES* buffer)
{
    if (buffer == nullptr)
        return;
    if (IsInFlight(*buffer))
        m_Pending.push_back(buffer);
    else
        File(buffer);
}

void BufferManagerGLES::AdvanceFrame()
{
    ++m_FrameCounter;
    for (size_t index = 0; index < m_Pending.size();)
    {
        if (IsInFlight(*m_Pending[index]))
        {
            ++index;
            continue;
        }
        File(m_Pending[index]);
        // The last entry fills the gap, so the index stays put to check that entry next, and the
        // order of the list is not kept.
        m_Pending[index] = m_Pending.back();
        m_Pending.pop_back();
    }
    if (m_FrameCounter % kPruneInterval == 0)
        Prune();
}

void BufferManagerGLES::Prune()
{
    for (std::map<int32_t, SizeQueue>& pool : m_Pools)
        for (auto entry = pool.begin(); entry != pool.end();)
        {
            // Single precision on purpose: the thresholds are the ones the frame counts below reach.
            const float sizeTerm = std::min(static_cast<float>(entry->first) * 0.00016666666f, 50.0f);
            std::erase_if(entry->second,
                          [&](DataBufferGLES* buffer)
                          {
                              const float idle =
                                  static_cast<float>(m_FrameCounter - buffer->GetRenderFrame());
                              // Larger buffers go sooner: a tiny one is kept for about 59 idle
                              // frames, one of 60,000 bytes for about 49, and from around 300,000
                              // bytes the capped term leaves about 9.
                              if (idle + sizeTerm < 59.0f)
                                  return false;
                              DeleteBuffer(buffer);
                              return true;
                          });
            // Erasing returns the following entry, which keeps the iterator valid when an empty
            // size is dropped.
            entry = entry->second.empty() ? pool.erase(entry) : std::next(entry);
        }
}

void BufferManagerGLES::Clear()
{
    for (std::map<int32_t, SizeQueue>& pool : m_Pools)
    {
        for (auto& entry : pool)
            for (DataBufferGLES* buffer : entry.second)
                DeleteBuffer(buffer);
        pool.clear();
    }
    // Parked buffers are deleted without checking whether they are still in flight.
    for (DataBufferGLES* buffer : m_Pending)
        DeleteBuffer(buffer);
    m_Pending.clear();
}

size_t BufferManagerGLES::PooledCount(int32_t usage) const
{
    if (!IsPooledUsage(usage))
        return 0;
    // Buffers parked in m_Pending are not counted.
    size_t count = 0;
    for (const auto& entry : m_Pools[usage])
        count += entry.second.size();
    return count;
}
