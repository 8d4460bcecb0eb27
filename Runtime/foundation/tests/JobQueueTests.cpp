// Job queue tests, in this order:
//   fences and groups without workers; lists, parallel and range jobs; single jobs over the workers;
//   copies of long lists and the pending rings; work scheduled while the workers sleep;
//   dependencies and fences from several threads; waiters that run work; main-thread groups;
//   shut-down, destruction and the workers' names.

#include "Runtime/foundation/jobs/JobQueue.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <pthread.h>
#include <thread>
#include <vector>

namespace
{
// Holds jobs until the test opens it.
struct Gate
{
    std::atomic<bool> open{false};
    std::atomic<int> waiting{0};

    void Pass()
    {
        waiting.fetch_add(1);
        while (!open.load())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    void WaitForWaiters(int count) const
    {
        while (waiting.load() < count)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
};

void PassGate(void* gate)
{
    static_cast<Gate*>(gate)->Pass();
}

void IncrementCounter(void* counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

// Counts calls per index and which threads made them; the combine step records how many indices had run.
struct ParallelRecord
{
    explicit ParallelRecord(uint32_t count) : calls(count), threads(count) {}

    std::vector<std::atomic<int>> calls;
    std::vector<pthread_t> threads;
    std::atomic<int> total{0};
    std::atomic<int> combines{0};
    std::atomic<int> totalAtCombine{-1};

    static void Run(void* data, uint32_t index)
    {
        auto* record = static_cast<ParallelRecord*>(data);
        record->calls[index].fetch_add(1);
        record->threads[index] = pthread_self();
        record->total.fetch_add(1);
    }
    static void Combine(void* data)
    {
        auto* record = static_cast<ParallelRecord*>(data);
        record->combines.fetch_add(1);
        record->totalAtCombine.store(record->total.load());
    }
    bool EveryIndexOnce() const
    {
        for (const std::atomic<int>& count : calls)
        {
            if (count.load() != 1)
                return false;
        }
        return true;
    }
};

class JobQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { Thread::SetMainThread(); }
    void MakeQueue(int32_t workers) { m_Queue = std::make_unique<JobQueue>(workers, -1, "OxlenWorker"); }
    JobQueue& Queue() { return *m_Queue; }
    // Destroys the queue while its workers wait at the gate, which opens shortly after.
    void DestroyQueueWhileTheGateOpens(Gate& gate)
    {
        std::thread opener(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                gate.open.store(true);
            });
        m_Queue.reset();
        opener.join();
    }

    std::unique_ptr<JobQueue> m_Queue;
};
} // namespace

TEST_F(JobQueueTest, EmptyAndCompletedFencesReturnAtOnceEvenAfterTheGroupIsReused)
{
    MakeQueue(0);
    JobWaitHandle empty;
    Queue().WaitForJobGroup(empty);

    std::atomic<int> first{0};
    JobWaitHandle fence;
    Queue().ScheduleSingleJob(fence, &IncrementCounter, &first, kJobSchedulePending);
    const JobWaitHandle staleCopy = fence;
    Queue().WaitForJobGroup(fence);
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_EQ(first.load(), 1);
    Queue().WaitForJobGroup(fence);

    // Without workers the next group is the same pooled group, now waiting at the old fence's value.
    std::atomic<int> second{0};
    JobWaitHandle next;
    Queue().ScheduleSingleJob(next, &IncrementCounter, &second, kJobSchedulePending);
    ASSERT_EQ(next.group, staleCopy.group);
    EXPECT_EQ(next.fenceValue, staleCopy.fenceValue + 2);
    JobWaitHandle stale = staleCopy;
    Queue().WaitForJobGroup(stale);
    EXPECT_EQ(second.load(), 0) << "the old fence was complete: nothing was run for it";
    Queue().WaitForJobGroup(next);
    EXPECT_EQ(second.load(), 1);
}

TEST_F(JobQueueTest, WithoutWorkersEveryKindOfGroupRunsWhenWaitedFor)
{
    MakeQueue(0);
    const int32_t modes[] = {kJobSchedulePending, kJobScheduleReadyAtOnce, kJobScheduleMainThreadOnly,
                             kJobSchedulePending | kJobScheduleNoImplicitDependency};
    for (int32_t mode : modes)
    {
        SCOPED_TRACE(mode);
        std::atomic<int> single{0};
        std::atomic<int> listed[3] = {};
        ParallelRecord parallel(10);
        const JobListEntry list[3] = {{&IncrementCounter, &listed[0]},
                                      {&IncrementCounter, &listed[1]},
                                      {&IncrementCounter, &listed[2]}};

        JobWaitHandle singleFence, listFence, parallelFence;
        Queue().ScheduleSingleJob(singleFence, &IncrementCounter, &single, mode);
        Queue().ScheduleJobListAfter(listFence, list, 3, singleFence, mode);
        Queue().ScheduleParallelJob(parallelFence, &ParallelRecord::Run, &parallel, 10,
                                    &ParallelRecord::Combine, mode);
        EXPECT_EQ(single.load() + parallel.total.load(), 0) << "nothing runs before a wait";

        Queue().WaitForJobGroup(listFence);
        EXPECT_EQ(single.load(), 1) << "the dependency ran first";
        for (std::atomic<int>& count : listed)
            EXPECT_EQ(count.load(), 1);
        Queue().WaitForJobGroup(parallelFence);
        EXPECT_TRUE(parallel.EveryIndexOnce());
        EXPECT_EQ(parallel.combines.load(), 1);
        EXPECT_EQ(parallel.totalAtCombine.load(), 10);
    }
    EXPECT_FALSE(Queue().RunOneJobIfAny());
}

TEST_F(JobQueueTest, WithoutWorkersRunOneJobIfAnyStartsPendingGroups)
{
    MakeQueue(0);
    std::atomic<int> counter{0};
    JobWaitHandle fences[3];
    for (JobWaitHandle& fence : fences)
        Queue().ScheduleSingleJob(fence, &IncrementCounter, &counter, kJobSchedulePending);
    int runs = 0;
    while (Queue().RunOneJobIfAny())
        ++runs;
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(counter.load(), 3);
    for (JobWaitHandle& fence : fences)
        Queue().WaitForJobGroup(fence);
}

TEST_F(JobQueueTest, ListsAndParallelJobsRunEveryJobOnceWithTheCombineLast)
{
    MakeQueue(3);
    for (int32_t mode : {kJobSchedulePending, kJobScheduleReadyAtOnce})
    {
        SCOPED_TRACE(mode);
        for (int round = 0; round < 20; ++round)
        {
            ParallelRecord record(1000);
            JobWaitHandle fence;
            Queue().ScheduleParallelJob(fence, &ParallelRecord::Run, &record, 1000, &ParallelRecord::Combine,
                                        mode);
            Queue().WaitForJobGroup(fence);
            ASSERT_TRUE(record.EveryIndexOnce());
            ASSERT_EQ(record.combines.load(), 1);
            ASSERT_EQ(record.totalAtCombine.load(), 1000);
        }
    }

    std::atomic<int> counters[5] = {};
    JobListEntry list[5];
    for (int index = 0; index < 5; ++index)
        list[index] = {&IncrementCounter, &counters[index]};
    JobWaitHandle fence;
    Queue().ScheduleJobList(fence, list, 5, kJobSchedulePending);
    Queue().WaitForJobGroup(fence);
    for (std::atomic<int>& counter : counters)
        EXPECT_EQ(counter.load(), 1);

    // Nothing to schedule: no group, no call.
    ParallelRecord none(1);
    Queue().ScheduleParallelJob(fence, &ParallelRecord::Run, &none, 0, &ParallelRecord::Combine, 0);
    Queue().ScheduleJobList(fence, list, 0, 0);
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_EQ(none.combines.load(), 0);
}

namespace
{
// Counts the calls per index made through chunks, and chunks that were empty or reached past the count.
struct RangeRecord : ParallelRecord
{
    explicit RangeRecord(uint32_t count) : ParallelRecord(count), count(count) {}

    uint32_t count;
    std::atomic<int> badChunks{0};

    static void RunRange(void* data, uint32_t begin, uint32_t end)
    {
        auto* record = static_cast<RangeRecord*>(data);
        if (begin >= end || end > record->count)
            record->badChunks.fetch_add(1);
        for (uint32_t index = begin; index < end && index < record->count; ++index)
            Run(data, index);
    }
};
} // namespace

TEST_F(JobQueueTest, RangeJobsCoverEveryIndexOnceInChunksWithTheCombineLast)
{
    // Fewer indices than jobs, about as many, and many more: every index once, chunks within the count.
    for (int32_t workers : {0, 3})
    {
        MakeQueue(workers);
        for (int32_t mode : {kJobSchedulePending, kJobScheduleReadyAtOnce, kJobScheduleMainThreadOnly})
        {
            for (uint32_t count : {1u, 5u, 40u, 1000u, 100000u})
            {
                SCOPED_TRACE(testing::Message() << workers << " workers, mode " << mode << ", " << count);
                RangeRecord record(count);
                JobWaitHandle fence;
                Queue().ScheduleParallelRangeJob(fence, &RangeRecord::RunRange, &record, count,
                                                 &ParallelRecord::Combine, mode);
                Queue().WaitForJobGroup(fence);
                ASSERT_TRUE(record.EveryIndexOnce());
                EXPECT_EQ(record.badChunks.load(), 0);
                EXPECT_EQ(record.combines.load(), 1);
                EXPECT_EQ(record.totalAtCombine.load(), static_cast<int>(count));
            }
        }
    }
    RangeRecord none(1);
    JobWaitHandle fence;
    Queue().ScheduleParallelRangeJob(fence, &RangeRecord::RunRange, &none, 0, &ParallelRecord::Combine, 0);
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_EQ(none.total.load() + none.combines.load(), 0);
}

TEST_F(JobQueueTest, LongListsRunEveryEntryOnceFromTheirOwnCopy)
{
    // Long lists run in ranges of a copy of the entries: the caller's array may change once scheduled.
    for (int32_t workers : {0, 3})
    {
        MakeQueue(workers);
        for (int32_t mode : {kJobSchedulePending, kJobScheduleReadyAtOnce, kJobScheduleMainThreadOnly})
        {
            SCOPED_TRACE(testing::Message() << workers << " workers, mode " << mode);
            for (uint32_t count : {33u, 1000u, 5000u})
            {
                std::vector<std::atomic<int>> counters(count);
                std::atomic<int> stray{0};
                std::vector<JobListEntry> list(count);
                for (uint32_t index = 0; index < count; ++index)
                    list[index] = {&IncrementCounter, &counters[index]};
                JobWaitHandle fence;
                Queue().ScheduleJobList(fence, list.data(), count, mode);
                for (JobListEntry& entry : list)
                    entry.userData = &stray;
                Queue().WaitForJobGroup(fence);
                for (uint32_t index = 0; index < count; ++index)
                    ASSERT_EQ(counters[index].load(), 1) << index;
                EXPECT_EQ(stray.load(), 0);
            }
        }
    }
}

namespace
{
// Holds each job until `expected` jobs run at once, or counts it late when the deadline passes first.
struct ConcurrentRendezvous
{
    int expected = 0;
    std::atomic<int> arrived{0};
    std::atomic<int> late{0};
    std::chrono::steady_clock::time_point deadline;

    static void Meet(void* data)
    {
        auto* rendezvous = static_cast<ConcurrentRendezvous*>(data);
        rendezvous->arrived.fetch_add(1);
        while (rendezvous->arrived.load() < rendezvous->expected)
        {
            if (std::chrono::steady_clock::now() >= rendezvous->deadline)
            {
                rendezvous->late.fetch_add(1);
                return;
            }
            std::this_thread::yield();
        }
    }
};
} // namespace

TEST_F(JobQueueTest, SingleJobsScheduledOneByOneReachEveryWorker)
{
    // The watching worker hands the watch to a sleeper when it leaves to run a job, and a woken worker that
    // finds work at once passes the handoff on. Single jobs that each wait for all the others must end up on
    // every worker, without a waiter to run them: with a watcher present (no pause), on its way to sleep, and
    // with every worker asleep.
    constexpr int kWorkers = 3;
    MakeQueue(kWorkers);
    const std::chrono::microseconds pauses[] = {std::chrono::microseconds(0), std::chrono::microseconds(20),
                                                std::chrono::microseconds(5000)};
    for (std::chrono::microseconds pause : pauses)
    {
        for (int round = 0; round < 10; ++round)
        {
            SCOPED_TRACE(testing::Message() << pause.count() << " us, round " << round);
            std::atomic<int> warmUp{0};
            JobWaitHandle warmUpFence;
            Queue().ScheduleSingleJob(warmUpFence, &IncrementCounter, &warmUp, kJobSchedulePending);
            while (warmUp.load() == 0)
                std::this_thread::yield();
            std::this_thread::sleep_for(pause);

            ConcurrentRendezvous rendezvous;
            rendezvous.expected = kWorkers;
            rendezvous.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            JobWaitHandle fences[kWorkers];
            for (JobWaitHandle& fence : fences)
                Queue().ScheduleSingleJob(fence, &ConcurrentRendezvous::Meet, &rendezvous,
                                          kJobSchedulePending);
            while (rendezvous.arrived.load() < kWorkers &&
                   std::chrono::steady_clock::now() < rendezvous.deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            for (JobWaitHandle& fence : fences)
                Queue().WaitForJobGroup(fence);
            ASSERT_EQ(rendezvous.late.load(), 0) << "the jobs never ran on all workers at once";
            Queue().WaitForJobGroup(warmUpFence);
        }
    }
}

TEST_F(JobQueueTest, CopiesOfLongListsAreReusedNotKeptPerGroup)
{
    // Groups pass between the threads' free caches, so one thread's lists go through many groups; the copies
    // of their entries must not stay with each of them.
    MakeQueue(3);
    constexpr uint32_t kEntries = 20000;
    constexpr size_t kCopyBytes = sizeof(JobListEntry) * kEntries;
    std::atomic<int> counter{0};
    const std::vector<JobListEntry> list(kEntries, JobListEntry{&IncrementCounter, &counter});
    auto heapInUse = []
    {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    JobWaitHandle fence;
    Queue().ScheduleJobList(fence, list.data(), kEntries, kJobSchedulePending);
    Queue().WaitForJobGroup(fence);
    const size_t before = heapInUse();
    constexpr int kLists = 100;
    for (int index = 0; index < kLists; ++index)
    {
        Queue().ScheduleJobList(fence, list.data(), kEntries, kJobSchedulePending);
        Queue().WaitForJobGroup(fence);
    }
    EXPECT_EQ(counter.load(), static_cast<int>(kEntries) * (kLists + 1));
    // A copy goes back to the pool only after its list's fence is signalled, so on a loaded machine a few
    // copies can be out at once; one copy kept per group would hold about kLists of them.
    EXPECT_LT(heapInUse(), before + 32 * kCopyBytes);
}

TEST_F(JobQueueTest, PendingGroupsBeyondWhatTheRingsHoldAllRun)
{
    // The only worker is held while one thread schedules far more pending groups than its rings hold; the
    // rest go to the shared queue and nothing is lost.
    MakeQueue(1);
    Gate gate;
    JobWaitHandle blocked;
    Queue().ScheduleSingleJob(blocked, &PassGate, &gate, kJobScheduleReadyAtOnce);
    gate.WaitForWaiters(1);

    constexpr int kGroups = static_cast<int>(PendingGroupRing::kCapacity) + 1000;
    std::atomic<int> counter{0};
    std::vector<JobWaitHandle> fences(kGroups);
    for (JobWaitHandle& fence : fences)
        Queue().ScheduleSingleJob(fence, &IncrementCounter, &counter, kJobSchedulePending);
    gate.open.store(true);
    Queue().WaitForJobGroup(blocked);
    // The worker alone takes them all (no waiter helps meanwhile).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (counter.load() < kGroups && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(counter.load(), kGroups);
    for (JobWaitHandle& fence : fences)
        Queue().WaitForJobGroup(fence);
}

TEST_F(JobQueueTest, WorkScheduledWhileTheWorkersSleepRunsWithoutAWaiter)
{
    // Only a few workers watch for work and the rest sleep; after a pause every worker sleeps. Work nobody
    // waits for must still be taken: a lost wake-up would leave it pending for ever.
    MakeQueue(3);
    const std::chrono::microseconds pauses[] = {std::chrono::microseconds(0), std::chrono::microseconds(30),
                                                std::chrono::microseconds(300),
                                                std::chrono::microseconds(3000)};
    for (std::chrono::microseconds pause : pauses)
    {
        SCOPED_TRACE(pause.count());
        for (int round = 0; round < 20; ++round)
        {
            std::this_thread::sleep_for(pause);
            std::atomic<int> single{0};
            ParallelRecord parallel(6);
            JobWaitHandle singleFence, parallelFence;
            Queue().ScheduleSingleJob(singleFence, &IncrementCounter, &single, kJobSchedulePending);
            Queue().ScheduleParallelJob(parallelFence, &ParallelRecord::Run, &parallel, 6, nullptr,
                                        kJobScheduleReadyAtOnce);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while ((single.load() < 1 || parallel.total.load() < 6) &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            ASSERT_EQ(single.load(), 1);
            ASSERT_EQ(parallel.total.load(), 6);
            Queue().WaitForJobGroup(singleFence);
            Queue().WaitForJobGroup(parallelFence);
        }
    }
}

TEST_F(JobQueueTest, AnIdleWatchLooksAtABoundedNumberOfRingsHoweverManyThreadsSchedule)
{
    // Every thread that schedules pending work has a ring per worker, and a watching worker looks at all of
    // them at each step. Counted in steps alone, a watch over the rings of many threads lasted so long that
    // the watcher never slept between a game's frames. The looks of the watches after one job stay within a
    // few watches' worth (each at most 16,000 looks), whether one thread or nine made rings.
    constexpr int32_t kWorkers = 16;
    constexpr int kSchedulingThreads = 8;
    MakeQueue(kWorkers);
    auto waitUntilEveryWorkerSleeps = [&]
    {
        while (Queue().SleepingWorkerCount() < kWorkers)
            std::this_thread::yield();
    };
    auto looksAfterOneJob = [&]
    {
        waitUntilEveryWorkerSleeps();
        const uint64_t before = Queue().IdleRingLooks();
        std::atomic<int> counter{0};
        JobWaitHandle fence;
        Queue().ScheduleSingleJob(fence, &IncrementCounter, &counter, kJobSchedulePending);
        Queue().WaitForJobGroup(fence);
        waitUntilEveryWorkerSleeps();
        EXPECT_EQ(counter.load(), 1);
        return Queue().IdleRingLooks() - before;
    };
    const uint64_t oneThreadsRings = looksAfterOneJob();

    // Threads alive at the same time each claim a cache of their own and make their rings.
    std::atomic<int> scheduled{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < kSchedulingThreads; ++index)
        threads.emplace_back(
            [&]
            {
                std::atomic<int> counter{0};
                JobWaitHandle fence;
                Queue().ScheduleSingleJob(fence, &IncrementCounter, &counter, kJobSchedulePending);
                scheduled.fetch_add(1);
                while (scheduled.load() < kSchedulingThreads)
                    std::this_thread::yield();
                Queue().WaitForJobGroup(fence);
            });
    for (std::thread& thread : threads)
        thread.join();
    const uint64_t manyThreadsRings = looksAfterOneJob();

    constexpr uint64_t kFewWatches = 6 * 16000;
    EXPECT_LE(oneThreadsRings, kFewWatches);
    EXPECT_LE(manyThreadsRings, kFewWatches);
}

namespace
{
struct OrderedStep
{
    std::atomic<bool> done{false};
    std::atomic<bool> sawPredecessorDone{true};
    OrderedStep* predecessor = nullptr;

    static void Run(void* data)
    {
        auto* step = static_cast<OrderedStep*>(data);
        if (step->predecessor != nullptr && !step->predecessor->done.load())
            step->sawPredecessorDone.store(false);
        step->done.store(true);
    }
    static void RunSlowly(void* data)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Run(data);
    }
};
} // namespace

TEST_F(JobQueueTest, AGroupAfterAFenceStartsOnlyOnceThatFenceIsComplete)
{
    MakeQueue(3);
    // The dependent group is ready at once, so a worker takes its job before the slow group's.
    for (int round = 0; round < 20; ++round)
    {
        OrderedStep slow, dependent;
        dependent.predecessor = &slow;
        JobWaitHandle slowFence, dependentFence;
        Queue().ScheduleSingleJob(slowFence, &OrderedStep::RunSlowly, &slow, kJobSchedulePending);
        Queue().ScheduleSingleJobAfter(dependentFence, &OrderedStep::Run, &dependent, slowFence,
                                       kJobScheduleReadyAtOnce);
        Queue().WaitForJobGroup(dependentFence);
        EXPECT_TRUE(dependent.done.load());
        EXPECT_TRUE(dependent.sawPredecessorDone.load());
    }
}

TEST_F(JobQueueTest, DependencyChainsFromSeveralThreadsKeepTheirOrder)
{
    MakeQueue(3);
    constexpr int kThreads = 4;
    constexpr int kChainLength = 150;
    std::vector<std::thread> schedulers;
    std::atomic<int> failures{0};
    for (int thread = 0; thread < kThreads; ++thread)
    {
        schedulers.emplace_back(
            [&, thread]
            {
                std::vector<OrderedStep> steps(kChainLength);
                JobWaitHandle previous;
                std::vector<JobWaitHandle> fences(kChainLength);
                for (int index = 0; index < kChainLength; ++index)
                {
                    steps[index].predecessor = index > 0 ? &steps[index - 1] : nullptr;
                    const int32_t mode =
                        (index + thread) % 3 == 0 ? kJobScheduleReadyAtOnce : kJobSchedulePending;
                    Queue().ScheduleSingleJobAfter(fences[index], &OrderedStep::Run, &steps[index], previous,
                                                   mode);
                    previous = fences[index];
                }
                Queue().WaitForJobGroup(fences.back());
                for (int index = 0; index < kChainLength; ++index)
                {
                    if (!steps[index].done.load() || !steps[index].sawPredecessorDone.load())
                        failures.fetch_add(1);
                    Queue().WaitForJobGroup(fences[index]);
                }
            });
    }
    for (std::thread& scheduler : schedulers)
        scheduler.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(JobQueueTest, ReschedulingThroughAFenceFirstWaitsForItsRunningGroup)
{
    MakeQueue(2);
    Gate gate;
    std::atomic<int> counter{0};
    JobWaitHandle fence;
    Queue().ScheduleSingleJob(fence, &PassGate, &gate, kJobScheduleReadyAtOnce);
    gate.WaitForWaiters(1);
    std::thread opener(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            gate.open.store(true);
        });
    Queue().ScheduleSingleJob(fence, &IncrementCounter, &counter, kJobSchedulePending);
    EXPECT_TRUE(gate.open.load()) << "the new group was scheduled only after the gate job finished";
    Queue().WaitForJobGroup(fence);
    EXPECT_EQ(counter.load(), 1);
    opener.join();
}

TEST_F(JobQueueTest, FencesReusedManyTimesFromSeveralThreads)
{
    MakeQueue(3);
    std::vector<std::thread> schedulers;
    std::atomic<int> failures{0};
    for (int thread = 0; thread < 4; ++thread)
    {
        schedulers.emplace_back(
            [&]
            {
                JobWaitHandle fence;
                for (int round = 0; round < 300; ++round)
                {
                    ParallelRecord record(4);
                    Queue().ScheduleParallelJob(
                        fence, &ParallelRecord::Run, &record, 4, &ParallelRecord::Combine,
                        round % 2 == 0 ? kJobSchedulePending : kJobScheduleReadyAtOnce);
                    JobWaitHandle copy = fence;
                    Queue().WaitForJobGroup(fence);
                    Queue().WaitForJobGroup(copy);
                    if (!record.EveryIndexOnce() || record.totalAtCombine.load() != 4)
                        failures.fetch_add(1);
                }
            });
    }
    for (std::thread& scheduler : schedulers)
        scheduler.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(JobQueueTest, ThreadsSchedulingOnManyQueuesInTurnRunEveryJobOnce)
{
    // More queues than a thread keeps pools for, and more scheduling threads than spare pools: jobs and
    // groups pass between the threads' pools and the shared free lists of each queue.
    constexpr int kQueues = 6;
    std::vector<std::unique_ptr<JobQueue>> queues;
    for (int index = 0; index < kQueues; ++index)
        queues.push_back(std::make_unique<JobQueue>(2, -1, "OxlenWorker"));
    std::atomic<int> counted{0};
    std::vector<std::thread> schedulers;
    for (int thread = 0; thread < 12; ++thread)
    {
        schedulers.emplace_back(
            [&, thread]
            {
                std::vector<JobListEntry> list(20, JobListEntry{&IncrementCounter, &counted});
                JobWaitHandle fences[kQueues];
                for (int round = 0; round < 200; ++round)
                {
                    const int index = (round + thread) % kQueues;
                    queues[index]->ScheduleJobList(fences[index], list.data(), 20, kJobSchedulePending);
                    if (round % 3 == 0)
                        queues[index]->WaitForJobGroup(fences[index]);
                }
                for (int index = 0; index < kQueues; ++index)
                    queues[index]->WaitForJobGroup(fences[index]);
            });
    }
    for (std::thread& scheduler : schedulers)
        scheduler.join();
    EXPECT_EQ(counted.load(), 12 * 200 * 20);
}

TEST_F(JobQueueTest, AWaitingThreadRunsTheJobsOfItsGroupWhileTheWorkersAreBusy)
{
    MakeQueue(2);
    Gate gate;
    JobWaitHandle blockers;
    const JobListEntry blockerList[2] = {{&PassGate, &gate}, {&PassGate, &gate}};
    Queue().ScheduleJobList(blockers, blockerList, 2, kJobScheduleReadyAtOnce);
    gate.WaitForWaiters(2);

    ParallelRecord record(8);
    JobWaitHandle fence;
    Queue().ScheduleParallelJob(fence, &ParallelRecord::Run, &record, 8, &ParallelRecord::Combine,
                                kJobScheduleReadyAtOnce);
    Queue().WaitForJobGroup(fence);
    EXPECT_TRUE(record.EveryIndexOnce());
    for (pthread_t thread : record.threads)
        EXPECT_TRUE(pthread_equal(thread, pthread_self()));

    gate.open.store(true);
    Queue().WaitForJobGroup(blockers);
}

namespace
{
// Pending work beside the awaited group: records the thread that ran it and opens the gate when asked.
struct OtherWork
{
    Gate* gate = nullptr;
    bool opensGate = false;
    std::atomic<bool> ran{false};
    pthread_t thread{};

    static void Run(void* data)
    {
        auto* work = static_cast<OtherWork*>(data);
        work->thread = pthread_self();
        work->ran.store(true);
        if (work->opensGate)
            work->gate->open.store(true);
    }
};

struct WaitInsideJob
{
    JobQueue* queue = nullptr;
    JobWaitHandle fence;

    static void Run(void* data)
    {
        auto* wait = static_cast<WaitInsideJob*>(data);
        wait->queue->WaitForJobGroup(wait->fence);
    }
};
} // namespace

TEST_F(JobQueueTest, AWaiterOutsideAnyJobRunsOtherPendingWorkWhileItsGroupRunsElsewhere)
{
    // The awaited job holds the only worker at the gate. A waiter that runs no job starts other pending
    // work meanwhile, but neither work whose dependency still runs (the wait would then hang on unrelated
    // work) nor, from inside a job it runs, any unrelated work (which might wait for that very job).
    enum class Case
    {
        kOtherWorkReady,
        kOtherWorkAfterTheRunningGroup,
        kWaiterInsideAJob,
    };
    const struct
    {
        Case what;
        bool runsOnTheWaiter;
    } cases[] = {{Case::kOtherWorkReady, true},
                 {Case::kOtherWorkAfterTheRunningGroup, false},
                 {Case::kWaiterInsideAJob, false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(static_cast<int>(row.what));
        MakeQueue(1);
        Gate gate;
        JobWaitHandle blocker;
        Queue().ScheduleSingleJob(blocker, &PassGate, &gate, kJobSchedulePending);
        gate.WaitForWaiters(1);

        OtherWork other;
        other.gate = &gate;
        other.opensGate = row.runsOnTheWaiter;
        JobWaitHandle otherFence;
        if (row.what == Case::kOtherWorkAfterTheRunningGroup)
            Queue().ScheduleSingleJobAfter(otherFence, &OtherWork::Run, &other, blocker, kJobSchedulePending);
        else
            Queue().ScheduleSingleJob(otherFence, &OtherWork::Run, &other, kJobSchedulePending);

        // Where the waiter must not take the other work, the gate opens after a while.
        std::thread opener(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                gate.open.store(true);
            });
        WaitInsideJob outer;
        JobWaitHandle outerFence;
        if (row.what == Case::kWaiterInsideAJob)
        {
            outer.queue = &Queue();
            outer.fence = blocker;
            Queue().ScheduleSingleJob(outerFence, &WaitInsideJob::Run, &outer, kJobSchedulePending);
            Queue().WaitForJobGroup(outerFence);
        }
        Queue().WaitForJobGroup(blocker);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!other.ran.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_TRUE(other.ran.load());
        EXPECT_EQ(pthread_equal(other.thread, pthread_self()) != 0, row.runsOnTheWaiter);
        Queue().WaitForJobGroup(otherFence);
        opener.join();
    }
}

namespace
{
struct MainThreadRecord
{
    std::atomic<int> calls{0};
    std::atomic<int> offMainThread{0};

    static void Run(void* data)
    {
        auto* record = static_cast<MainThreadRecord*>(data);
        if (!Thread::CurrentThreadIsMainThread())
            record->offMainThread.fetch_add(1);
        record->calls.fetch_add(1);
    }
};
} // namespace

TEST_F(JobQueueTest, MainThreadGroupsRunOnlyOnTheMainThread)
{
    MakeQueue(3);
    MainThreadRecord record;
    const JobListEntry list[3] = {{&MainThreadRecord::Run, &record},
                                  {&MainThreadRecord::Run, &record},
                                  {&MainThreadRecord::Run, &record}};
    JobWaitHandle mainFence;
    Queue().ScheduleJobList(mainFence, list, 3, kJobScheduleMainThreadOnly);

    // A worker job that depends on the main-thread group waits for the once-per-frame call.
    std::atomic<int> dependent{0};
    JobWaitHandle dependentFence;
    Queue().ScheduleSingleJobAfter(dependentFence, &IncrementCounter, &dependent, mainFence,
                                   kJobSchedulePending);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(record.calls.load(), 0);
    EXPECT_EQ(dependent.load(), 0);

    EXPECT_TRUE(Queue().ExecuteMainThreadJobGroup());
    EXPECT_EQ(record.calls.load(), 3);
    EXPECT_FALSE(Queue().ExecuteMainThreadJobGroup());
    Queue().WaitForJobGroup(dependentFence);
    EXPECT_EQ(dependent.load(), 1);

    // Waiting for a main-thread group on the main thread runs it there.
    Queue().ScheduleSingleJob(mainFence, &MainThreadRecord::Run, &record, kJobScheduleMainThreadOnly);
    Queue().WaitForJobGroup(mainFence);
    EXPECT_EQ(record.calls.load(), 4);

    // Another thread waiting for one only waits until the main thread runs it.
    Queue().ScheduleSingleJob(mainFence, &MainThreadRecord::Run, &record, kJobScheduleMainThreadOnly);
    std::thread waiter(
        [&]
        {
            JobWaitHandle copy = mainFence;
            Queue().WaitForJobGroup(copy);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(record.calls.load(), 4);
    while (!Queue().ExecuteMainThreadJobGroup())
        std::this_thread::yield();
    waiter.join();
    EXPECT_EQ(record.calls.load(), 5);
    EXPECT_EQ(record.offMainThread.load(), 0);
    Queue().WaitForJobGroup(mainFence);
}

TEST_F(JobQueueTest, ShutdownFinishesAsAsked)
{
    // Stop when idle: the workers finish the pending work first; main-thread groups left run on the caller.
    MakeQueue(3);
    std::atomic<int> pending{0};
    MainThreadRecord record;
    std::vector<JobWaitHandle> fences(50);
    for (JobWaitHandle& fence : fences)
        Queue().ScheduleSingleJob(fence, &IncrementCounter, &pending, kJobSchedulePending);
    JobWaitHandle mainFence;
    Queue().ScheduleSingleJob(mainFence, &MainThreadRecord::Run, &record, kJobScheduleMainThreadOnly);
    Queue().Shutdown(kJobQueueStopWhenIdle);
    EXPECT_EQ(pending.load(), 50);
    EXPECT_EQ(record.calls.load(), 1);
    EXPECT_EQ(Queue().WorkerCount(), 0);

    // Work scheduled after the shutdown still runs when waited for.
    JobWaitHandle late;
    Queue().ScheduleSingleJob(late, &IncrementCounter, &pending, kJobSchedulePending);
    Queue().WaitForJobGroup(late);
    EXPECT_EQ(pending.load(), 51);

    // Stop now, with workers still busy: the destructor joins them after their current job.
    MakeQueue(2);
    Gate gate;
    JobWaitHandle blocked;
    Queue().ScheduleSingleJob(blocked, &PassGate, &gate, kJobScheduleReadyAtOnce);
    gate.WaitForWaiters(1);
    DestroyQueueWhileTheGateOpens(gate);
}

TEST_F(JobQueueTest, DestroyingTheQueueRunsTheWorkNobodyWaitedFor)
{
    // The workers stop after their current job; everything still queued (ready, pending, behind a
    // dependency, main-thread only) runs before the queue is gone, since a wait without the queue answers
    // at once as if complete.
    MakeQueue(2);
    Gate gate;
    JobWaitHandle blocked[2];
    for (JobWaitHandle& fence : blocked)
        Queue().ScheduleSingleJob(fence, &PassGate, &gate, kJobScheduleReadyAtOnce);
    gate.WaitForWaiters(2);

    constexpr int kSingleJobs = 5000;
    std::atomic<int> counter{0};
    std::vector<JobWaitHandle> fences(kSingleJobs);
    for (int index = 0; index < kSingleJobs; ++index)
        Queue().ScheduleSingleJob(fences[index], &IncrementCounter, &counter,
                                  index % 2 == 0 ? kJobSchedulePending : kJobScheduleReadyAtOnce);
    ParallelRecord parallel(100);
    JobWaitHandle parallelFence;
    Queue().ScheduleParallelJob(parallelFence, &ParallelRecord::Run, &parallel, 100, &ParallelRecord::Combine,
                                kJobSchedulePending);
    std::atomic<int> dependent{0};
    JobWaitHandle dependentFence;
    Queue().ScheduleSingleJobAfter(dependentFence, &IncrementCounter, &dependent, parallelFence,
                                   kJobSchedulePending);
    std::atomic<int> mainThreadOnly{0};
    JobWaitHandle mainFence;
    Queue().ScheduleSingleJob(mainFence, &IncrementCounter, &mainThreadOnly, kJobScheduleMainThreadOnly);

    DestroyQueueWhileTheGateOpens(gate);
    EXPECT_EQ(counter.load(), kSingleJobs);
    EXPECT_TRUE(parallel.EveryIndexOnce());
    EXPECT_EQ(parallel.combines.load(), 1);
    EXPECT_EQ(dependent.load(), 1);
    EXPECT_EQ(mainThreadOnly.load(), 1);
}

TEST_F(JobQueueTest, WorkersAreNamedThreads)
{
    MakeQueue(1);
    struct Name
    {
        char text[16] = {};
        std::atomic<bool> done{false};
        static void Read(void* data)
        {
            auto* name = static_cast<Name*>(data);
            pthread_getname_np(pthread_self(), name->text, sizeof(name->text));
            name->done.store(true);
        }
    } name;
    JobWaitHandle fence;
    Queue().ScheduleSingleJob(fence, &Name::Read, &name, kJobScheduleReadyAtOnce);
    // Not waiting for the fence (the waiter would run the job itself) until the worker has run it.
    while (!name.done.load())
        std::this_thread::yield();
    Queue().WaitForJobGroup(fence);
    EXPECT_STREQ(name.text, "OxlenWorker");
}
