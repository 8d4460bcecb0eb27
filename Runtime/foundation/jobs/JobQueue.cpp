// The job queue, in this order:
//   start and shut-down of the queue and its workers; each thread's cache of groups and jobs;
//   scheduling: single jobs, lists, parallel and range jobs, their dependencies and chunks;
//   the pending groups: the rings per scheduling thread and the shared list, taken in order;
//   groups made ready to run: preparing, acquiring, waking the workers;
//   the workers' loop: watching for work, starting groups whose dependency completed, claiming jobs;
//   running a job or a chunk of a list, releasing what finished;
//   waiting: on a group or a fence, running ready work meanwhile; the main thread's groups.

#include "Runtime/foundation/jobs/JobQueue.h"

#include "Runtime/foundation/jobs/AsymmetricFence.h"
#include "Runtime/foundation/threads/PrefetchForWrite.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/CpuPause.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <new>
#include <thread>
#include <utility>

namespace
{
// How long an idle worker keeps looking for work before it sleeps (about 20 to 100 microseconds): sleeping
// and being woken cost several microseconds each, more than the gaps between the jobs of a busy frame.
constexpr uint32_t kIdleSpins = 2000;
// A watch also ends after this many looks at single pending rings, the looks of those steps over one thread's
// rings of 8 workers. Every step looks at every ring of every thread that schedules (a ring per worker each),
// so with a frame's workers scheduling groups of their own a watch counted in steps alone lasted
// milliseconds, longer than the gaps between frames: the watcher never slept.
constexpr uint64_t kIdleRingLooks = uint64_t{kIdleSpins} * 8;

// Workers watching for work at once; the others sleep until woken.
constexpr int32_t kMaxWatchingWorkers = 1;
static_assert(kMaxWatchingWorkers == 1, "the watch is handed from one worker to the next");
// Groups a scheduling thread adds to one ring before it turns to the next.
constexpr uint32_t kGroupsPerRingTurn = 16;
// A watching worker gives its processor away after this many steps.
constexpr uint32_t kSpinsBetweenYields = 64;

// A job list or a parallel job longer than this many jobs per thread (workers and the scheduling thread) is
// run by that many jobs over chunks of consecutive entries or indices: a job of a few nanoseconds would
// otherwise cost far more to pass between threads than to run. Few takers of large chunks also keep each
// thread on a run of consecutive entries: with many small chunks, every taker claimed from the shared cursor
// over and over and the entries' lines moved between the processors at every chunk.
constexpr uint32_t kListJobsPerThread = 2;
// The jobs of such a list (or parallel job) take its entries in chunks, about this many per job, from a
// cursor of the group: a thread that loses its processor in the middle holds back one chunk, not its whole
// share, and a thread done early takes the chunks of jobs not started yet.
constexpr uint32_t kListChunksPerJob = 1;

// A group taken from a ring still holds its own node: the store is skipped so that the line stays shared.
void SetNode(JobGroup* group, JobQueueNode* node)
{
    if (group->node != node)
        group->node = node;
}

uint32_t VersionOf(const JobGroup* group)
{
    return static_cast<uint32_t>(group->jobsAndVersion.Load().count);
}

// Records an allocation in a list that only grows, so that the queue can release everything it made.
template <typename T> void RecordAllocation(std::atomic<T*>& list, T* item)
{
    T* head = list.load(std::memory_order_relaxed);
    do
    {
        item->nextAllocated = head;
    } while (!list.compare_exchange_weak(head, item));
}

std::atomic<uint64_t> g_NextQueueId{1};

// The caches a thread claimed, by queue identifier (identifiers are never reused, so an entry of a queue
// that ended matches nothing).
struct QueueCacheEntry
{
    uint64_t queueId;
    void* cache;
};
constexpr uint32_t kQueueCacheEntries = 4;
thread_local constinit QueueCacheEntry t_QueueCaches[kQueueCacheEntries] = {};
thread_local constinit uint32_t t_NextQueueCacheEntry = 0;
// Jobs the thread has claimed and not finished (nested through waits inside jobs). A waiter with none
// may start pending groups of any work while its own group runs elsewhere: nothing beneath it on its stack
// can be what such work waits for.
thread_local constinit uint32_t t_ClaimedJobs = 0;

int32_t NormalizedScheduleMode(int32_t flags)
{
    const int32_t mode = flags & ~kJobScheduleNoImplicitDependency;
    return mode == kJobScheduleReadyAtOnce || mode == kJobScheduleMainThreadOnly ? mode : kJobSchedulePending;
}
} // namespace

void JobQueue::JobSource::Describe(Job& job, uint32_t index) const
{
    job.range = nullptr;
    job.rangeCount = 0;
    if (entryCount != 0)
    {
        if (parallelRange != nullptr)
        {
            job.function.parallelRange = parallelRange;
            job.index = index | Job::kRangeBit;
        }
        else
        {
            job.function.parallel = parallel;
            job.index = index;
        }
        job.userData = userData;
        job.range = ranges;
        job.rangeCount = entryCount;
    }
    else if (list != nullptr)
    {
        job.function.single = list[index].function;
        job.userData = list[index].userData;
        job.index = index;
    }
    else if (parallel != nullptr)
    {
        job.function.parallel = parallel;
        job.userData = userData;
        job.index = index | Job::kParallelBit;
    }
    else
    {
        job.function.single = single;
        job.userData = userData;
        job.index = 0;
    }
}

void JobQueue::JobSource::RunAll(uint32_t count) const
{
    if (parallelRange != nullptr)
    {
        parallelRange(userData, 0, count);
        return;
    }
    for (uint32_t index = 0; index < count; ++index)
    {
        if (list != nullptr)
            list[index].function(list[index].userData);
        else if (parallel != nullptr)
            parallel(userData, index);
        else
            single(userData);
    }
}

JobQueue::JobQueue(int32_t workerCount, int32_t affinityBase, const char* threadName)
    : m_SharedPending(&m_SharedPendingSpare), m_MainThread(&m_MainThreadSpare),
      m_WorkerCount(std::max(workerCount, 0)), m_Wake(m_WorkerCount), m_Id(g_NextQueueId.fetch_add(1))
{
    const int32_t cacheCount = m_WorkerCount + kSchedulingThreadCaches;
    if (void* caches = OXLEN_NEW_BYTES(kMemThread, sizeof(ThreadCache) * static_cast<uint64_t>(cacheCount),
                                       alignof(ThreadCache)))
    {
        void* table = OXLEN_NEW_BYTES(
            kMemThread, sizeof(std::atomic<PendingGroupRing*>) * static_cast<uint64_t>(cacheCount), 64);
        if (table == nullptr)
        {
            DeleteLabelled(caches, kMemThread);
        }
        else
        {
            m_ThreadCaches = static_cast<ThreadCache*>(caches);
            m_RingTable = static_cast<std::atomic<PendingGroupRing*>*>(table);
            for (int32_t index = 0; index < cacheCount; ++index)
            {
                new (&m_ThreadCaches[index]) ThreadCache();
                new (&m_RingTable[index]) std::atomic<PendingGroupRing*>(nullptr);
            }
            m_ThreadCacheCount = cacheCount;
        }
    }
    if (m_WorkerCount == 0)
        return;
    asymmetric_fence::Prepare();
    m_RingsPerThread = static_cast<uint32_t>(m_WorkerCount);
    void* storage =
        OXLEN_NEW_BYTES(kMemThread, sizeof(Thread) * static_cast<uint64_t>(m_WorkerCount), alignof(Thread));
    if (storage == nullptr)
    {
        m_WorkerCount = 0;
        return;
    }
    m_Workers = static_cast<Thread*>(storage);
    for (int32_t index = 0; index < m_WorkerCount; ++index)
    {
        Thread* worker = new (&m_Workers[index]) Thread();
        worker->SetName(threadName);
        const int32_t affinityMask =
            affinityBase < 0 ? -1 : static_cast<int32_t>(1u << ((affinityBase + index) & 31));
        worker->Run(&JobQueue::WorkerLoop, this, 0, affinityMask);
    }
}

JobQueue::~JobQueue()
{
    Shutdown(kJobQueueStopNow);
    // Work that nobody waited for still runs, on the destroying thread: once the queue is gone a wait
    // treats every fence as complete, so no scheduled job may be dropped.
    while (RunOneJobIfAny() || ExecuteMainThreadJobGroup())
    {
    }
    for (JobGroup* group = m_AllGroups.load(); group != nullptr;)
    {
        JobGroup* next = group->nextAllocated;
        DeleteObjectLabelled(group, kMemThread);
        group = next;
    }
    for (Job* job = m_AllJobs.load(); job != nullptr;)
    {
        Job* next = job->nextAllocated;
        DeleteObjectLabelled(job, kMemThread);
        job = next;
    }
    for (JobListCopy* copy = m_AllListCopies.load(); copy != nullptr;)
    {
        JobListCopy* next = copy->nextAllocated;
        if (copy->entries != nullptr)
            DeleteLabelled(copy->entries, kMemThread);
        DeleteObjectLabelled(copy, kMemThread);
        copy = next;
    }
    for (int32_t index = 0; index < m_ThreadCacheCount; ++index)
    {
        if (PendingGroupRing* rings = m_ThreadCaches[index].rings)
            DeleteLabelled(rings, kMemThread);
    }
    if (m_ThreadCaches != nullptr)
    {
        DeleteLabelled(m_RingTable, kMemThread);
        DeleteLabelled(m_ThreadCaches, kMemThread);
    }
}

JobQueue::ThreadCache* JobQueue::ThisThreadCache()
{
    for (const QueueCacheEntry& entry : t_QueueCaches)
    {
        if (entry.queueId == m_Id)
            return static_cast<ThreadCache*>(entry.cache);
    }
    // The thread is known by the address of its table: a cache it claimed before (its entry since
    // replaced) is found again, and a cache of a thread that ended passes to a thread that reuses the
    // address.
    const void* thread = t_QueueCaches;
    ThreadCache* claimed = nullptr;
    for (int32_t index = 0; index < m_ThreadCacheCount && claimed == nullptr; ++index)
    {
        if (m_ThreadCaches[index].owner.load(std::memory_order_relaxed) == thread)
            claimed = &m_ThreadCaches[index];
    }
    for (int32_t index = 0; index < m_ThreadCacheCount && claimed == nullptr; ++index)
    {
        ThreadCache& cache = m_ThreadCaches[index];
        const void* expected = nullptr;
        if (cache.owner.load(std::memory_order_relaxed) == nullptr &&
            cache.owner.compare_exchange_strong(expected, thread, std::memory_order_acquire))
            claimed = &cache;
    }
    t_QueueCaches[t_NextQueueCacheEntry++ % kQueueCacheEntries] = {m_Id, claimed};
    return claimed;
}

void JobQueue::ReleaseGroup(JobGroup* group)
{
    // Every job has run: the list copy goes back to the pool at once (a group can wait long in a free cache).
    if (JobListCopy* copy = group->listCopy)
    {
        group->listCopy = nullptr;
        m_FreeListCopies.Push(copy);
    }
    if (ThreadCache* cache = ThisThreadCache())
        cache->groups.Give(group, m_FreeGroups);
    else
        m_FreeGroups.Loose().Push(group);
}

void JobQueue::ReleaseJob(Job* job)
{
    if (ThreadCache* cache = ThisThreadCache())
        cache->jobs.Give(job, m_FreeJobs);
    else
        m_FreeJobs.Loose().Push(job);
}

void JobQueue::Shutdown(JobQueueQuitMode mode)
{
    int32_t running = kJobQueueRunning;
    if (mode == kJobQueueRunning || !m_QuitMode.compare_exchange_strong(running, mode))
        return;
    for (int32_t index = 0; index < m_WorkerCount; ++index)
        m_Wake.Signal();
    for (int32_t index = 0; index < m_WorkerCount; ++index)
        m_Workers[index].Join(true);
    for (int32_t index = m_WorkerCount - 1; index >= 0; --index)
        m_Workers[index].~Thread();
    if (m_Workers != nullptr)
        DeleteLabelled(m_Workers, kMemThread);
    m_Workers = nullptr;
    // Work scheduled from now on progresses through the waiters, as without workers.
    m_WorkerCount = 0;
    while (ExecuteMainThreadJobGroup())
    {
    }
}

void JobQueue::ScheduleSingleJob(JobWaitHandle& fence, JobFunction function, void* userData, int32_t flags)
{
    ScheduleJobs(fence, JobSource{function, nullptr, nullptr, userData}, 1, nullptr, nullptr, flags);
}

void JobQueue::ScheduleSingleJobAfter(JobWaitHandle& fence, JobFunction function, void* userData,
                                      const JobWaitHandle& dependency, int32_t flags)
{
    ScheduleJobs(fence, JobSource{function, nullptr, nullptr, userData}, 1, &dependency, nullptr, flags);
}

void JobQueue::ScheduleJobList(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count, int32_t flags)
{
    ScheduleJobs(fence, JobSource{nullptr, nullptr, jobs, nullptr}, count, nullptr, nullptr, flags);
}

void JobQueue::ScheduleJobListAfter(JobWaitHandle& fence, const JobListEntry* jobs, uint32_t count,
                                    const JobWaitHandle& dependency, int32_t flags)
{
    ScheduleJobs(fence, JobSource{nullptr, nullptr, jobs, nullptr}, count, &dependency, nullptr, flags);
}

void JobQueue::ScheduleParallelJob(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                                   uint32_t count, JobCombineFunction combine, int32_t flags)
{
    ScheduleJobs(fence, JobSource{nullptr, function, nullptr, userData}, count, nullptr, combine, flags);
}

void JobQueue::ScheduleParallelJobAfter(JobWaitHandle& fence, ParallelJobFunction function, void* userData,
                                        uint32_t count, const JobWaitHandle& dependency,
                                        JobCombineFunction combine, int32_t flags)
{
    ScheduleJobs(fence, JobSource{nullptr, function, nullptr, userData}, count, &dependency, combine, flags);
}

void JobQueue::ScheduleParallelRangeJob(JobWaitHandle& fence, ParallelRangeJobFunction function,
                                        void* userData, uint32_t count, JobCombineFunction combine,
                                        int32_t flags)
{
    ScheduleJobs(fence, JobSource{nullptr, nullptr, nullptr, userData, function}, count, nullptr, combine,
                 flags);
}

JobWaitHandle JobQueue::ResolveDependency(const JobWaitHandle* dependency, int32_t flags)
{
    if (dependency != nullptr && !dependency->IsEmpty())
        return *dependency;
    if ((flags & kJobScheduleNoImplicitDependency) != 0)
        return JobWaitHandle{};
    return JobWaitHandle{&m_DefaultGroup, 0};
}

void JobQueue::ScheduleJobs(JobWaitHandle& fence, const JobSource& source, uint32_t count,
                            const JobWaitHandle* dependency, JobCombineFunction combine, int32_t flags)
{
    // Copied first: the dependency may be the output fence itself, which the wait below empties.
    const JobWaitHandle resolvedDependency = ResolveDependency(dependency, flags);
    WaitForJobGroup(fence);
    if (count == 0)
        return;

    JobSource described = source;
    uint32_t jobCount = count;
    if (source.list != nullptr || source.parallel != nullptr || source.parallelRange != nullptr)
        jobCount = std::min(count, static_cast<uint32_t>(m_WorkerCount + 1) * kListJobsPerThread);

    Job* first = nullptr;
    JobGroup* group = AcquireGroup(jobCount, first);
    // A range function always takes its indices in chunks, however few there are.
    if (group != nullptr && (jobCount != count || source.parallelRange != nullptr))
    {
        if (source.list == nullptr)
            DescribeChunks(group, described, count, jobCount);
        else if (!PrepareListChunks(group, described, count, jobCount))
        {
            ReleaseGroupAndJobs(group);
            group = nullptr;
        }
    }
    if (group == nullptr)
    {
        // Out of memory (already reported): do the work here once its dependency is complete.
        WaitForFence(resolvedDependency, false);
        source.RunAll(count);
        if (combine != nullptr)
            combine(source.userData);
        return;
    }

    // One worker is woken here at most: the jobs of the group reach the ready stack together, and each
    // worker that takes one while more wait there wakes the next sleeper (WakeForMoreJobs), so the
    // wake-ups, a system call each, are spread over the workers instead of delaying the scheduling thread's
    // own share of the work.
    const int32_t mode = NormalizedScheduleMode(flags);
    fence = PrepareGroup(group, first, described, jobCount, resolvedDependency, combine, mode);
    switch (mode)
    {
    case kJobScheduleReadyAtOnce:
        m_Ready.PushChain(first, group->lastJob);
        WakeWorkers(1);
        break;
    case kJobScheduleMainThreadOnly:
        m_MainThread.Enqueue(group->node);
        break;
    default:
        EnqueuePendingGroup(group);
        WakeWorkers(1);
        break;
    }
}

bool JobQueue::PrepareListChunks(JobGroup* group, JobSource& source, uint32_t entryCount, uint32_t jobCount)
{
    JobListCopy* copy = m_FreeListCopies.Pop();
    if (copy == nullptr)
    {
        copy = NewObjectLabelled<JobListCopy>(kMemThread, __LINE__);
        if (copy == nullptr)
            return false;
        RecordAllocation(m_AllListCopies, copy);
    }
    if (copy->capacity < entryCount)
    {
        void* entries =
            OXLEN_NEW_BYTES(kMemThread, sizeof(JobListEntry) * uint64_t{entryCount}, alignof(JobListEntry));
        if (entries == nullptr)
        {
            m_FreeListCopies.Push(copy);
            return false;
        }
        if (copy->entries != nullptr)
            DeleteLabelled(copy->entries, kMemThread);
        copy->entries = static_cast<JobListEntry*>(entries);
        copy->capacity = entryCount;
    }
    group->listCopy = copy;
    std::copy(source.list, source.list + entryCount, copy->entries);
    source.ranges = copy->entries;
    DescribeChunks(group, source, entryCount, jobCount);
    return true;
}

void JobQueue::DescribeChunks(JobGroup* group, JobSource& source, uint32_t entryCount, uint32_t jobCount)
{
    group->listCursor.store(0, std::memory_order_relaxed);
    group->listChunk = std::max(entryCount / (jobCount * kListChunksPerJob), 1u);
    source.entryCount = entryCount;
    source.rangeCount = jobCount;
}

bool JobQueue::AddToRings(ThreadCache& cache, PendingGroupRing* rings, JobGroup* group)
{
    // Consecutive groups share a ring for a while, so that a worker taking them reads one ring's lines; a
    // full ring (its worker is behind, or lost its processor) passes the group on to the next one.
    for (uint32_t attempt = 0; attempt < m_RingsPerThread; ++attempt)
    {
        const bool added = rings[cache.nextRing].Add(group);
        if (!added || ++cache.addedToRing == kGroupsPerRingTurn)
        {
            cache.addedToRing = 0;
            if (++cache.nextRing == m_RingsPerThread)
                cache.nextRing = 0;
        }
        if (added)
            return true;
    }
    return false;
}

void JobQueue::EnqueuePending(JobQueueNode* first, JobQueueNode* last)
{
    ThreadCache* cache = ThisThreadCache();
    PendingGroupRing* rings = cache != nullptr && m_WorkerCount != 0 ? RingsOf(*cache) : nullptr;
    if (rings != nullptr)
    {
        for (JobQueueNode* node = first; node != nullptr;)
        {
            // Read before the group is handed out: its node may be reused at once.
            JobQueueNode* next = node == last ? nullptr : node->next.load(std::memory_order_relaxed);
            if (!AddToRings(*cache, rings, node->group.load(std::memory_order_relaxed)))
            {
                m_SharedPending.EnqueueChain(node, last);
                break;
            }
            node = next;
        }
    }
    else
    {
        m_SharedPending.EnqueueChain(first, last);
    }
}

void JobQueue::EnqueuePendingGroup(JobGroup* group)
{
    ThreadCache* cache = ThisThreadCache();
    PendingGroupRing* rings = cache != nullptr && m_WorkerCount != 0 ? RingsOf(*cache) : nullptr;
    if (rings == nullptr || !AddToRings(*cache, rings, group))
        m_SharedPending.Enqueue(group->node);
}

PendingGroupRing* JobQueue::RingsOf(ThreadCache& cache)
{
    if (cache.rings != nullptr)
        return cache.rings;
    if (m_RingsPerThread == 0)
        return nullptr;
    void* storage = OXLEN_NEW_BYTES(kMemThread, sizeof(PendingGroupRing) * uint64_t{m_RingsPerThread},
                                    alignof(PendingGroupRing));
    if (storage == nullptr)
        return nullptr;
    auto* rings = static_cast<PendingGroupRing*>(storage);
    for (uint32_t index = 0; index < m_RingsPerThread; ++index)
        new (&rings[index]) PendingGroupRing();
    cache.rings = rings;
    // Every cache makes its rings once, so the table has room for all of them.
    m_RingTable[m_RingTableCount.fetch_add(1)].store(rings, std::memory_order_release);
    return rings;
}

template <typename BeforeTaking>
JobGroup* JobQueue::TakePendingGroup(uint32_t ring, bool everywhere, JobQueueNode*& node,
                                     BeforeTaking beforeTaking)
{
    bool announced = false;
    auto announce = [&]
    {
        if (!announced)
            beforeTaking();
        announced = true;
    };
    auto takeFromRing = [&](uint32_t index) -> JobGroup*
    {
        const int32_t tableCount = m_RingTableCount.load(std::memory_order_acquire);
        for (int32_t tableIndex = 0; tableIndex < tableCount; ++tableIndex)
        {
            PendingGroupRing* rings = m_RingTable[tableIndex].load(std::memory_order_acquire);
            // A plain look first: idle threads poll here.
            if (rings == nullptr || rings[index].IsEmpty())
                continue;
            announce();
            JobGroup* following = nullptr;
            if (JobGroup* group = rings[index].Take(following))
            {
                // The same thread usually takes the next group of the ring too.
                if (following != nullptr)
                    PrefetchObjectForWrite(following, sizeof(JobGroup));
                node = group->node;
                return group;
            }
        }
        return nullptr;
    };

    if (ring < m_RingsPerThread)
    {
        if (JobGroup* group = takeFromRing(ring))
            return group;
    }
    if (!m_SharedPending.IsEmpty())
    {
        announce();
        if ((node = m_SharedPending.Dequeue()) != nullptr)
            return node->group.load(std::memory_order_relaxed);
    }
    for (uint32_t index = 0; everywhere && index < m_RingsPerThread; ++index)
    {
        if (index == ring)
            continue;
        if (JobGroup* group = takeFromRing(index))
            return group;
    }
    return nullptr;
}

bool JobQueue::PendingIsEmpty(uint32_t ring, uint64_t& looks) const
{
    ++looks;
    if (!m_SharedPending.IsEmpty())
        return false;
    const int32_t tableCount = m_RingTableCount.load(std::memory_order_acquire);
    for (int32_t tableIndex = 0; tableIndex < tableCount; ++tableIndex)
    {
        const PendingGroupRing* rings = m_RingTable[tableIndex].load(std::memory_order_acquire);
        if (rings == nullptr)
            continue;
        for (uint32_t index = 0; index < m_RingsPerThread; ++index)
        {
            if (ring != kAllRings && index != ring)
                continue;
            ++looks;
            if (!rings[index].IsEmpty())
                return false;
        }
    }
    return true;
}

bool JobQueue::GroupBeingStarted() const
{
    if (m_UncachedThreadsStartingGroups.load() > 0)
        return true;
    for (int32_t index = 0; index < m_ThreadCacheCount; ++index)
    {
        if (m_ThreadCaches[index].startingGroup.load() != 0)
            return true;
    }
    return false;
}

JobWaitHandle JobQueue::PrepareGroup(JobGroup* group, Job* first, const JobSource& source, uint32_t count,
                                     const JobWaitHandle& dependency, JobCombineFunction combine,
                                     int32_t mode)
{
    uint32_t index = 0;
    for (Job* job = first; job != nullptr; job = job->next.load(std::memory_order_relaxed))
        source.Describe(*job, index++);
    // The group's second line is written only when it changes: a worker taking the group would otherwise
    // wait for it to come back from the scheduling thread, and the scheduling thread for it to come back
    // from the worker.
    group->combine = combine;
    if (combine != nullptr)
        group->combineUserData = source.userData;
    group->dependency = dependency;
    group->scheduleMode.store(mode, std::memory_order_relaxed);

    const uint64_t version = group->jobsAndVersion.Load().count;
    if (mode == kJobScheduleReadyAtOnce)
    {
        group->remaining.store(count, std::memory_order_relaxed);
        group->jobsAndVersion.StoreCount(version + 1);
    }
    else
    {
        group->remaining.store(count | JobGroup::kQueuedBit, std::memory_order_relaxed);
        group->jobsAndVersion.StorePointer(first);
    }
    return JobWaitHandle{group, static_cast<uint32_t>(version + 2)};
}

JobGroup* JobQueue::AcquireGroup(uint32_t count, Job*& first)
{
    ThreadCache* cache = ThisThreadCache();
    JobGroup* group = cache != nullptr ? cache->groups.Take(m_FreeGroups) : m_FreeGroups.Loose().Pop();
    if (group == nullptr)
    {
        group = NewObjectLabelled<JobGroup>(kMemThread, __LINE__);
        if (group == nullptr)
            return nullptr;
        group->ownNode.group.store(group, std::memory_order_relaxed);
        group->node = &group->ownNode;
        RecordAllocation(m_AllGroups, group);
    }

    // The first job is the group's own, so that a group of one job is one object to take and fill.
    first = &group->firstJob;
    first->group = group;
    first->next.store(nullptr, std::memory_order_relaxed);
    Job* last = first;
    for (uint32_t index = 1; index < count; ++index)
    {
        Job* job = cache != nullptr ? cache->jobs.Take(m_FreeJobs) : m_FreeJobs.Loose().Pop();
        if (job == nullptr)
        {
            job = NewObjectLabelled<Job>(kMemThread, __LINE__);
            if (job != nullptr)
                RecordAllocation(m_AllJobs, job);
        }
        if (job == nullptr)
        {
            group->lastJob = last;
            ReleaseGroupAndJobs(group);
            return nullptr;
        }
        job->group = group;
        job->next.store(nullptr, std::memory_order_relaxed);
        last->next.store(job, std::memory_order_relaxed);
        last = job;
    }
    group->lastJob = last;
    return group;
}

void JobQueue::WakeWorkers(uint32_t jobCount)
{
    if (m_WorkerCount == 0)
        return;
    // The jobs were published before this look; the last watcher going to sleep fences its own side.
    asymmetric_fence::Light();
    uint32_t watching = static_cast<uint32_t>(m_Watching.count.load(std::memory_order_relaxed));
    // A worker woken to watch in place of the last watcher will look at the work before it watches or
    // sleeps: it counts as watching, so that the scheduling thread pays no wake-up while it is on its way.
    if (watching == 0 && m_Watching.handoff.load(std::memory_order_relaxed) != 0)
        watching = 1;
    const uint32_t wanted = std::min(jobCount, static_cast<uint32_t>(m_WorkerCount));
    for (uint32_t index = watching; index < wanted; ++index)
        m_Wake.Signal();
}

void JobQueue::WakeForMoreJobs(const JobGroup* group)
{
    if (m_Ready.IsEmpty())
        return;
    // All at once: woken one by one, each worker waking the next, the jobs of a group reached the workers one
    // wake-up latency apart, and a waiting thread ran nearly all of them meanwhile.
    const uint32_t unfinished = group->remaining.load(std::memory_order_relaxed) & ~JobGroup::kQueuedBit;
    const uint32_t others = std::max(unfinished, 2u) - 1;
    m_Wake.WakeSleepers(static_cast<int32_t>(std::min(others, static_cast<uint32_t>(m_WorkerCount))));
}

void* JobQueue::WorkerLoop(void* queue)
{
    auto* self = static_cast<JobQueue*>(queue);
    self->RunWorker(self->m_WorkersStarted.fetch_add(1));
    return nullptr;
}

void JobQueue::PassOnWakeUp()
{
    if (m_Watching.handoff.load(std::memory_order_relaxed) != 0)
        m_Wake.Signal();
    else if (uint64_t looks = 0;
             m_Watching.count.load(std::memory_order_relaxed) == 0 && !PendingIsEmpty(kAllRings, looks))
        m_Wake.WakeSleepers(1);
}

void JobQueue::RunWorker(uint32_t ring)
{
    bool woken = false;
    for (;;)
    {
        const int32_t quitMode = m_QuitMode.load();
        if (quitMode == kJobQueueStopNow)
            return;
        if (Job* job = m_Ready.Pop())
        {
            if (std::exchange(woken, false))
                PassOnWakeUp();
            WakeForMoreJobs(job->group);
            RunJob(job, 1);
            continue;
        }
        const bool stopWhenIdle = quitMode == kJobQueueStopWhenIdle;
        // A woken worker that finds work passes its wake-up on before it runs it.
        if (StartPendingGroup(ring, true, std::exchange(woken, false)))
            continue;
        if (stopWhenIdle)
        {
            // Another thread is about to push the jobs of the group it took.
            if (!GroupBeingStarted())
                return;
            std::this_thread::yield();
            continue;
        }
        if (!WatchForWork())
        {
            m_Wake.Wait();
            woken = true;
        }
    }
}

bool JobQueue::WorkVisible(uint64_t& looks) const
{
    return !m_Ready.IsEmpty() || !PendingIsEmpty(kAllRings, looks) ||
           m_QuitMode.load(std::memory_order_relaxed) != kJobQueueRunning;
}

bool JobQueue::WatchForWork()
{
    // Only a few workers watch at once; the others sleep. A watching worker keeps a processor busy that, on
    // a loaded machine, the threads with work need, and one or two watchers take tiny jobs as fast as one
    // thread schedules them.
    int32_t watching = m_Watching.count.load(std::memory_order_relaxed);
    do
    {
        if (watching >= kMaxWatchingWorkers)
            return false;
    } while (!m_Watching.count.compare_exchange_weak(watching, watching + 1));
    // The watch is taken: a handoff on its way is done.
    m_Watching.handoff.store(0, std::memory_order_relaxed);

    // Leaving to run work, the watcher wakes a sleeper to watch in its place (more work may follow at once)
    // and marks the handoff while it still holds the watch, so that a scheduling thread sees either the
    // watcher or the handoff, and the next worker to take the watch clears the mark after this store.
    auto handOffWatch = [this]
    {
        m_Watching.handoff.store(1, std::memory_order_relaxed);
        m_Watching.count.fetch_sub(1);
        m_Wake.Signal();
    };
    uint64_t looks = 0;
    auto countLooks = [this, &looks] { m_Watching.ringLooks.fetch_add(looks, std::memory_order_relaxed); };
    for (uint32_t spin = 1; spin <= kIdleSpins && looks < kIdleRingLooks; ++spin)
    {
        if (WorkVisible(looks))
        {
            countLooks();
            handOffWatch();
            return true;
        }
        // On a busy machine the processor goes to a thread with work (often the one scheduling ours). Away
        // from its processor the worker does not count as watching, so that work scheduled meanwhile wakes a
        // sleeper: on a loaded machine a yield can last milliseconds, and every job scheduled in that time
        // waited for it. Back, it looks again only when no other worker took the watch.
        if (spin % kSpinsBetweenYields == 0)
        {
            m_Watching.count.fetch_sub(1);
            std::this_thread::yield();
            int32_t none = 0;
            if (!m_Watching.count.compare_exchange_strong(none, 1))
            {
                countLooks();
                return false;
            }
            m_Watching.handoff.store(0, std::memory_order_relaxed);
            continue;
        }
        CpuPause();
    }
    // A thread that published work while it saw this worker watching woke nobody: the last watcher makes
    // that work visible before it gives up.
    countLooks();
    if (m_Watching.count.fetch_sub(1) != 1)
        return false;
    asymmetric_fence::Heavy();
    if (uint64_t lastLooks = 0; !WorkVisible(lastLooks))
        return false;
    // Several groups may have been published unseen, and this worker takes one: it takes the watch back to
    // hand it over as a watcher that finds work does, so that a sleeper follows for the rest. When another
    // worker took the watch meanwhile, that watcher sees the rest.
    int32_t none = 0;
    if (m_Watching.count.compare_exchange_strong(none, 1))
        handOffWatch();
    else
        m_Wake.WakeSleepers(1);
    return true;
}

bool JobQueue::DependencyComplete(const JobGroup* group) const
{
    const JobWaitHandle& dependency = group->dependency;
    if (dependency.group == nullptr || dependency.group == &m_DefaultGroup)
        return true;
    const uint32_t version = VersionOf(dependency.group);
    return version != dependency.fenceValue - 2 && version != dependency.fenceValue - 1;
}

bool JobQueue::StartPendingGroup(uint32_t ring, bool everywhere, bool passOnWakeUp, bool* putBack)
{
    // The flag is the thread's own (no line shared with the other threads); it is raised before a group is
    // taken, so a thread that finds nothing pending afterwards also sees the flag.
    std::atomic<int32_t>* starting = nullptr;
    JobQueueNode* node = nullptr;
    JobGroup* group = TakePendingGroup(ring, everywhere, node,
                                       [&]
                                       {
                                           ThreadCache* cache = ThisThreadCache();
                                           starting = cache != nullptr ? &cache->startingGroup
                                                                       : &m_UncachedThreadsStartingGroups;
                                           starting->fetch_add(1);
                                       });
    if (group == nullptr)
    {
        if (starting != nullptr)
            starting->fetch_sub(1);
        return false;
    }
    if (putBack != nullptr && !DependencyComplete(group))
    {
        // Back to the pending queue for a worker, which wakes if none watches: nobody may wait for it.
        SetNode(group, node);
        EnqueuePendingGroup(group);
        starting->fetch_sub(1);
        WakeWorkers(1);
        *putBack = true;
        return false;
    }
    if (passOnWakeUp)
        PassOnWakeUp();
    Job* first = ClaimJobs(group);
    if (first == nullptr)
    {
        starting->fetch_sub(1);
        LeaveQueue(group, node);
        return true;
    }
    SetNode(group, node);
    PushJobsAfter(first, group);
    starting->fetch_sub(1);
    WakeForMoreJobs(group);
    RunJob(first, 1 + JobGroup::kQueuedBit);
    return true;
}

// Called by the thread that took the group out of a queue: the queue's reference keeps the group from
// being reused meanwhile, and its version changes only together with a null job pointer, so a job pointer
// read here belongs with the version read before it and only another claim can make the exchange fail.
Job* JobQueue::ClaimJobs(JobGroup* group)
{
    PointerAndCount<Job> state = group->jobsAndVersion.Load();
    Job* first = state.pointer;
    if (first == nullptr ||
        !group->jobsAndVersion.CompareExchange(state, PointerAndCount<Job>{nullptr, state.count + 1}))
        return nullptr;
    return first;
}

Job* JobQueue::ClaimJobsAtVersion(JobGroup* group, uint32_t version)
{
    PointerAndCount<Job> state = group->jobsAndVersion.Load();
    Job* first = state.pointer;
    if (first == nullptr || static_cast<uint32_t>(state.count) != version ||
        !group->jobsAndVersion.CompareExchange(state, PointerAndCount<Job>{nullptr, state.count + 1}))
        return nullptr;
    return first;
}

void JobQueue::PushJobsAfter(Job* first, JobGroup* group)
{
    if (Job* second = first->next.load(std::memory_order_relaxed))
        m_Ready.PushChain(second, group->lastJob);
}

void JobQueue::LeaveQueue(JobGroup* group, JobQueueNode* node)
{
    SetNode(group, node);
    const uint32_t remaining = group->remaining.fetch_sub(JobGroup::kQueuedBit) - JobGroup::kQueuedBit;
    if (remaining != 0)
        return;
    // Every job has run; the last one may still be writing the completion version.
    while ((group->jobsAndVersion.Load().count & 1) != 0)
        std::this_thread::yield();
    ReleaseGroup(group);
}

void JobQueue::RunJob(Job* job, uint32_t countToRemove)
{
    JobGroup* group = job->group;
    // The group's own first job goes with the group; it must not be touched once the group is released.
    const bool pooledJob = job != &group->firstJob;
    // Counted from before the dependency wait: the job is claimed, so its group cannot complete meanwhile.
    ++t_ClaimedJobs;
    if (group->dependency.group != nullptr && group->dependency.group != &m_DefaultGroup)
        WaitForFence(group->dependency, false);

    if (job->rangeCount != 0)
        RunChunks(*job);
    else if ((job->index & Job::kParallelBit) != 0)
        job->function.parallel(job->userData, job->index & ~Job::kParallelBit);
    else
        job->function.single(job->userData);
    --t_ClaimedJobs;

    const uint32_t remaining = group->remaining.fetch_sub(countToRemove) - countToRemove;
    if ((remaining & ~JobGroup::kQueuedBit) == 0)
    {
        if (group->combine != nullptr)
            group->combine(group->combineUserData);
        group->jobsAndVersion.StoreCount(group->jobsAndVersion.Load().count + 1);
        if (remaining == 0)
            ReleaseGroup(group);
    }
    if (pooledJob)
        ReleaseJob(job);
}

void JobQueue::RunChunks(const Job& job)
{
    JobGroup* group = job.group;
    const uint64_t chunk = group->listChunk;
    for (;;)
    {
        const uint64_t begin = group->listCursor.fetch_add(chunk, std::memory_order_relaxed);
        if (begin >= job.rangeCount)
            return;
        const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(begin + chunk, job.rangeCount));
        if (job.range != nullptr)
        {
            for (uint32_t entry = static_cast<uint32_t>(begin); entry < end; ++entry)
                job.range[entry].function(job.range[entry].userData);
        }
        else if ((job.index & Job::kRangeBit) != 0)
        {
            job.function.parallelRange(job.userData, static_cast<uint32_t>(begin), end);
        }
        else
        {
            for (uint32_t index = static_cast<uint32_t>(begin); index < end; ++index)
                job.function.parallel(job.userData, index);
        }
    }
}

void JobQueue::ReleaseGroupAndJobs(JobGroup* group)
{
    if (Job* second = group->firstJob.next.load(std::memory_order_relaxed))
        m_FreeJobs.Loose().PushChain(second, group->lastJob);
    ReleaseGroup(group);
}

void JobQueue::WaitForJobGroup(JobWaitHandle& fence)
{
    WaitForFence(fence, true);
    fence.group = nullptr;
}

void JobQueue::WaitForFence(const JobWaitHandle& fence, bool allowMainThreadWork)
{
    JobGroup* group = fence.group;
    if (group == nullptr)
        return;
    const uint32_t waitingVersion = fence.fenceValue - 2;
    const uint32_t runningVersion = fence.fenceValue - 1;
    // The mode of this fence's use, or of a later use of the group, in which case the fence is complete.
    const bool mainThreadGroup =
        group->scheduleMode.load(std::memory_order_relaxed) == kJobScheduleMainThreadOnly;
    const bool runMainThreadGroups =
        allowMainThreadWork && mainThreadGroup && Thread::CurrentThreadIsMainThread();

    // Outside any job the waiter helps with other pending work (see below) until it meets a group whose
    // dependency is still running.
    bool helping = t_ClaimedJobs == 0;
    uint32_t idleLooks = 0;
    for (;;)
    {
        const uint32_t version = VersionOf(group);
        if (version != waitingVersion && version != runningVersion)
            break;
        if (version == waitingVersion && !mainThreadGroup)
        {
            if (Job* first = ClaimJobsAtVersion(group, waitingVersion))
            {
                // The group's other jobs go to the ready stack: a worker is woken for them (unless one
                // watches), and the first to take one wakes the others it needs.
                if (first->next.load(std::memory_order_relaxed) != nullptr)
                {
                    PushJobsAfter(first, group);
                    WakeWorkers(1);
                }
                RunJob(first, 1);
            }
            continue;
        }
        // The jobs of a main-thread group never reach the ready stack. While the awaited jobs run on other
        // threads, a waiter that runs no job itself starts pending groups of other work: a frame's waits
        // come one after the other, and the work it would otherwise only wait for is mostly its own. Only
        // groups whose dependency is complete: waiting for it here would tie this wait to unrelated work,
        // for ever when that is a main-thread group.
        bool putBack = false;
        const bool ranJob = runMainThreadGroups ? ExecuteMainThreadJobGroup()
                            : mainThreadGroup
                                ? false
                                : RunReadyJobOfGroup(group, runningVersion) ||
                                      (helping && StartPendingGroup(kAllRings, true, false, &putBack));
        if (putBack)
            helping = false;
        // A running job of a few microseconds is waited for on the processor; giving it up to another
        // process could cost a whole time slice.
        if (ranJob)
            idleLooks = 0;
        else if (++idleLooks < kIdleSpins)
            CpuPause();
        else
            std::this_thread::yield();
    }

    if (m_WorkerCount == 0)
        MovePendingGroupToReadyStack();
}

bool JobQueue::RunReadyJobOfGroup(JobGroup* group, uint32_t runningVersion)
{
    Job* setAsideFirst = nullptr;
    Job* setAsideLast = nullptr;
    uint32_t setAsideCount = 0;
    Job* found = nullptr;
    while (Job* job = m_Ready.Pop())
    {
        // A job of this group is one of the awaited use only while the group still runs at that version: the
        // group may have completed and been reused since the wait looked. Running a job of a later use
        // here could make this thread wait, under the awaited work, for work that waits for it.
        if (job->group == group && VersionOf(group) == runningVersion)
        {
            found = job;
            break;
        }
        job->next.store(setAsideFirst, std::memory_order_relaxed);
        if (setAsideFirst == nullptr)
            setAsideLast = job;
        setAsideFirst = job;
        ++setAsideCount;
    }
    if (setAsideFirst != nullptr)
    {
        m_Ready.PushChain(setAsideFirst, setAsideLast);
        WakeWorkers(setAsideCount);
    }
    if (found == nullptr)
        return false;
    RunJob(found, 1);
    return true;
}

void JobQueue::MovePendingGroupToReadyStack()
{
    JobQueueNode* node = nullptr;
    JobGroup* group = TakePendingGroup(kAllRings, true, node, [] {});
    if (group == nullptr)
        return;
    if (Job* first = ClaimJobs(group))
        m_Ready.PushChain(first, group->lastJob);
    LeaveQueue(group, node);
}

bool JobQueue::ExecuteMainThreadJobGroup()
{
    JobQueueNode* node = m_MainThread.Dequeue();
    if (node == nullptr)
        return false;
    JobGroup* group = node->group.load(std::memory_order_relaxed);
    Job* job = ClaimJobs(group);
    if (job == nullptr)
    {
        LeaveQueue(group, node);
        return true;
    }
    SetNode(group, node);
    uint32_t countToRemove = 1 + JobGroup::kQueuedBit;
    while (job != nullptr)
    {
        Job* next = job->next.load(std::memory_order_relaxed);
        RunJob(job, countToRemove);
        countToRemove = 1;
        job = next;
    }
    return true;
}

bool JobQueue::RunOneJobIfAny()
{
    if (Job* job = m_Ready.Pop())
    {
        RunJob(job, 1);
        return true;
    }
    return StartPendingGroup(kAllRings, true, false);
}
