/*
 * Packs the items of successive calls densely: each call first tops up the batch the previous one
 * left open, so only the last batch can be partly filled.
 */
#include "Runtime/foundation/jobs/JobRangeBatcher.h"

#include <algorithm>

JobRangeBatcher::JobRangeBatcher(uint32_t batchCapacity) : m_BatchCapacity(std::max(batchCapacity, 1u)) {}

JobRangeBatcher::AddResult JobRangeBatcher::Add(uint32_t itemCount, dynamic_array<JobRange>& ranges,
                                                dynamic_array<uint32_t>& owners)
{
    AddResult result{static_cast<uint32_t>(ranges.size()), 0};
    uint32_t offset = 0;
    while (offset < itemCount)
    {
        // Opening a batch only inside the loop means a call with 0 items adds none.
        if (m_Batches.empty() || m_Batches.back().itemCount == m_BatchCapacity)
            m_Batches.push_back(Batch{0, 0});
        Batch& batch = m_Batches.back();
        // With capacity 10, calls of 7 and 8 items give ranges {0, 7}, then {0, 3} and {3, 5},
        // with owners 0, 1, 1.
        const uint32_t count = std::min(m_BatchCapacity - batch.itemCount, itemCount - offset);
        ranges.push_back(JobRange{offset, count});
        owners.push_back(m_Sequence);
        batch.itemCount += count;
        ++batch.rangeCount;
        offset += count;
        ++result.rangeCount;
    }
    ++m_Sequence;
    return result;
}
