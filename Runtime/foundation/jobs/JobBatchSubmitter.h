#pragma once
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstdint>

class JobQueue;
struct JobQueueNode;

// Collects single jobs as a chain of one-job groups and hands the whole chain to the queue's pending queue in
// one step, waking one worker (none while one watches); the workers that take the groups wake the next ones.
// The groups wait there like any pending group; a thread that waits for one of their fences before the flush
// runs the job itself.
class JobBatchSubmitter
{
public:
    // Batch sizes: a positive size flushes automatically once that many jobs were added.
    static constexpr int32_t kBatchSizeOfWorkerCount = -2;
    static constexpr int32_t kNoAutomaticFlush = -1;

    // Only bit value 2 of the flags counts (no implicit dependency); batched jobs always go to the pending
    // queue. kBatchSizeOfWorkerCount takes the queue's worker count, at least 1.
    JobBatchSubmitter(JobQueue& queue, int32_t flags, int32_t batchSize);
    // Flushes.
    ~JobBatchSubmitter();
    JobBatchSubmitter(const JobBatchSubmitter&) = delete;
    JobBatchSubmitter& operator=(const JobBatchSubmitter&) = delete;

    // Waits for the group the fence still holds, adds a one-job group behind the previous one and writes its
    // fence into `fence`. An empty dependency means the queue's default one (none with flag bit 2).
    void Add(JobWaitHandle& fence, JobFunction function, void* userData,
             const JobWaitHandle& dependency = JobWaitHandle{});
    // Enqueues the collected chain.
    void Flush();

private:
    JobQueue& m_Queue;
    int32_t m_Flags;
    int32_t m_BatchSize;
    JobQueueNode* m_First = nullptr;
    JobQueueNode* m_Last = nullptr;
    uint32_t m_Count = 0;
};
