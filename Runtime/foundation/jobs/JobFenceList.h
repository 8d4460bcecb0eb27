#pragma once
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstdint>

class JobQueue;

// Gathers the fences of several parallel jobs behind one fence: End schedules a job that waits for every
// gathered fence and then releases the list (temporary memory released on another thread, label 99).
class JobFenceList
{
public:
    explicit JobFenceList(JobQueue& queue) : m_Queue(queue) {}
    // A list that was begun and not ended is waited for and released here.
    ~JobFenceList();
    JobFenceList(const JobFenceList&) = delete;
    JobFenceList& operator=(const JobFenceList&) = delete;

    // Waits for the group `fence` still holds, then starts a list with room for `capacity` fences (it grows
    // when more are added).
    void Begin(JobWaitHandle& fence, uint32_t capacity);
    void AddParallelJob(ParallelJobFunction function, void* userData, uint32_t count,
                        const JobWaitHandle& dependency, JobCombineFunction combine, int32_t flags);
    // Schedules the job that waits for every gathered fence and releases the list; writes its fence.
    void End(JobWaitHandle& fence, int32_t flags);

private:
    struct FenceBlock;

    static FenceBlock* AllocateBlock(JobQueue& queue, uint32_t capacity);
    static void WaitForAllAndRelease(void* block);
    bool EnsureRoom();

    JobQueue& m_Queue;
    FenceBlock* m_List = nullptr;
};
