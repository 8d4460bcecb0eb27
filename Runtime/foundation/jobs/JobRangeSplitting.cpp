/*
 * Sizes a parallel job for a range of items, then cuts the range into contiguous blocks that cover
 * every item once.
 */
#include "Runtime/foundation/jobs/JobRangeSplitting.h"

#include "Runtime/foundation/jobs/JobScheduling.h"

#include <algorithm>

namespace
{
uint32_t DivideRoundingUp(uint32_t value, uint32_t divisor)
{
    // Adding the remainder separately cannot wrap for values near the 32-bit limit, as adding
    // divisor - 1 first could. The divisor must not be 0.
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}
} // namespace

uint32_t ComputeJobCountForRange(uint32_t itemCount, uint32_t minimumPerJob)
{
    return ComputeJobCountForRange(itemCount, minimumPerJob, GetJobWorkerCount());
}

uint32_t ComputeJobCountForRange(uint32_t itemCount, uint32_t minimumPerJob, int32_t workerCount)
{
    if (workerCount <= 0)
        return 1;
    // Must come before the division below, which would otherwise divide by 0.
    if (minimumPerJob == 0)
        return 0;
    const uint32_t byWorkers = 2 * static_cast<uint32_t>(workerCount) + 2;
    return std::min({byWorkers, DivideRoundingUp(itemCount, minimumPerJob), kMaxJobsPerRange});
}

uint32_t SplitRangeIntoBlocks(JobRangeBlock* blocks, uint32_t itemCount, uint32_t jobCount)
{
    if (itemCount == 0 || jobCount == 0)
        return 0;
    const uint32_t blockSize = DivideRoundingUp(itemCount, jobCount);
    // Rounding the size up can leave fewer blocks than jobs: 10 items for 6 jobs give size 2 and 5
    // blocks. Counting again keeps every start below itemCount, so the subtraction below cannot
    // wrap.
    const uint32_t blockCount = DivideRoundingUp(itemCount, blockSize);
    for (uint32_t index = 0; index < blockCount; ++index)
    {
        const uint32_t start = index * blockSize;
        blocks[index] = JobRangeBlock{start, std::min(blockSize, itemCount - start), blockCount};
    }
    return blockCount;
}

uint32_t SplitRangeForJobs(JobRangeBlock* blocks, uint32_t itemCount, uint32_t minimumPerJob)
{
    return SplitRangeIntoBlocks(blocks, itemCount, ComputeJobCountForRange(itemCount, minimumPerJob));
}
