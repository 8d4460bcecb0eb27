/*
 * Holds the one job queue that the free scheduling functions share, behind an atomic pointer that
 * each call loads afresh. While a queue exists, calls are forwarded to it. Without one, the
 * schedule functions run the work on the calling thread before they return and leave the fence
 * empty, so callers need no separate path. A loaded pointer does not keep the queue alive, so
 * other threads must be done with it before it is destroyed.
 */
#include "Runtime/foundation/jobs/JobScheduling.h"

#include "Platform/Device/DeviceFacts.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <atomic>

namespace
{
constexpr int32_t kMaxJobWorkers = 128;

std::atomic<JobQueue*> g_JobQueue{nullptr};

void RunInline(JobWaitHandle& fence, JobFunction function, void* userData)
{
    // Emptied before the call, so a function that looks at this fence finds no group to wait for.
    fence = JobWaitHandle{};
    function(userData);
}

void RunListInline(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count)
{
    fence = JobWaitHandle{};
    for (uint32_t index = 0; index < count; ++index)
        jobs[index].function(jobs[index].userData);
}

void RunParallelInline(JobWaitHandle& fence, ParallelJobFunction function, void* userData, uint32_t count,
                       JobCombineFunction combine)
{
    fence = JobWaitHandle{};
    // Returns before the combine step too, so that a count of 0 runs nothing, as on a queue.
    if (count == 0)
        return;
    for (uint32_t index = 0; index < count; ++index)
        function(userData, index);
    if (combine != nullptr)
        combine(userData);
}
} // namespace

int32_t JobWorkerCountForProcessors(int32_t processorCount)
{
    // Examples: 8 processors give 7 workers, 1 gives 0, and 200 gives 128.
    return std::clamp(processorCount - 1, 0, kMaxJobWorkers);
}

void CreateJobQueue()
{
    CreateJobQueueWithWorkers(JobWorkerCountForProcessors(GetProcessorCount()));
}

void CreateJobQueueWithWorkers(int32_t workerCount)
{
    // A queue that already exists stays as it is, and the requested worker count is then ignored.
    if (g_JobQueue.load() != nullptr)
        return;
    // 0 workers is a valid queue: its jobs progress when threads wait for them or run them through
    // RunOneJobIfAny.
    const int32_t workers = std::clamp(workerCount, 0, kMaxJobWorkers);
    // The name is a literal because the queue keeps the pointer without copying the text; -1
    // leaves the workers on any processor.
    g_JobQueue.store(OXLEN_NEW(JobQueue, kMemThread, workers, -1, "OxlenWorker"));
}

void DestroyJobQueue()
{
    // The pointer is cleared before the queue shuts down. A repeated call then finds null and does
    // nothing, and a job that still runs during the shutdown and schedules through these functions
    // runs its new work inline.
    JobQueue* queue = g_JobQueue.exchange(nullptr);
    if (queue == nullptr)
        return;
    // The destructor shuts the queue down first.
    OXLEN_DELETE(queue, kMemThread);
}

JobQueue* GetJobQueue()
{
    return g_JobQueue.load();
}

int32_t GetJobWorkerCount()
{
    JobQueue* queue = GetJobQueue();
    // No queue and a queue without workers both answer 0, so range splitting falls back to one job
    // in either case.
    return queue != nullptr ? queue->WorkerCount() : 0;
}

void ScheduleSingleJob(JobWaitHandle& fence, JobFunction function, void* userData, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleSingleJob(fence, function, userData, flags);
    else
        RunInline(fence, function, userData);
}

void ScheduleSingleJobAfter(JobWaitHandle& fence, JobFunction function, void* userData,
                            const JobWaitHandle& dependency, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleSingleJobAfter(fence, function, userData, dependency, flags);
    else
        RunInline(fence, function, userData);
}

void ScheduleJobList(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleJobList(fence, jobs, count, flags);
    else
        RunListInline(fence, jobs, count);
}

void ScheduleJobListAfter(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count,
                          const JobWaitHandle& dependency, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleJobListAfter(fence, jobs, count, dependency, flags);
    else
        RunListInline(fence, jobs, count);
}

void ScheduleParallelJob(JobWaitHandle& fence, ParallelJobFunction function, void* userData, uint32_t count,
                         JobCombineFunction combine, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleParallelJob(fence, function, userData, count, combine, flags);
    else
        RunParallelInline(fence, function, userData, count, combine);
}

void ScheduleParallelJobAfter(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                              uint32_t count, const JobWaitHandle& dependency, JobCombineFunction combine,
                              int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
        queue->ScheduleParallelJobAfter(fence, function, userData, count, dependency, combine, flags);
    else
        RunParallelInline(fence, function, userData, count, combine);
}

void ScheduleParallelRangeJob(JobWaitHandle& fence, ParallelRangeJobFunction function, void* userData,
                              uint32_t count, JobCombineFunction combine, int32_t flags)
{
    if (JobQueue* queue = GetJobQueue())
    {
        queue->ScheduleParallelRangeJob(fence, function, userData, count, combine, flags);
        return;
    }
    fence = JobWaitHandle{};
    if (count == 0)
        return;
    // One call takes the whole range, where a queue may split it into chunks, so the function must
    // accept any chunk size up to count.
    function(userData, 0, count);
    if (combine != nullptr)
        combine(userData);
}

void WaitForJobGroup(JobWaitHandle& fence)
{
    if (JobQueue* queue = GetJobQueue())
        queue->WaitForJobGroup(fence);
    else
        fence = JobWaitHandle{};
}

bool ExecuteMainThreadJobGroup()
{
    JobQueue* queue = GetJobQueue();
    // False without a queue, so a caller that loops until nothing ran ends at once.
    return queue != nullptr && queue->ExecuteMainThreadJobGroup();
}

bool RunOneJobIfAny()
{
    JobQueue* queue = GetJobQueue();
    return queue != nullptr && queue->RunOneJobIfAny();
}
