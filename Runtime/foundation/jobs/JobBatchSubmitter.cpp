#include "Runtime/foundation/jobs/JobBatchSubmitter.h"

#include "Runtime/foundation/jobs/JobQueue.h"

#include <algorithm>

JobBatchSubmitter::JobBatchSubmitter(JobQueue& queue, int32_t flags, int32_t batchSize)
    : m_Queue(queue), m_Flags(flags & kJobScheduleNoImplicitDependency),
      m_BatchSize(batchSize == kBatchSizeOfWorkerCount ? std::max(queue.WorkerCount(), 1) : batchSize)
{
}

JobBatchSubmitter::~JobBatchSubmitter()
{
    Flush();
}

void JobBatchSubmitter::Add(JobWaitHandle& fence, JobFunction function, void* userData,
                            const JobWaitHandle& dependency)
{
    const JobWaitHandle resolvedDependency = m_Queue.ResolveDependency(&dependency, m_Flags);
    m_Queue.WaitForJobGroup(fence);

    const JobQueue::JobSource source{function, nullptr, nullptr, userData};
    Job* job = nullptr;
    JobGroup* group = m_Queue.AcquireGroup(1, job);
    if (group == nullptr)
    {
        // Out of memory (already reported): run the job here once its dependency is complete.
        m_Queue.WaitForFence(resolvedDependency, false);
        source.RunAll(1);
        return;
    }
    fence = m_Queue.PrepareGroup(group, job, source, 1, resolvedDependency, nullptr, kJobSchedulePending);

    JobQueueNode* node = group->node;
    node->next.store(nullptr, std::memory_order_relaxed);
    if (m_Last != nullptr)
        m_Last->next.store(node, std::memory_order_relaxed);
    else
        m_First = node;
    m_Last = node;
    ++m_Count;
    if (m_BatchSize > 0 && m_Count >= static_cast<uint32_t>(m_BatchSize))
        Flush();
}

void JobBatchSubmitter::Flush()
{
    if (m_Count == 0)
        return;
    m_Queue.EnqueuePending(m_First, m_Last);
    // One worker at most (none while one watches): a worker that takes one of the groups passes the wake-up
    // on while more of them wait, so the wake-ups, a system call each, are not all paid here.
    m_Queue.WakeWorkers(1);
    m_First = nullptr;
    m_Last = nullptr;
    m_Count = 0;
}
