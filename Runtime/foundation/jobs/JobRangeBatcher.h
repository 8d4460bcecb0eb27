#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

// A part of one caller's items placed in a batch: its offset within that caller's items and its count.
struct JobRange
{
    uint32_t offset;
    uint32_t count;
};

// Spreads the item counts of successive callers over batches of a fixed item capacity, cutting a caller's
// items where a batch fills up. Every range records its caller's sequence number in the owners list.
class JobRangeBatcher
{
public:
    struct Batch
    {
        uint32_t itemCount;
        uint32_t rangeCount;
    };

    struct AddResult
    {
        uint32_t firstRange;
        uint32_t rangeCount;
    };

    // A capacity of 0 counts as 1.
    explicit JobRangeBatcher(uint32_t batchCapacity);

    // Places `itemCount` items of the next caller: appends its ranges and, for each, the caller's sequence
    // number; then the sequence number advances. Answers the first new range index and the ranges added.
    AddResult Add(uint32_t itemCount, dynamic_array<JobRange>& ranges, dynamic_array<uint32_t>& owners);

    const dynamic_array<Batch>& Batches() const { return m_Batches; }

private:
    uint32_t m_BatchCapacity;
    uint32_t m_Sequence = 0;
    dynamic_array<Batch> m_Batches;
};
