#include "Runtime/foundation/jobs/JobQueue.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/CpuPause.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <new>
#include <thread>

namespace
{
// How long an idle worker keeps looking for work before it sleeps (about 20 to 100 microseconds): sleeping
// and being woken cost several microseconds each, more than the gaps between the jobs of a busy frame.
constexpr uint32_t kIdleSpins = 2000;

uint32_t VersionOf(const JobGroup* group)
{
    return static_cast<uint32_t>(group->jobsAndVersion.Load().count);
}

// Writes the group's pair where no other thread can change it (they can only fail to claim it).
void SetJobsAndVersion(JobGroup* group, Job* first, uint64_t version)
{
    PointerAndCount<Job> current = group->jobsAndVersion.Load();
    while (!group->jobsAndVersion.CompareExchange(current, PointerAndCount<Job>{first, version}))
    {
    }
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

int32_t NormalizedScheduleMode(int32_t flags)
{
    const int32_t mode = flags & ~kJobScheduleNoImplicitDependency;
    return mode == kJobScheduleReadyAtOnce || mode == kJobScheduleMainThreadOnly ? mode : kJobSchedulePending;
}
} // namespace

void JobQueue::JobSource::Describe(Job& job, uint32_t index) const
{
    if (list != nullptr)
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

void JobQueue::JobSource::Run(uint32_t index) const
{
    if (list != nullptr)
        list[index].function(list[index].userData);
    else if (parallel != nullptr)
        parallel(userData, index);
    else
        single(userData);
}

JobQueue::JobQueue(int32_t workerCount, int32_t affinityBase, const char* threadName)
    : m_Pending(&m_PendingSpare), m_MainThread(&m_MainThreadSpare), m_WorkerCount(std::max(workerCount, 0)),
      m_Wake(m_WorkerCount), m_Id(g_NextQueueId.fetch_add(1))
{
    const int32_t cacheCount = m_WorkerCount + kSchedulingThreadCaches;
    if (void* caches = OXLEN_NEW_BYTES(kMemThread, sizeof(ThreadCache) * static_cast<uint64_t>(cacheCount),
                                       alignof(ThreadCache)))
    {
        m_ThreadCaches = static_cast<ThreadCache*>(caches);
        for (int32_t index = 0; index < cacheCount; ++index)
            new (&m_ThreadCaches[index]) ThreadCache();
        m_ThreadCacheCount = cacheCount;
    }
    if (m_WorkerCount == 0)
        return;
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
    if (m_ThreadCaches != nullptr)
        DeleteLabelled(m_ThreadCaches, kMemThread);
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
    if (ThreadCache* cache = ThisThreadCache())
        cache->groups.Give(group->node, m_FreeGroups);
    else
        m_FreeGroups.Push(group->node);
}

void JobQueue::ReleaseJob(Job* job)
{
    if (ThreadCache* cache = ThisThreadCache())
        cache->jobs.Give(job, m_FreeJobs);
    else
        m_FreeJobs.Push(job);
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

    Job* first = nullptr;
    JobGroup* group = AcquireGroup(count, first);
    if (group == nullptr)
    {
        // Out of memory (already reported): do the work here once its dependency is complete.
        WaitForFence(resolvedDependency, false);
        for (uint32_t index = 0; index < count; ++index)
            source.Run(index);
        if (combine != nullptr)
            combine(source.userData);
        return;
    }

    const int32_t mode = NormalizedScheduleMode(flags);
    fence = PrepareGroup(group, first, source, count, resolvedDependency, combine, mode);
    switch (mode)
    {
    case kJobScheduleReadyAtOnce:
        m_Ready.PushChain(first, group->lastJob);
        WakeWorkers(count);
        break;
    case kJobScheduleMainThreadOnly:
        m_MainThread.Enqueue(group->node);
        break;
    default:
        m_Pending.Enqueue(group->node);
        WakeWorkers(count);
        break;
    }
}

JobWaitHandle JobQueue::PrepareGroup(JobGroup* group, Job* first, const JobSource& source, uint32_t count,
                                     const JobWaitHandle& dependency, JobCombineFunction combine,
                                     int32_t mode)
{
    uint32_t index = 0;
    for (Job* job = first; job != nullptr; job = job->next.load(std::memory_order_relaxed))
        source.Describe(*job, index++);
    group->combine = combine;
    group->combineUserData = source.userData;
    group->dependency = dependency;
    group->scheduleMode.store(mode, std::memory_order_relaxed);

    const uint64_t version = group->jobsAndVersion.Load().count;
    if (mode == kJobScheduleReadyAtOnce)
    {
        group->remaining.store(count, std::memory_order_relaxed);
        SetJobsAndVersion(group, nullptr, version + 1);
    }
    else
    {
        group->remaining.store(count | JobGroup::kQueuedBit, std::memory_order_relaxed);
        SetJobsAndVersion(group, first, version);
    }
    return JobWaitHandle{group, static_cast<uint32_t>(version + 2)};
}

JobGroup* JobQueue::AcquireGroup(uint32_t count, Job*& first)
{
    ThreadCache* cache = ThisThreadCache();
    JobGroup* group = nullptr;
    if (JobQueueNode* node = cache != nullptr ? cache->groups.Take(m_FreeGroups) : m_FreeGroups.Pop())
    {
        group = node->group.load(std::memory_order_relaxed);
    }
    else
    {
        group = NewObjectLabelled<JobGroup>(kMemThread, __LINE__);
        if (group == nullptr)
            return nullptr;
        group->ownNode.group.store(group, std::memory_order_relaxed);
        group->node = &group->ownNode;
        RecordAllocation(m_AllGroups, group);
    }

    first = nullptr;
    Job* last = nullptr;
    for (uint32_t index = 0; index < count; ++index)
    {
        Job* job = cache != nullptr ? cache->jobs.Take(m_FreeJobs) : m_FreeJobs.Pop();
        if (job == nullptr)
        {
            job = NewObjectLabelled<Job>(kMemThread, __LINE__);
            if (job != nullptr)
                RecordAllocation(m_AllJobs, job);
        }
        if (job == nullptr)
        {
            if (first != nullptr)
                m_FreeJobs.PushChain(first, last);
            ReleaseGroup(group);
            return nullptr;
        }
        job->group = group;
        job->next.store(nullptr, std::memory_order_relaxed);
        if (last != nullptr)
            last->next.store(job, std::memory_order_relaxed);
        else
            first = job;
        last = job;
    }
    group->lastJob = last;
    return group;
}

void JobQueue::WakeWorkers(uint32_t jobCount)
{
    const uint32_t count = std::min(jobCount, static_cast<uint32_t>(m_WorkerCount));
    for (uint32_t index = 0; index < count; ++index)
        m_Wake.Signal();
}

void* JobQueue::WorkerLoop(void* queue)
{
    static_cast<JobQueue*>(queue)->RunWorker();
    return nullptr;
}

void JobQueue::RunWorker()
{
    while (m_QuitMode.load() != kJobQueueStopNow)
    {
        if (Job* job = m_Ready.Pop())
        {
            RunJob(job, 1);
            continue;
        }
        if (StartPendingGroup())
            continue;
        // Another worker is about to push the jobs of the group it took.
        if (m_WorkersStartingGroups.load() > 0)
        {
            std::this_thread::yield();
            continue;
        }
        if (m_QuitMode.load() == kJobQueueStopWhenIdle)
            return;
        if (!WorkArrivesSoon())
            m_Wake.Wait();
    }
}

bool JobQueue::WorkArrivesSoon() const
{
    for (uint32_t spin = 0; spin < kIdleSpins; ++spin)
    {
        if (!m_Ready.IsEmpty() || !m_Pending.IsEmpty() ||
            m_QuitMode.load(std::memory_order_relaxed) != kJobQueueRunning)
            return true;
        CpuPause();
    }
    return false;
}

bool JobQueue::StartPendingGroup()
{
    // A plain look first: idle workers poll here, and the count below is shared by all of them.
    if (m_Pending.IsEmpty())
        return false;
    m_WorkersStartingGroups.fetch_add(1);
    JobQueueNode* node = m_Pending.Dequeue();
    if (node == nullptr)
    {
        m_WorkersStartingGroups.fetch_sub(1);
        return false;
    }
    JobGroup* group = node->group.load(std::memory_order_relaxed);
    Job* first = ClaimJobs(group);
    if (first == nullptr)
    {
        m_WorkersStartingGroups.fetch_sub(1);
        LeaveQueue(group, node);
        return true;
    }
    group->node = node;
    PushJobsAfter(first, group);
    m_WorkersStartingGroups.fetch_sub(1);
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
    group->node = node;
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
    if (group->dependency.group != nullptr && group->dependency.group != &m_DefaultGroup)
        WaitForFence(group->dependency, false);

    if ((job->index & Job::kParallelBit) != 0)
        job->function.parallel(job->userData, job->index & ~Job::kParallelBit);
    else
        job->function.single(job->userData);

    const uint32_t remaining = group->remaining.fetch_sub(countToRemove) - countToRemove;
    if ((remaining & ~JobGroup::kQueuedBit) == 0)
    {
        if (group->combine != nullptr)
            group->combine(group->combineUserData);
        SetJobsAndVersion(group, nullptr, group->jobsAndVersion.Load().count + 1);
        if (remaining == 0)
            ReleaseGroup(group);
    }
    ReleaseJob(job);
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

    for (;;)
    {
        const uint32_t version = VersionOf(group);
        if (version != waitingVersion && version != runningVersion)
            break;
        if (version == waitingVersion && !mainThreadGroup)
        {
            if (Job* first = ClaimJobsAtVersion(group, waitingVersion))
            {
                PushJobsAfter(first, group);
                RunJob(first, 1);
            }
            continue;
        }
        // The jobs of a main-thread group never reach the ready stack.
        const bool ranJob = runMainThreadGroups
                                ? ExecuteMainThreadJobGroup()
                                : !mainThreadGroup && RunReadyJobOfGroup(group, runningVersion);
        if (!ranJob)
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
    JobQueueNode* node = m_Pending.Dequeue();
    if (node == nullptr)
        return;
    JobGroup* group = node->group.load(std::memory_order_relaxed);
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
    group->node = node;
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
    return StartPendingGroup();
}
