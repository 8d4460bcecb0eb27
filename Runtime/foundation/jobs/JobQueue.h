#pragma once
#include "Runtime/foundation/jobs/JobFreeCache.h"
#include "Runtime/foundation/jobs/JobGroup.h"
#include "Runtime/foundation/jobs/JobGroupQueue.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/jobs/JobWakeCounter.h"
#include "Runtime/foundation/jobs/LockFreeStack.h"
#include "Runtime/foundation/jobs/PendingGroupRing.h"

#include <atomic>
#include <cstdint>

class Thread;

enum JobQueueQuitMode : int32_t
{
    kJobQueueRunning = 0,
    kJobQueueStopNow = 1,
    kJobQueueStopWhenIdle = 2,
};

// Runs job groups on a fixed set of worker threads. Scheduling takes a pooled group and pooled jobs and puts
// them on the ready stack (ready at once), a pending ring (started by the first worker or waiter that gets to
// them) or the main-thread queue; every schedule call writes a fence that later groups may depend on and that
// any thread may wait for. Each scheduling thread fills one pending ring per worker in turn; workers take
// from their own ring first, then from the others. All shared state is changed by compare-and-swap; one
// worker at a time watches for work, the others sleep on the wake counter, and waiting threads run jobs of
// the group they wait for instead of sleeping (a waiter that runs no job also starts other pending groups
// while its own group runs elsewhere).
class JobQueue
{
public:
    // Starts `workerCount` threads with the given name (not copied: it must outlive the queue). An affinity
    // base of -1 leaves the workers on any processor; otherwise worker i asks for processor
    // (base + i) AND 31.
    JobQueue(int32_t workerCount, int32_t affinityBase, const char* threadName);
    // Shuts down (stop now) when that has not happened yet, then releases every pooled group and job.
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Each schedule call first waits for the group its output fence still holds, then writes the new fence.
    void ScheduleSingleJob(JobWaitHandle& fence, JobFunction function, void* userData, int32_t flags);
    void ScheduleSingleJobAfter(JobWaitHandle& fence, JobFunction function, void* userData,
                                const JobWaitHandle& dependency, int32_t flags);
    // A count of 0 schedules nothing and leaves the fence empty.
    void ScheduleJobList(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count, int32_t flags);
    void ScheduleJobListAfter(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count,
                              const JobWaitHandle& dependency, int32_t flags);
    // Calls function(userData, index) for every index below count, then combine(userData) once when it is
    // not null. A count of 0 schedules nothing and leaves the fence empty.
    void ScheduleParallelJob(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                             uint32_t count, JobCombineFunction combine, int32_t flags);
    void ScheduleParallelJobAfter(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                                  uint32_t count, const JobWaitHandle& dependency, JobCombineFunction combine,
                                  int32_t flags);
    // The same with a body that takes chunks of consecutive indices: function(userData, begin, end) covers
    // every index below count once, however the indices are split among the threads.
    void ScheduleParallelRangeJob(JobWaitHandle& fence, ParallelRangeJobFunction function, void* userData,
                                  uint32_t count, JobCombineFunction combine, int32_t flags);

    // Returns once the fence is complete, running jobs of its group meanwhile; then empties the fence. Called
    // outside any job, it also starts pending groups of other work while the group runs on other threads.
    void WaitForJobGroup(JobWaitHandle& fence);
    // Runs one group of the main-thread queue, if there is one; answers whether it ran one.
    bool ExecuteMainThreadJobGroup();
    // Runs one ready job or starts one pending group; answers whether there was one.
    bool RunOneJobIfAny();

    // Stops the workers: now (after the job each one is running) or once they find nothing to do. Runs the
    // groups left in the main-thread queue on the calling thread. Only the first call does anything.
    void Shutdown(JobQueueQuitMode mode);

    int32_t WorkerCount() const { return m_WorkerCount; }
    // Workers asleep on the wake counter.
    int32_t SleepingWorkerCount() const { return m_Wake.SleeperCount(); }
    // Looks at single pending rings and queues that idle workers made while watching for work, in total.
    uint64_t IdleRingLooks() const { return m_Watching.ringLooks.load(std::memory_order_relaxed); }

private:
    friend class JobBatchSubmitter;

    // Describes the jobs of one schedule call.
    struct JobSource
    {
        JobFunction single;
        ParallelJobFunction parallel;
        const JobListEntry* list;
        void* userData;
        ParallelRangeJobFunction parallelRange = nullptr;
        // Set for a long job list, a parallel job over many indices or one with a range function: its
        // `rangeCount` jobs take chunks of the `entryCount` entries (of the group's copy of a list, `ranges`,
        // or indices of `parallel` or `parallelRange`) instead of one entry or index each.
        const JobListEntry* ranges = nullptr;
        uint32_t entryCount = 0;
        uint32_t rangeCount = 0;

        void Describe(Job& job, uint32_t index) const;
        // Runs every job of the source on the calling thread.
        void RunAll(uint32_t count) const;
    };

    void ScheduleJobs(JobWaitHandle& fence, const JobSource& source, uint32_t count,
                      const JobWaitHandle* dependency, JobCombineFunction combine, int32_t flags);
    JobWaitHandle ResolveDependency(const JobWaitHandle* dependency, int32_t flags);

    // A group from the free list (or a new one) with `count` jobs linked from `first` to its last job, each
    // naming the group; null when memory ran out.
    JobGroup* AcquireGroup(uint32_t count, Job*& first);
    void ReleaseGroup(JobGroup* group);
    // Returns a group that was acquired but not scheduled, with the pooled jobs linked after its own.
    void ReleaseGroupAndJobs(JobGroup* group);
    void ReleaseJob(Job* job);

    // The free jobs and groups of one thread (a worker or a thread that schedules), so that taking and
    // returning them needs no shared exchange per job.
    struct alignas(64) ThreadCache
    {
        std::atomic<const void*> owner{nullptr};
        // The thread's pending rings, one per worker (made on its first pending group; the takers find them
        // in the ring table), and the ring its next group goes to.
        PendingGroupRing* rings = nullptr;
        uint32_t nextRing = 0;
        uint32_t addedToRing = 0;
        JobFreeCache<Job> jobs;
        JobFreeCache<JobGroup> groups;
        // Raised while the thread takes a pending group and pushes its jobs (read by workers
        // stopping when idle, which must not leave meanwhile). On a line of its own, away from the lists.
        alignas(64) std::atomic<int32_t> startingGroup{0};
    };
    // Caches beyond one per worker, for the threads that schedule; a thread that finds none left uses the
    // shared free lists.
    static constexpr int32_t kSchedulingThreadCaches = 8;
    // The calling thread's cache of this queue, claimed on its first use; null when none is left.
    ThreadCache* ThisThreadCache();
    // Describes the jobs and fills the group for the schedule mode (ready at once: its jobs taken; otherwise
    // waiting for a queue with its queue bit set); answers the group's fence.
    JobWaitHandle PrepareGroup(JobGroup* group, Job* first, const JobSource& source, uint32_t count,
                               const JobWaitHandle& dependency, JobCombineFunction combine, int32_t mode);

    // Appends pending groups (linked through their nodes) to the calling thread's rings in turn; the shared
    // pending queue takes them when the thread has no rings or every ring is full.
    void EnqueuePending(JobQueueNode* first, JobQueueNode* last);
    // The same for one group, without reading its node (which, after a pass through the shared queue, is
    // a line another thread wrote last).
    void EnqueuePendingGroup(JobGroup* group);
    // Adds the group to the first of the calling thread's rings, from its next one on, that has room; false
    // when every ring is full.
    bool AddToRings(ThreadCache& cache, PendingGroupRing* rings, JobGroup* group);
    // The calling thread's rings, made on first use; null without a cache, workers or memory.
    PendingGroupRing* RingsOf(ThreadCache& cache);
    // Takes a pending group from ring `ring` of every thread, then from the shared queue, then (when asked)
    // from every other ring; answers the group and the node it now owns, or null when none was found.
    // `beforeTaking` is called once before the first take that may succeed.
    template <typename BeforeTaking>
    JobGroup* TakePendingGroup(uint32_t ring, bool everywhere, JobQueueNode*& node,
                               BeforeTaking beforeTaking);
    // Whether ring `ring` of every thread (or, for kAllRings, every ring) and the shared queue are empty.
    static constexpr uint32_t kAllRings = 0xffffffffu;
    // Each ring and queue looked at adds one to `looks`.
    bool PendingIsEmpty(uint32_t ring, uint64_t& looks) const;
    // Whether a thread is between taking a pending group and pushing its jobs.
    bool GroupBeingStarted() const;
    // Copies a long job list into the group and describes its jobs as takers of chunks of the copy; false
    // when the copy cannot be allocated.
    bool PrepareListChunks(JobGroup* group, JobSource& source, uint32_t entryCount, uint32_t jobCount);
    // Describes the jobs as `jobCount` takers of chunks of the `entryCount` entries or indices, through the
    // group's cursor.
    static void DescribeChunks(JobGroup* group, JobSource& source, uint32_t entryCount, uint32_t jobCount);

    static void* WorkerLoop(void* queue);
    void RunWorker(uint32_t ring);
    // Watches the ready stack and the pending rings for a short while, unless enough workers watch already;
    // answers whether work (or a quit) appeared. False: the worker sleeps until woken.
    bool WatchForWork();
    bool WorkVisible(uint64_t& looks) const;
    // Takes a pending group as TakePendingGroup does and starts it; false when none was found. A worker just
    // woken passes its wake-up on once it has a group. With `putBack`, a group whose dependency is not
    // complete goes back to the pending queue unstarted, and `*putBack` is set.
    bool StartPendingGroup(uint32_t ring, bool everywhere, bool passOnWakeUp, bool* putBack = nullptr);
    // Whether the group's dependency (none, the default one or a fence) is complete.
    bool DependencyComplete(const JobGroup* group) const;
    // Called by a worker just woken that found work: wakes the next worker while a handoff of the watch is
    // on its way (the caller found work instead of taking the watch), or, when nobody watches, while more
    // pending groups wait, so that the workers join a batch one after the other.
    void PassOnWakeUp();
    // Takes the jobs of a group that still waits ({first, V} -> {null, V + 1}); null when another thread
    // took them first. The second form takes them only while the group is at the given version.
    Job* ClaimJobs(JobGroup* group);
    Job* ClaimJobsAtVersion(JobGroup* group, uint32_t version);
    // Puts the claimed jobs after `first` onto the ready stack.
    void PushJobsAfter(Job* first, JobGroup* group);
    // A queue handed the group out on `node`: drop the queue's reference (the claimed group's first job does
    // this itself) and release the group when nothing else holds it.
    void LeaveQueue(JobGroup* group, JobQueueNode* node);
    void RunJob(Job* job, uint32_t countToRemove);
    // Runs chunks of a long list's entries or of a parallel job's indices until none is left to take.
    static void RunChunks(const Job& job);

    void WaitForFence(const JobWaitHandle& fence, bool allowMainThreadWork);
    // Runs one job of `group`'s use at `runningVersion` from the ready stack, setting aside (and pushing
    // back) every other job it finds on the way.
    bool RunReadyJobOfGroup(JobGroup* group, uint32_t runningVersion);
    // Without workers, a waiter moves one pending group's jobs onto the ready stack so that work progresses.
    void MovePendingGroupToReadyStack();
    void WakeWorkers(uint32_t jobCount);
    // A thread about to run a job of the group wakes, while jobs wait on the ready stack, a sleeping worker
    // for each other unfinished job of the group (at least one, at most every worker) at once.
    void WakeForMoreJobs(const JobGroup* group);

    LockFreeStack<Job> m_Ready;
    // Pending groups of threads without rings, of full rings and of a queue without workers.
    JobQueueNode m_SharedPendingSpare;
    JobGroupQueue m_SharedPending;
    // Rings per thread: the worker count the queue started with.
    uint32_t m_RingsPerThread = 0;
    std::atomic<uint32_t> m_WorkersStarted{0};
    JobQueueNode m_MainThreadSpare;
    JobGroupQueue m_MainThread;
    // An empty group that never runs: the implicit dependency, always complete.
    JobGroup m_DefaultGroup;
    int32_t m_WorkerCount = 0;
    Thread* m_Workers = nullptr;
    JobWakeCounter m_Wake;
    // Workers watching for work right now. A thread that schedules work wakes workers only for the jobs no
    // watcher takes. On a line of its own: the watchers change it, the scheduling threads read it.
    struct alignas(64) WatchingCount
    {
        std::atomic<int32_t> count{0};
        // 1 from the moment the last watcher leaves to run work (and wakes a sleeper to watch in its place)
        // until a worker takes the watch: meanwhile a worker woken for it is on its way to look at the work.
        std::atomic<int32_t> handoff{0};
        // Looks at single pending rings and queues made while watching, added at the end of each watch.
        std::atomic<uint64_t> ringLooks{0};
    };
    WatchingCount m_Watching;
    std::atomic<int32_t> m_QuitMode{kJobQueueRunning};
    // Threads starting a group that have no cache of their own to raise the flag in.
    std::atomic<int32_t> m_UncachedThreadsStartingGroups{0};

    const uint64_t m_Id;
    ThreadCache* m_ThreadCaches = nullptr;
    int32_t m_ThreadCacheCount = 0;
    // The pending rings of every thread that made them, in the order they were made (an entry is null until
    // its thread has stored it). A compact table that only grows, so that its lines stay shared by every
    // taker; the caches themselves are written by their owners all the time.
    std::atomic<PendingGroupRing*>* m_RingTable = nullptr;
    std::atomic<int32_t> m_RingTableCount{0};
    JobFreePool<JobGroup> m_FreeGroups;
    JobFreePool<Job> m_FreeJobs;
    // Copies of long job lists not in use.
    LockFreeStack<JobListCopy> m_FreeListCopies;
    std::atomic<JobListCopy*> m_AllListCopies{nullptr};
    std::atomic<JobGroup*> m_AllGroups{nullptr};
    std::atomic<Job*> m_AllJobs{nullptr};
};
