#pragma once
#include <cstdint>

// Splitting a range of items into blocks for a parallel job: each job index handles one block.

// One block of a split range: its first item, its item count and the number of blocks in the split.
struct JobRangeBlock
{
    uint32_t start;
    uint32_t count;
    uint32_t blockCount;
};

// The most jobs the range helpers cut a range into.
constexpr uint32_t kMaxJobsPerRange = 16;

// How many jobs a range of items is worth on the current queue: 1 without workers; else
// min(2 x workers + 2, items / minimum rounded up, 16). A minimum of 0 gives 0.
uint32_t ComputeJobCountForRange(uint32_t itemCount, uint32_t minimumPerJob);
// The same for a given worker count.
uint32_t ComputeJobCountForRange(uint32_t itemCount, uint32_t minimumPerJob, int32_t workerCount);

// Cuts the items into blocks of items / jobCount rounded up; the last block takes the rest. `blocks` must
// have room for jobCount records. Answers the number of blocks (0 for no items or no jobs).
uint32_t SplitRangeIntoBlocks(JobRangeBlock* blocks, uint32_t itemCount, uint32_t jobCount);
// ComputeJobCountForRange, then SplitRangeIntoBlocks; `blocks` must have room for kMaxJobsPerRange records.
uint32_t SplitRangeForJobs(JobRangeBlock* blocks, uint32_t itemCount, uint32_t minimumPerJob);
