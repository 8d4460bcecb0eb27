#include "Runtime/rendering/loop/PassOrder.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <utility>

namespace
{
template <typename T> int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The sign, exponent and top mantissa bit of the distance: a coarse distance class.
uint32_t CoarseDistance(float distance)
{
    return std::bit_cast<uint32_t>(distance) >> 24;
}

// First passes of their objects come first.
int CompareFirst(const PassEntry& a, const PassEntry& b, uint32_t firstBit)
{
    return Compare((b.data & firstBit) != 0, (a.data & firstBit) != 0);
}

int CompareOrder(PassOrder order, const PassOrderContext& context, const PassEntry& a, const PassEntry& b)
{
    const RenderQueueEntry& x = context.entries[a.objectIndex];
    const RenderQueueEntry& y = context.entries[b.objectIndex];
    const ObjectSortIDs& xIDs = context.ids[a.objectIndex];
    const ObjectSortIDs& yIDs = context.ids[b.objectIndex];
    const bool forward = order == PassOrder::ForwardOpaque || order == PassOrder::ForwardTransparent;
    const bool opaque = order == PassOrder::ForwardOpaque || order == PassOrder::VertexLitOpaque;
    const uint32_t firstBit = forward ? PassEntry::kForwardFirstPass : PassEntry::kVertexLitFirstPass;

    int result = Compare(x.sortingKey, y.sortingKey);
    if (result == 0)
        result = Compare(x.queue, y.queue);
    if (!opaque)
    {
        if (result == 0)
            result = Compare(x.sortDistance, y.sortDistance);
        if (result == 0)
            result = Compare(x.subSortOrder, y.subSortOrder);
        if (result == 0)
            result = Compare(x.materialSlot, y.materialSlot);
    }
    if (result == 0)
        result = CompareFirst(a, b, firstBit);
    if (result == 0 && context.coarseDistance)
        result = Compare(CoarseDistance(x.sortDistance), CoarseDistance(y.sortDistance));
    if (forward)
    {
        if (result == 0)
            result = Compare(x.lightmapIndices, y.lightmapIndices);
        if (result == 0)
            result = Compare(y.staticBatchMeshID, x.staticBatchMeshID);
        if (result == 0)
            result = Compare(xIDs.shaderID, yIDs.shaderID);
    }
    else
    {
        if (result == 0)
            result = Compare(x.GetStaticLightmapIndex(), y.GetStaticLightmapIndex());
        if (result == 0)
            result = Compare(x.staticBatchMeshID, y.staticBatchMeshID);
    }
    if (result == 0)
        result = Compare(xIDs.materialID, yIDs.materialID);
    if (result == 0)
        result = Compare(a.PassIndex(), b.PassIndex());
    if (opaque)
    {
        if (result == 0)
            result = Compare(y.sortDistance, x.sortDistance);
        if (result == 0)
            result = Compare(y.subSortOrder, x.subSortOrder);
    }
    if (result == 0)
        result = Compare(a.objectIndex, b.objectIndex);
    return result;
}

// The sort of one pass list: an introspective quicksort on the calling thread that hands large sides of its
// partitions to worker jobs while job slots are free. Freed by the clean-up job once every slot job is done.
class PassQuickSort
{
public:
    static constexpr int32_t kSlotCount = 4;
    // Ranges of this many entries or fewer are insertion-sorted; a side of more is worth a job.
    static constexpr ptrdiff_t kInsertionSortLimit = 31;

    PassQuickSort(PassOrder sortOrder, const PassOrderContext& orderContext, int32_t jobLimit)
        : m_Order(sortOrder), m_Context(orderContext), m_JobLimit(jobLimit)
    {
    }

    void Sort(PassEntry* first, PassEntry* last, ptrdiff_t budget)
    {
        while (last - first > kInsertionSortLimit)
        {
            if (budget == 0)
            {
                HeapSort(first, last);
                return;
            }
            budget = budget / 4 + budget / 2;
            PassEntry* pivot = Partition(first, last);
            SortSide(first, pivot, budget);
            first = pivot + 1;
            if (last - first > kInsertionSortLimit && HandToJob(first, last, budget))
                return;
        }
        InsertionSort(first, last);
    }

    // Whether a worker job took part of the list: slot 0 is the first claimed (the counter is set back to the
    // limit, 0 without slots, when a raise passes it).
    bool HandedWork() const { return m_JobLimit > 0 && m_SlotCounter.load() >= 0; }

    // The clean-up job: waits for every slot's job, then frees the sort. A slot is claimed and its job
    // scheduled by the calling thread before this job exists, or by the job of a lower slot, which is
    // waited for first; an unclaimed slot's fence is empty.
    static void WaitForSlotsAndFree(void* userData)
    {
        PassQuickSort* sort = static_cast<PassQuickSort*>(userData);
        for (Slot& slot : sort->m_Slots)
            WaitForJobGroup(slot.fence);
        OXLEN_DELETE(sort, kMemTempJobAlloc);
    }

private:
    struct Slot
    {
        PassQuickSort* sort = nullptr;
        PassEntry* first = nullptr;
        PassEntry* last = nullptr;
        ptrdiff_t budget = 0;
        JobWaitHandle fence;
    };

    static void SortSlot(void* userData)
    {
        Slot& slot = *static_cast<Slot*>(userData);
        slot.sort->Sort(slot.first, slot.last, slot.budget);
    }

    bool Less(const PassEntry& a, const PassEntry& b) const
    {
        return CompareOrder(m_Order, m_Context, a, b) < 0;
    }

    PassEntry* MedianOfThree(PassEntry* a, PassEntry* b, PassEntry* c) const
    {
        if (Less(*a, *b))
            return Less(*b, *c) ? b : (Less(*a, *c) ? c : a);
        return Less(*a, *c) ? a : (Less(*b, *c) ? c : b);
    }

    // Partitions [first, last) around the median of its first, middle and last entries (the median of three
    // such medians an eighth of the range apart above 65 entries), moved to the end first; answers where the
    // pivot ends up, every entry before it ordered before it.
    PassEntry* Partition(PassEntry* first, PassEntry* last)
    {
        const ptrdiff_t count = last - first;
        PassEntry* middle = first + count / 2;
        PassEntry* pivot = last - 1;
        PassEntry* median;
        if (count > 65)
        {
            const ptrdiff_t step = (count - 1) / 8;
            median = MedianOfThree(MedianOfThree(first, first + step, first + 2 * step),
                                   MedianOfThree(middle - step, middle, middle + step),
                                   MedianOfThree(pivot - 2 * step, pivot - step, pivot));
        }
        else
            median = MedianOfThree(first, middle, pivot);
        std::swap(*median, *pivot);
        PassEntry* store = first;
        for (PassEntry* entry = first; entry != pivot; ++entry)
            if (Less(*entry, *pivot))
                std::swap(*entry, *store++);
        std::swap(*store, *pivot);
        return store;
    }

    void SortSide(PassEntry* first, PassEntry* last, ptrdiff_t budget)
    {
        if (last - first > kInsertionSortLimit && HandToJob(first, last, budget))
            return;
        Sort(first, last, budget);
    }

    // Gives the range to a worker job when a slot is free; a raise of the slot counter past the limit is
    // set back to it.
    bool HandToJob(PassEntry* first, PassEntry* last, ptrdiff_t budget)
    {
        const int32_t slotIndex = m_SlotCounter.fetch_add(1) + 1;
        if (slotIndex >= m_JobLimit)
        {
            m_SlotCounter.store(m_JobLimit);
            return false;
        }
        Slot& slot = m_Slots[slotIndex];
        slot = Slot{this, first, last, budget, JobWaitHandle{}};
        ScheduleSingleJob(slot.fence, &SortSlot, &slot);
        return true;
    }

    void InsertionSort(PassEntry* first, PassEntry* last) const
    {
        if (last - first < 2)
            return;
        for (PassEntry* next = first + 1; next < last; ++next)
        {
            const PassEntry entry = *next;
            PassEntry* hole = next;
            for (; hole != first && Less(entry, hole[-1]); --hole)
                *hole = hole[-1];
            *hole = entry;
        }
    }

    void HeapSort(PassEntry* first, PassEntry* last) const
    {
        const auto less = [this](const PassEntry& a, const PassEntry& b) { return Less(a, b); };
        std::make_heap(first, last, less);
        std::sort_heap(first, last, less);
    }

    PassOrder m_Order;
    PassOrderContext m_Context;
    int32_t m_JobLimit;
    std::atomic<int32_t> m_SlotCounter{-1};
    Slot m_Slots[kSlotCount];
};
} // namespace

bool PassLess(PassOrder order, const PassOrderContext& context, const PassEntry& a, const PassEntry& b)
{
    return CompareOrder(order, context, a, b) < 0;
}

void ParallelSortPasses(dynamic_array<PassEntry>& passes, PassOrder order, const PassOrderContext& context,
                        JobWaitHandle& fence)
{
    const size_t count = passes.size();
    const int32_t log2Count = count > 0 ? static_cast<int32_t>(std::bit_width(count)) - 1 : 0;
    const int32_t jobLimit = std::clamp(log2Count - 5, 0, PassQuickSort::kSlotCount);
    PassQuickSort* sort = OXLEN_NEW(PassQuickSort, kMemTempJobAlloc, order, context, jobLimit);
    sort->Sort(passes.begin(), passes.end(), static_cast<ptrdiff_t>(count));
    // Without slot jobs the list is sorted already and the fence stays empty.
    if (sort->HandedWork())
        ScheduleSingleJob(fence, &PassQuickSort::WaitForSlotsAndFree, sort);
    else
        OXLEN_DELETE(sort, kMemTempJobAlloc);
}
