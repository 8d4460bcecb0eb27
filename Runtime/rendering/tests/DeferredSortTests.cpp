#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"
#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Entries with few distinct values in each key, so that every key has ties for the next one to break; the
// sub-sort order is unique, so the order is total and any correct sort gives the same sequence.
dynamic_array<RenderQueueEntry> MakeEntries(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    dynamic_array<RenderQueueEntry> entries(kMemTempAlloc);
    for (size_t index = 0; index < count; ++index)
    {
        RenderQueueEntry entry;
        entry.sortingKey = 0x80000000u | (random() % 2);
        entry.queue = static_cast<int16_t>(2000 + random() % 3);
        entry.sortDistance = -static_cast<float>(random() % 40) * 0.75f;
        entry.lightmapIndices = random() % 2;
        entry.staticBatchMeshID = static_cast<int32_t>(random() % 3);
        entry.subSortOrder = static_cast<uint16_t>(index);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<uint16_t> SubSortOrders(const dynamic_array<RenderQueueEntry>& entries)
{
    std::vector<uint16_t> orders;
    for (const RenderQueueEntry& entry : entries)
        orders.push_back(entry.subSortOrder);
    return orders;
}

TEST(DeferredSortTest, JobLimitGrowsWithTheLogarithmOfTheCount)
{
    const struct
    {
        size_t count;
        int32_t jobs;
    } cases[] = {{0, 0},    {1, 0},    {1023, 0}, {1024, 1}, {2047, 1}, {2048, 2},
                 {4095, 2}, {4096, 3}, {8191, 3}, {8192, 4}, {20000, 4}};
    for (const auto& row : cases)
        EXPECT_EQ(ParallelSortJobLimit(row.count), row.jobs) << row.count;
}

// Each key decides when the ones before it tie: the pairs are (first, second) with first ordered before.
TEST(DeferredSortTest, LegacyOrderComparesItsKeysInTurn)
{
    const auto entry =
        [](uint32_t key, int16_t queue, float distance, uint32_t lightmap, int32_t batch, uint16_t subSort)
    {
        RenderQueueEntry made;
        made.sortingKey = key;
        made.queue = queue;
        made.sortDistance = distance;
        made.lightmapIndices = lightmap;
        made.staticBatchMeshID = batch;
        made.subSortOrder = subSort;
        return made;
    };
    const struct
    {
        RenderQueueEntry first;
        RenderQueueEntry second;
        bool coarse;
    } cases[] = {
        {entry(1, 2001, 0, 0, 0, 0), entry(2, 2000, 0, 0, 0, 0), false},
        {entry(1, 2000, 0, 1, 0, 0), entry(1, 2001, 0, 0, 0, 0), false},
        // Coarse: the distance class (sign and exponent) first, ascending, before the lightmap word.
        {entry(1, 2000, 1.0f, 1, 0, 0), entry(1, 2000, 4.0f, 0, 0, 0), true},
        {entry(1, 2000, 4.0f, 0, 0, 0), entry(1, 2000, 1.0f, 1, 0, 0), false},
        {entry(1, 2000, 0, 0, 5, 0), entry(1, 2000, 0, 1, 9, 0), false},
        {entry(1, 2000, 0, 0, 9, 0), entry(1, 2000, 0, 0, 5, 0), false},
        // Within one distance class the finer distance is descending.
        {entry(1, 2000, 1.5f, 0, 0, 0), entry(1, 2000, 1.25f, 0, 0, 0), true},
        {entry(1, 2000, 1.0f, 0, 0, 7), entry(1, 2000, 1.0f, 0, 0, 3), false},
    };
    for (size_t row = 0; row < std::size(cases); ++row)
    {
        const LegacyDeferredObjectLess less{nullptr, cases[row].coarse};
        EXPECT_TRUE(less(cases[row].first, cases[row].second)) << row;
        EXPECT_FALSE(less(cases[row].second, cases[row].first)) << row;
    }
}

// Sizes around the insertion-sort, pivot and job thresholds, with and without worker threads, against
// std::sort with the same order.
TEST(DeferredSortTest, ParallelSortMatchesStdSortWithAndWithoutWorkers)
{
    const LegacyDeferredObjectLess less{nullptr, true};
    for (bool workers : {false, true})
    {
        if (workers)
            CreateJobQueue();
        for (size_t count : {0u, 2u, 31u, 32u, 66u, 127u, 600u, 3000u})
        {
            dynamic_array<RenderQueueEntry> entries = MakeEntries(count, static_cast<uint32_t>(count));
            dynamic_array<RenderQueueEntry> expected = entries;
            std::sort(expected.begin(), expected.end(), less);
            JobWaitHandle fence;
            SortRenderObjectsParallel(entries.begin(), entries.end(), less, fence);
            WaitForJobGroup(fence);
            EXPECT_EQ(SubSortOrders(entries), SubSortOrders(expected)) << count << " entries, " << workers;
        }
        if (workers)
            DestroyJobQueue();
    }
}

// Slot jobs are claimed only up to the limit, and none below 1,024 objects; the clean-up frees the sort after
// waiting for them.
TEST(DeferredSortTest, SortClaimsNoMoreSlotsThanItsLimit)
{
    const LegacyDeferredObjectLess less{nullptr, false};
    using Sort = ParallelObjectSort<RenderQueueEntry, LegacyDeferredObjectLess>;
    CreateJobQueue();
    for (size_t count : {1023u, 1024u, 3000u, 9000u})
    {
        dynamic_array<RenderQueueEntry> entries = MakeEntries(count, 5);
        const int32_t limit = ParallelSortJobLimit(count);
        Sort* sort = OXLEN_NEW(Sort, kMemTempJobAlloc, less, limit);
        sort->Sort(entries.begin(), entries.end(), static_cast<ptrdiff_t>(count));
        const int32_t claimed = sort->ClaimedSlots();
        Sort::WaitForSlotsAndFree(sort);
        EXPECT_LE(claimed, limit) << count;
        if (limit == 0)
            EXPECT_EQ(claimed, 0);
        else
            EXPECT_GE(claimed, 1) << count;
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), less)) << count;
    }
    DestroyJobQueue();
}

// A depth budget that runs out (at once, or after a level or two) heap-sorts what is left; the order is the
// same, for input in random, ascending and descending order.
TEST(DeferredSortTest, ExhaustedDepthBudgetFallsBackToHeapSort)
{
    const LegacyDeferredObjectLess less{nullptr, false};
    for (ptrdiff_t budget : {0, 1, 2})
        for (int input = 0; input < 3; ++input)
        {
            dynamic_array<RenderQueueEntry> entries = MakeEntries(1000, 9);
            if (input == 1)
                std::sort(entries.begin(), entries.end(), less);
            else if (input == 2)
                std::sort(entries.begin(), entries.end(),
                          [&](const RenderQueueEntry& a, const RenderQueueEntry& b) { return less(b, a); });
            dynamic_array<RenderQueueEntry> expected = entries;
            std::sort(expected.begin(), expected.end(), less);
            ParallelObjectSort<RenderQueueEntry, LegacyDeferredObjectLess> sort(less, 0);
            sort.Sort(entries.begin(), entries.end(), budget);
            EXPECT_EQ(SubSortOrders(entries), SubSortOrders(expected)) << budget << ", input " << input;
        }
}
} // namespace
