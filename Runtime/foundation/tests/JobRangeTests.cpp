/*
 * Checks how a range of items is cut up for jobs: how many jobs a range gets, which block each job
 * takes, and how ranges from several callers are packed into batches of fixed size. The first two
 * tests run tables of inputs through stateless calls, then try the variants that take no worker or
 * job count and so depend on there being no job queue. The last test feeds one batcher step by
 * step, so its expected values hold only in that order of calls.
 */
#include "Runtime/foundation/jobs/JobRangeBatcher.h"
#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"

#include <gtest/gtest.h>

#include <vector>

TEST(JobRangeSplitting, JobCountsFollowTheWorkersTheItemsAndTheCap)
{
    struct Case
    {
        uint32_t items;
        uint32_t minimum;
        int32_t workers;
        uint32_t jobs;
    };
    // With workers present, a minimum of 0 gives no jobs, yet with no workers the same range still
    // gets one job.
    const Case cases[] = {
        {1000, 10, 3, 8},  // 2 x 3 + 2
        {10, 1, 127, 10},  // by the items
        {100, 1, 127, 16}, // the cap
        {95, 10, 7, 10},   // 9.5 rounded up
        {0, 10, 7, 0},     // nothing to do
        {1000, 0, 7, 0},   // no minimum
        {1000, 10, 0, 1},  // no workers: one job
        {1000, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.items << " items, minimum " << c.minimum << ", " << c.workers << " workers");
        EXPECT_EQ(ComputeJobCountForRange(c.items, c.minimum, c.workers), c.jobs);
    }
    // The call below passes no worker count, so its expected single job holds only while no queue
    // exists.
    ASSERT_EQ(GetJobQueue(), nullptr);
    EXPECT_EQ(ComputeJobCountForRange(1000, 10), 1u) << "no queue: no workers";
}

TEST(JobRangeSplitting, BlocksCoverTheRangeWithTheRestInTheLast)
{
    struct Case
    {
        uint32_t items;
        uint32_t jobs;
        std::vector<JobRangeBlock> blocks;
    };
    // Block size is items over jobs, rounded up: 10 items in 3 jobs gives blocks of 4, 4 and 2.
    // Each block also repeats the total number of blocks made, which can be below the jobs asked
    // for.
    const Case cases[] = {
        {1000,
         8,
         {{0, 125, 8},
          {125, 125, 8},
          {250, 125, 8},
          {375, 125, 8},
          {500, 125, 8},
          {625, 125, 8},
          {750, 125, 8},
          {875, 125, 8}}},
        {10, 3, {{0, 4, 3}, {4, 4, 3}, {8, 2, 3}}},
        {9, 4, {{0, 3, 3}, {3, 3, 3}, {6, 3, 3}}}, // fewer blocks than jobs
        {3, 8, {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}}},
        {7, 1, {{0, 7, 1}}},
        {0, 4, {}},
        {5, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.items << " items in " << c.jobs << " jobs");
        JobRangeBlock blocks[kMaxJobsPerRange] = {};
        const uint32_t count = SplitRangeIntoBlocks(blocks, c.items, c.jobs);
        // Stops the test on a mismatch, since the loop indexes the expected blocks by the returned
        // count.
        ASSERT_EQ(count, c.blocks.size());
        for (uint32_t index = 0; index < count; ++index)
        {
            EXPECT_EQ(blocks[index].start, c.blocks[index].start);
            EXPECT_EQ(blocks[index].count, c.blocks[index].count);
            EXPECT_EQ(blocks[index].blockCount, c.blocks[index].blockCount);
        }
    }

    JobRangeBlock blocks[kMaxJobsPerRange] = {};
    EXPECT_EQ(SplitRangeForJobs(blocks, 1000, 10), 1u) << "no queue: one block";
    EXPECT_EQ(blocks[0].count, 1000u);
}

TEST(JobRangeBatcher, ItemsSpreadOverBatchesAndRememberTheirOwners)
{
    JobRangeBatcher batcher(10);
    dynamic_array<JobRange> ranges;
    dynamic_array<uint32_t> owners;

    struct Step
    {
        uint32_t items;
        uint32_t firstRange;
        uint32_t rangeCount;
    };
    // The empty third call reports the next free range index, 3, with a count of 0.
    const Step steps[] = {{4, 0, 1}, {13, 1, 2}, {0, 3, 0}, {3, 3, 1}, {25, 4, 3}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.items);
        const JobRangeBatcher::AddResult result = batcher.Add(step.items, ranges, owners);
        EXPECT_EQ(result.firstRange, step.firstRange);
        EXPECT_EQ(result.rangeCount, step.rangeCount);
    }

    // Caller 1 fills batch 0 and continues in batch 1; caller 2 adds nothing; caller 4 spans three batches.
    const JobRange expectedRanges[] = {{0, 4}, {0, 6}, {6, 7}, {0, 3}, {0, 10}, {10, 10}, {20, 5}};
    // Owners run parallel to the ranges and number the Add calls; the empty call uses up number 2.
    const uint32_t expectedOwners[] = {0, 1, 1, 3, 4, 4, 4};
    ASSERT_EQ(ranges.size(), 7u);
    ASSERT_EQ(owners.size(), 7u);
    for (size_t index = 0; index < 7; ++index)
    {
        EXPECT_EQ(ranges[index].offset, expectedRanges[index].offset);
        EXPECT_EQ(ranges[index].count, expectedRanges[index].count);
        EXPECT_EQ(owners[index], expectedOwners[index]);
    }
    // Batch 1 holds 7 items of caller 1 and 3 of caller 3, so caller 4's 25 start in a new batch
    // as 10, 10 and 5.
    const JobRangeBatcher::Batch expectedBatches[] = {{10, 2}, {10, 2}, {10, 1}, {10, 1}, {5, 1}};
    ASSERT_EQ(batcher.Batches().size(), 5u);
    for (size_t index = 0; index < 5; ++index)
    {
        EXPECT_EQ(batcher.Batches()[index].itemCount, expectedBatches[index].itemCount);
        EXPECT_EQ(batcher.Batches()[index].rangeCount, expectedBatches[index].rangeCount);
    }
}
