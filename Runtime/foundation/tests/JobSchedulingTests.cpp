/*
 * Checks job scheduling in both states of the process-wide job queue: absent, when work runs
 * inside the scheduling call, and present, when it is handed over and waited for through a fence.
 * The queue is shared state, so the first scheduling test asserts that none exists, and the last
 * one creates it and destroys it again. Jobs only add to atomic counters, which lets a test tell
 * work that was skipped from work done twice.
 */
#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>
#include <vector>

namespace
{
void IncrementScheduled(void* counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

void IncrementScheduledAt(void* counters, uint32_t index)
{
    static_cast<std::atomic<int>*>(counters)[index].fetch_add(1);
}
} // namespace

TEST(JobScheduling, WorkerCountIsOneLessThanTheProcessorsUpTo128)
{
    // Pairs of processors and expected workers. 129 gives 128 and 400 is held at 128, while 0
    // gives 0 rather than -1.
    const int32_t cases[][2] = {{1, 0}, {2, 1}, {8, 7}, {129, 128}, {400, 128}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(JobWorkerCountForProcessors(c[0]), c[1]) << c[0] << " processors";
}

TEST(JobScheduling, WithoutAQueueWorkIsDoneAtOnce)
{
    ASSERT_EQ(GetJobQueue(), nullptr);
    EXPECT_EQ(GetJobWorkerCount(), 0);
    std::atomic<int> counter{0};
    JobWaitHandle fence;
    ScheduleSingleJob(fence, &IncrementScheduled, &counter);
    EXPECT_EQ(counter.load(), 1);
    EXPECT_TRUE(fence.IsEmpty());
    std::atomic<int> indices[4] = {};
    // Both parallel forms visit indices 0 to 3 once and add 1 each time, so each slot ends at 2.
    ScheduleParallelJobAfter(fence, &IncrementScheduledAt, indices, 4, JobWaitHandle{});
    ScheduleParallelJob<&IncrementScheduledAt>(fence, indices, 4);
    for (std::atomic<int>& index : indices)
        EXPECT_EQ(index.load(), 2);
    WaitForJobGroup(fence);
    EXPECT_FALSE(ExecuteMainThreadJobGroup());
    EXPECT_FALSE(RunOneJobIfAny());
}

TEST(JobScheduling, TheProcessQueueRunsWorkUntilDestroyed)
{
    Thread::SetMainThread();
    CreateJobQueue();
    JobQueue* queue = GetJobQueue();
    ASSERT_NE(queue, nullptr);
    CreateJobQueue();
    EXPECT_EQ(GetJobQueue(), queue) << "created once";
    const int32_t workers = JobWorkerCountForProcessors(static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(GetJobWorkerCount(), workers);

    // A parallel-for over a range split for the workers.
    constexpr uint32_t kItems = 10000;
    std::vector<std::atomic<int>> items(kItems);
    JobRangeBlock blocks[kMaxJobsPerRange];
    // The split is given no worker count, yet it must agree with the count computed for the
    // queue's workers.
    const uint32_t blockCount = SplitRangeForJobs(blocks, kItems, 100);
    EXPECT_EQ(blockCount, ComputeJobCountForRange(kItems, 100, workers));
    struct Work
    {
        JobRangeBlock* blocks;
        std::atomic<int>* items;
        static void Run(void* data, uint32_t index)
        {
            auto* work = static_cast<Work*>(data);
            const JobRangeBlock& block = work->blocks[index];
            for (uint32_t item = block.start; item < block.start + block.count; ++item)
                work->items[item].fetch_add(1);
        }
    } work{blocks, items.data()};
    JobWaitHandle fence;
    // The jobs use the work struct, blocks and items through plain pointers into this stack frame,
    // so the wait must finish before the results are read or the frame ends.
    ScheduleParallelJob(fence, &Work::Run, &work, blockCount);
    WaitForJobGroup(fence);
    // Exactly 1 shows that the blocks cover the range once: a gap would leave 0 and an overlap
    // would give 2.
    for (const std::atomic<int>& item : items)
        ASSERT_EQ(item.load(), 1);
    // A body known at compile time, inlined into the loop over each chunk of the items.
    ScheduleParallelJob<&IncrementScheduledAt>(fence, items.data(), kItems);
    WaitForJobGroup(fence);
    for (const std::atomic<int>& item : items)
        ASSERT_EQ(item.load(), 2);

    std::atomic<int> counter{0};
    ScheduleSingleJob(fence, &IncrementScheduled, &counter, kJobScheduleMainThreadOnly);
    // A job limited to the main thread is run here by hand, so the counter can be read before the
    // fence is waited for.
    EXPECT_TRUE(ExecuteMainThreadJobGroup());
    EXPECT_EQ(counter.load(), 1);
    WaitForJobGroup(fence);

    DestroyJobQueue();
    EXPECT_EQ(GetJobQueue(), nullptr);
    // Destroying again with no queue left must be harmless.
    DestroyJobQueue();
}
