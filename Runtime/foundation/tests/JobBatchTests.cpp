/*
 * Exercises scheduling jobs through JobBatchSubmitter and JobFenceList, with the jobs reporting
 * through atomics that the tests read back. Add gathers jobs, and they reach the queue when a
 * batch fills up, on Flush, or when the submitter goes out of scope, so the inner scopes decide
 * when work can start. WaitForJobGroup may run a job on the calling thread, so the tests about
 * workers poll with WaitUntil first. Job data is passed as raw pointers and has to outlive the
 * wait on its fence.
 */
#include "Runtime/foundation/jobs/JobBatchSubmitter.h"
#include "Runtime/foundation/jobs/JobFenceList.h"
#include "Runtime/foundation/jobs/JobQueue.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
void Increment(void* counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

// A chain of steps, each of which checks that the one before it has run.
struct Step
{
    Step* before = nullptr;
    std::atomic<bool> done{false};
    std::atomic<bool> ranEarly{false};

    static void Run(void* data)
    {
        auto* step = static_cast<Step*>(data);
        if (step->before != nullptr && !step->before->done.load())
            step->ranEarly.store(true);
        // Set last, so whoever sees done also sees the final value of ranEarly.
        step->done.store(true);
    }
};

// Polls with up to 5000 sleeps of at least 1 ms and never runs jobs itself, so reaching the value
// shows that other threads did the work.
bool WaitUntil(const std::atomic<int>& counter, int value)
{
    for (int attempt = 0; attempt < 5000 && counter.load() < value; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return counter.load() >= value;
}
} // namespace

TEST(JobBatchSubmitter, BatchesRunEveryJobInDependencyOrder)
{
    Thread::SetMainThread();
    JobQueue queue(3, -1, "OxlenWorker");
    constexpr int kSteps = 40;
    std::vector<Step> steps(kSteps);
    std::vector<JobWaitHandle> fences(kSteps);
    {
        // Pairs such as steps 2 and 3 fall into the same batch of four, so a step can depend on a
        // fence whose job has not been flushed yet.
        JobBatchSubmitter batch(queue, 0, 4);
        for (int index = 0; index < kSteps; ++index)
        {
            // Every other step depends on the step before it; the rest only on the queue's default group.
            const bool chained = index % 2 == 1;
            steps[index].before = chained ? &steps[index - 1] : nullptr;
            batch.Add(fences[index], &Step::Run, &steps[index],
                      chained ? fences[index - 1] : JobWaitHandle{});
        }
    }
    for (int index = 0; index < kSteps; ++index)
    {
        queue.WaitForJobGroup(fences[index]);
        EXPECT_TRUE(steps[index].done.load()) << index;
        EXPECT_FALSE(steps[index].ranEarly.load()) << index;
    }
}

TEST(JobBatchSubmitter, BatchesOfTheWorkerCountFlushThemselves)
{
    JobQueue queue(3, -1, "OxlenWorker");
    std::atomic<int> counter{0};
    JobWaitHandle fences[3];
    // With three workers the third Add fills the batch. The submitter is still alive during the
    // check below, so its destructor cannot be what started the jobs.
    JobBatchSubmitter batch(queue, kJobScheduleNoImplicitDependency,
                            JobBatchSubmitter::kBatchSizeOfWorkerCount);
    for (JobWaitHandle& fence : fences)
        batch.Add(fence, &Increment, &counter);
    EXPECT_TRUE(WaitUntil(counter, 3)) << "the workers ran the flushed batch without a wait";
    for (JobWaitHandle& fence : fences)
        queue.WaitForJobGroup(fence);
}

namespace
{
// Jobs that each wait, up to a deadline, until all of them run at once.
struct Rendezvous
{
    int expected = 0;
    std::atomic<int> arrived{0};
    std::atomic<int> metEveryone{0};
    std::atomic<int> finished{0};

    static void Run(void* data)
    {
        auto* rendezvous = static_cast<Rendezvous*>(data);
        rendezvous->arrived.fetch_add(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (rendezvous->arrived.load() < rendezvous->expected &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // Checked again because the loop also ends at the deadline. finished is raised last, so
        // once it reaches 3, metEveryone is final.
        if (rendezvous->arrived.load() >= rendezvous->expected)
            rendezvous->metEveryone.fetch_add(1);
        rendezvous->finished.fetch_add(1);
    }
};
} // namespace

TEST(JobBatchSubmitter, ABatchFlushedWhileEveryWorkerSleepsReachesAWorkerPerJob)
{
    // The flush wakes one worker; each worker that takes a group wakes the next while more wait.
    JobQueue queue(3, -1, "OxlenWorker");
    Rendezvous rendezvous;
    rendezvous.expected = 3;
    JobWaitHandle fences[3];
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        // Gives the workers time to fall asleep again, since the flush is meant to find them
        // sleeping.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rendezvous.arrived.store(0);
        rendezvous.metEveryone.store(0);
        rendezvous.finished.store(0);
        {
            JobBatchSubmitter batch(queue, kJobScheduleNoImplicitDependency,
                                    JobBatchSubmitter::kNoAutomaticFlush);
            for (JobWaitHandle& fence : fences)
                batch.Add(fence, &Rendezvous::Run, &rendezvous);
        }
        // Waiting on the fences first could let this thread run a job and stand in for a worker
        // that never woke.
        ASSERT_TRUE(WaitUntil(rendezvous.finished, 3));
        EXPECT_EQ(rendezvous.metEveryone.load(), 3);
        for (JobWaitHandle& fence : fences)
            queue.WaitForJobGroup(fence);
    }
}

TEST(JobBatchSubmitter, AFenceWaitedForBeforeTheFlushRunsItsJob)
{
    // Without workers a job runs only when this thread waits or calls RunOneJobIfAny, so the
    // counts are exact: waiting on fences[1] runs job 1 and leaves job 0 alone.
    JobQueue queue(0, -1, "OxlenWorker");
    std::atomic<int> counters[3] = {};
    JobWaitHandle fences[3];
    JobBatchSubmitter batch(queue, 0, JobBatchSubmitter::kNoAutomaticFlush);
    for (int index = 0; index < 3; ++index)
        batch.Add(fences[index], &Increment, &counters[index]);
    queue.WaitForJobGroup(fences[1]);
    EXPECT_EQ(counters[0].load(), 0);
    EXPECT_EQ(counters[1].load(), 1);

    // The flushed chain still holds the job that already ran: starting it does not run the job again.
    batch.Flush();
    while (queue.RunOneJobIfAny())
    {
    }
    for (JobWaitHandle& fence : fences)
        queue.WaitForJobGroup(fence);
    for (std::atomic<int>& counter : counters)
        EXPECT_EQ(counter.load(), 1);
}

namespace
{
struct Sums
{
    // The size has to match the count of 20 passed to AddParallelJob, since Run uses the job's
    // index directly.
    std::vector<std::atomic<int>> calls = std::vector<std::atomic<int>>(20);
    std::atomic<int> combines{0};

    static void Run(void* data, uint32_t index) { static_cast<Sums*>(data)->calls[index].fetch_add(1); }
    static void Combine(void* data) { static_cast<Sums*>(data)->combines.fetch_add(1); }
};
} // namespace

TEST(JobFenceList, TheEndFenceCoversEveryGatheredJob)
{
    Thread::SetMainThread();
    JobQueue queue(3, -1, "OxlenWorker");
    for (int round = 0; round < 10; ++round)
    {
        Sums sums[5];
        JobWaitHandle fence;
        JobFenceList list(queue);
        list.Begin(fence, 2);
        for (Sums& sum : sums)
            list.AddParallelJob(&Sums::Run, &sum, 20, JobWaitHandle{}, &Sums::Combine, kJobSchedulePending);
        list.End(fence, kJobSchedulePending);
        // Waiting on an empty fence returns at once, which would let the checks below run before
        // the jobs.
        ASSERT_FALSE(fence.IsEmpty());
        queue.WaitForJobGroup(fence);
        for (Sums& sum : sums)
        {
            // The combine step belongs to the job, not to the index: 20 calls of Run go with one
            // Combine.
            ASSERT_EQ(sum.combines.load(), 1);
            for (const std::atomic<int>& calls : sum.calls)
                ASSERT_EQ(calls.load(), 1);
        }
    }
}
