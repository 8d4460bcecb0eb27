#pragma once
#include "Runtime/foundation/jobs/AtomicPointerAndCount.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <atomic>
#include <cstdint>

using JobFunction = void (*)(void* userData);
using ParallelJobFunction = void (*)(void* userData, uint32_t index);
// The body of a parallel job called once per chunk of consecutive indices, begin to end (exclusive).
using ParallelRangeJobFunction = void (*)(void* userData, uint32_t begin, uint32_t end);
using JobCombineFunction = void (*)(void* userData);

// One entry of a job list: a function and its user data.
struct JobListEntry
{
    JobFunction function;
    void* userData;
};

// Flags of the schedule calls: bit value 2 drops the implicit dependency on the queue's default group; the
// rest is the schedule mode.
enum JobScheduleFlags : int32_t
{
    kJobSchedulePending = 0,
    kJobScheduleReadyAtOnce = 1,
    kJobScheduleNoImplicitDependency = 2,
    kJobScheduleMainThreadOnly = 4,
};

// One call of a job function. Jobs are pooled by the queue and linked through `next` in their group's list,
// on the ready stack and on the free list.
struct Job
{
    // Set in `index` when the function takes (user data, index).
    static constexpr uint32_t kParallelBit = 0x80000000u;
    // Set in `index` of a job running chunks when the function takes (user data, begin, end).
    static constexpr uint32_t kRangeBit = 0x40000000u;

    std::atomic<Job*> next{nullptr};
    union
    {
        JobFunction single;
        ParallelJobFunction parallel;
        ParallelRangeJobFunction parallelRange;
    } function{};
    void* userData = nullptr;
    uint32_t index = 0;
    // A job of a long list runs chunks of the `rangeCount` entries from `range`, a job of a parallel job
    // over many indices (`range` null) calls its function for chunks of the `rangeCount` indices (once per
    // index, or once per chunk for a range function); the chunks are taken through the group's cursor.
    const JobListEntry* range = nullptr;
    uint32_t rangeCount = 0;
    JobGroup* group = nullptr;
    // Every job the queue ever allocated, to release them with the queue.
    Job* nextAllocated = nullptr;
};

// A link of the group queues and of the group free list. Nodes pass between groups: the queue keeps one
// spare node, and taking a group out of a queue hands the group the previous spare.
struct JobQueueNode
{
    std::atomic<JobQueueNode*> next{nullptr};
    std::atomic<JobGroup*> group{nullptr};
};

// The copy of a long job list's entries, held by its group while the list runs and pooled by the queue
// afterwards (the storage grows to the longest list it served). Pooled copies are never released before the
// queue, so a thread may still read `next` of one another thread has just taken.
struct JobListCopy
{
    std::atomic<JobListCopy*> next{nullptr};
    JobListEntry* entries = nullptr;
    uint32_t capacity = 0;
    // Every copy the queue ever allocated, to release them with the queue.
    JobListCopy* nextAllocated = nullptr;
};

// A set of jobs scheduled together, with the version that fences compare against. Versions advance by 2 per
// use: V waiting in a queue with its jobs still to take, V + 1 taken and running, V + 2 complete.
struct alignas(64) JobGroup
{
    // Set in `remaining` while a queue still refers to the group; the group is reused only once it is clear.
    static constexpr uint32_t kQueuedBit = 0x80000000u;

    // The first line holds what a schedule call writes and a worker starting the group reads, so that
    // passing a group between threads moves as few lines as possible.
    // {first job not yet taken, version}.
    AtomicPointerAndCount<Job> jobsAndVersion;
    std::atomic<uint32_t> remaining{0};
    // Read by waiters that may hold the fence of an earlier use, hence atomic.
    std::atomic<int32_t> scheduleMode{kJobSchedulePending};
    // The next group of a free list.
    std::atomic<JobGroup*> next{nullptr};
    JobWaitHandle dependency;
    Job* lastJob = nullptr;
    JobCombineFunction combine = nullptr;

    void* combineUserData = nullptr;
    // The node this group uses for the queues; node->group is this group.
    JobQueueNode* node = nullptr;
    // The copy of the long job list whose entries the group's jobs run in chunks, while it runs.
    JobListCopy* listCopy = nullptr;
    // The first entry of the copy (or index of a parallel job) no job has taken yet; each job takes
    // `listChunk` of them at a time.
    std::atomic<uint64_t> listCursor{0};
    // Every group the queue ever allocated, to release them with the queue.
    JobGroup* nextAllocated = nullptr;
    // Storage of the node the group was created with (after passing through a queue the group holds
    // another one; all nodes are released together with the queue).
    JobQueueNode ownNode;
    uint32_t listChunk = 0;
    // The group's first job, never pooled on its own: the other jobs are linked after it.
    alignas(64) Job firstJob;
};
