/*
 * Collects the fences of parallel jobs in one allocated block that carries its own queue pointer,
 * so that a plain job function can wait for them without the JobFenceList object. Begin makes the
 * block, AddParallelJob appends to it, and End passes its ownership to the scheduled job. A block
 * still held at destruction or at the next Begin is waited for on the calling thread.
 */
#include "Runtime/foundation/jobs/JobFenceList.h"

#include "Runtime/foundation/jobs/JobQueue.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>

struct JobFenceList::FenceBlock
{
    JobQueue* queue;
    uint32_t count;
    uint32_t capacity;

    // The handles lie directly behind the header in the same allocation, which AllocateBlock sizes
    // for both.
    JobWaitHandle* Fences() { return reinterpret_cast<JobWaitHandle*>(this + 1); }
};

JobFenceList::~JobFenceList()
{
    if (m_List != nullptr)
        WaitForAllAndRelease(m_List);
}

JobFenceList::FenceBlock* JobFenceList::AllocateBlock(JobQueue& queue, uint32_t capacity)
{
    void* storage = OXLEN_MALLOC_ALIGNED(
        kMemTempJobAlloc, sizeof(FenceBlock) + sizeof(JobWaitHandle) * capacity, alignof(FenceBlock));
    if (storage == nullptr)
        return nullptr;
    FenceBlock* block = static_cast<FenceBlock*>(storage);
    block->queue = &queue;
    block->count = 0;
    block->capacity = capacity;
    return block;
}

void JobFenceList::WaitForAllAndRelease(void* data)
{
    FenceBlock* block = static_cast<FenceBlock*>(data);
    for (uint32_t index = 0; index < block->count; ++index)
        block->queue->WaitForJobGroup(block->Fences()[index]);
    FreeLabelled(block, kMemTempJobAlloc);
}

void JobFenceList::Begin(JobWaitHandle& fence, uint32_t capacity)
{
    m_Queue.WaitForJobGroup(fence);
    if (m_List != nullptr)
        WaitForAllAndRelease(m_List);
    m_List = AllocateBlock(m_Queue, capacity);
}

bool JobFenceList::EnsureRoom()
{
    if (m_List != nullptr && m_List->count < m_List->capacity)
        return true;
    // Doubles with a floor of 4: capacity 1 becomes 4, and 4 becomes 8. When the allocation fails,
    // the old block and its fences stay as they were.
    const uint32_t capacity = m_List != nullptr ? std::max(m_List->capacity * 2, 4u) : 4u;
    FenceBlock* grown = AllocateBlock(m_Queue, capacity);
    if (grown == nullptr)
        return false;
    if (m_List != nullptr)
    {
        std::copy_n(m_List->Fences(), m_List->count, grown->Fences());
        grown->count = m_List->count;
        FreeLabelled(m_List, kMemTempJobAlloc);
    }
    m_List = grown;
    return true;
}

void JobFenceList::AddParallelJob(ParallelJobFunction function, void* userData, uint32_t count,
                                  const JobWaitHandle& dependency, JobCombineFunction combine, int32_t flags)
{
    JobWaitHandle fence;
    m_Queue.ScheduleParallelJobAfter(fence, function, userData, count, dependency, combine, flags);
    // The fence stays empty when the count was 0 or when the work already ran on this thread for
    // lack of memory.
    if (fence.IsEmpty())
        return;
    if (!EnsureRoom())
    {
        // No memory for the list (already reported): the job is complete before End's fence can be.
        m_Queue.WaitForJobGroup(fence);
        return;
    }
    m_List->Fences()[m_List->count++] = fence;
}

void JobFenceList::End(JobWaitHandle& fence, int32_t flags)
{
    m_Queue.WaitForJobGroup(fence);
    if (m_List == nullptr)
        return;
    m_Queue.ScheduleSingleJob(fence, &JobFenceList::WaitForAllAndRelease, m_List, flags);
    // The job releases the block, perhaps already, so the pointer is dropped to keep the
    // destructor from releasing it again.
    m_List = nullptr;
}
