#pragma once
#include "Runtime/foundation/jobs/JobScheduling.h"

#include <cstdint>

// Determinism across worker counts: a job-driven path must give the same bits without a queue (every schedule
// call does its work at once), with a queue of no workers (the waiting thread runs the jobs), of one and of
// several workers.
constexpr int32_t kWithoutJobQueue = -1;
constexpr int32_t kJobWorkerCounts[] = {kWithoutJobQueue, 0, 1, 4};

// Runs work with the process-wide job queue holding workerCount workers (no queue for kWithoutJobQueue) and
// answers what it answers; the queue is destroyed afterwards.
template <typename Work> auto WithJobWorkers(int32_t workerCount, Work&& work)
{
    if (workerCount != kWithoutJobQueue)
        CreateJobQueueWithWorkers(workerCount);
    auto result = work();
    DestroyJobQueue();
    return result;
}
