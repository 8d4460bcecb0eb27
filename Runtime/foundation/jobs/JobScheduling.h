#pragma once
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/jobs/JobQueue.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstdint>

// The process-wide job queue and the schedule and wait calls of the engine, which go to it. Without a
// queue (before CreateJobQueue or after DestroyJobQueue) a schedule call does its work at once on the
// calling thread and leaves the fence empty.

// Creates the queue with min(processors - 1, 128) workers named "OxlenWorker" (none on one processor).
// Does nothing when the queue exists.
void CreateJobQueue();
// Creates the queue with the given number of workers (0 to 128): the tests that compare results across worker
// counts use it. Does nothing when the queue exists.
void CreateJobQueueWithWorkers(int32_t workerCount);
// Shuts the queue down (stop now) and releases it.
void DestroyJobQueue();
JobQueue* GetJobQueue();
// The queue's worker count; 0 without a queue.
int32_t GetJobWorkerCount();

// The worker count CreateJobQueue uses for a number of processors.
int32_t JobWorkerCountForProcessors(int32_t processorCount);

void ScheduleSingleJob(JobWaitHandle& fence, JobFunction function, void* userData, int32_t flags = 0);
void ScheduleSingleJobAfter(JobWaitHandle& fence, JobFunction function, void* userData,
                            const JobWaitHandle& dependency, int32_t flags = 0);
void ScheduleJobList(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count, int32_t flags = 0);
void ScheduleJobListAfter(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count,
                          const JobWaitHandle& dependency, int32_t flags = 0);
void ScheduleParallelJob(JobWaitHandle& fence, ParallelJobFunction function, void* userData, uint32_t count,
                         JobCombineFunction combine = nullptr, int32_t flags = 0);
void ScheduleParallelJobAfter(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                              uint32_t count, const JobWaitHandle& dependency,
                              JobCombineFunction combine = nullptr, int32_t flags = 0);
// Calls function(userData, begin, end) for chunks of consecutive indices that cover every index below
// count once, then combine(userData) once when it is not null.
void ScheduleParallelRangeJob(JobWaitHandle& fence, ParallelRangeJobFunction function, void* userData,
                              uint32_t count, JobCombineFunction combine = nullptr, int32_t flags = 0);

// Calls Function(userData, index) for every index from begin to end (exclusive), with the body inlined
// into the loop.
template <ParallelJobFunction Function> void CallForEachIndex(void* userData, uint32_t begin, uint32_t end)
{
    for (uint32_t index = begin; index < end; ++index)
        Function(userData, index);
}

// ScheduleParallelJob with the function known at compile time: each chunk of indices makes one call, whose
// loop has the body inlined, instead of one call through a pointer per index.
template <ParallelJobFunction Function>
void ScheduleParallelJob(JobWaitHandle& fence, void* userData, uint32_t count,
                         JobCombineFunction combine = nullptr, int32_t flags = 0)
{
    ScheduleParallelRangeJob(fence, &CallForEachIndex<Function>, userData, count, combine, flags);
}

void WaitForJobGroup(JobWaitHandle& fence);
// Runs one group of the main-thread queue (once per frame, from the player loop); answers whether it ran one.
bool ExecuteMainThreadJobGroup();
// With a queue present, runs one ready job or starts one pending group; answers whether there was one.
bool RunOneJobIfAny();
