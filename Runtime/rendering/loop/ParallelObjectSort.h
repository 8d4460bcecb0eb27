#pragma once
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

// The number of worker jobs a parallel sort of count objects may use: clamp(floor(log2 count) - 9, 0, 4), so
// none below 1,024 objects, one from 1,024, two from 2,048, three from 4,096 and four from 8,192. Below
// that, handing a side to a worker and waiting for it costs the calling thread more than sorting it.
inline int32_t ParallelSortJobLimit(size_t count)
{
    const int32_t log2Count = count > 0 ? static_cast<int32_t>(std::bit_width(count)) - 1 : 0;
    return std::clamp(log2Count - 9, 0, 4);
}

// The sort state of one parallel sort: an introspective quicksort on the calling thread that hands large
// sides of its partitions to worker jobs while job slots are free, and heap-sorts a range once its depth
// budget runs out. Freed by the clean-up job once every slot's job is done.
template <typename T, typename Less> class ParallelObjectSort
{
public:
    static constexpr int32_t kSlotCount = 4;
    // Ranges of this many objects or fewer are insertion-sorted; a side of more is worth a job.
    static constexpr ptrdiff_t kInsertionSortLimit = 31;
    // Above this many objects the pivot is the median of three medians.
    static constexpr ptrdiff_t kNinetherLimit = 65;

    ParallelObjectSort(const Less& less, int32_t jobLimit) : m_Less(less), m_JobLimit(jobLimit) {}

    // Sorts [first, last) with the depth budget (the object count for a whole sort; 0 heap-sorts at once).
    void Sort(T* first, T* last, ptrdiff_t budget)
    {
        while (last - first > kInsertionSortLimit)
        {
            if (budget == 0)
            {
                HeapSort(first, last);
                return;
            }
            budget = budget / 4 + budget / 2;
            T* pivot = Partition(first, last);
            SortSide(first, pivot, budget);
            first = pivot + 1;
            if (last - first > kInsertionSortLimit && HandToJob(first, last, budget))
                return;
        }
        InsertionSort(first, last);
    }

    // How many slot jobs took part of the list (the counter starts at -1 and is set back to the limit once a
    // raise passes it).
    int32_t ClaimedSlots() const { return std::min(m_SlotCounter.load() + 1, m_JobLimit); }
    bool HandedWork() const { return m_JobLimit > 0 && m_SlotCounter.load() >= 0; }

    // The clean-up job: waits for every slot's job, then frees the sort. A slot is claimed and its job
    // scheduled by the calling thread before this job exists, or by the job of a lower slot, which is
    // waited for first; an unclaimed slot's fence is empty.
    static void WaitForSlotsAndFree(void* userData)
    {
        ParallelObjectSort* sort = static_cast<ParallelObjectSort*>(userData);
        for (Slot& slot : sort->m_Slots)
            WaitForJobGroup(slot.fence);
        OXLEN_DELETE(sort, kMemTempJobAlloc);
    }

private:
    struct Slot
    {
        ParallelObjectSort* sort = nullptr;
        T* first = nullptr;
        T* last = nullptr;
        ptrdiff_t budget = 0;
        JobWaitHandle fence;
    };

    static void SortSlot(void* userData)
    {
        Slot& slot = *static_cast<Slot*>(userData);
        slot.sort->Sort(slot.first, slot.last, slot.budget);
    }

    T* MedianOfThree(T* a, T* b, T* c) const
    {
        if (m_Less(*a, *b))
            return m_Less(*b, *c) ? b : (m_Less(*a, *c) ? c : a);
        return m_Less(*a, *c) ? a : (m_Less(*b, *c) ? c : b);
    }

    // Partitions [first, last) around the median of its first, middle and last objects (the median of three
    // such medians an eighth of the range apart above 65 objects), moved to the end first; answers where the
    // pivot ends up, every object before it ordered before it.
    T* Partition(T* first, T* last)
    {
        const ptrdiff_t count = last - first;
        T* middle = first + count / 2;
        T* pivot = last - 1;
        T* median;
        if (count > kNinetherLimit)
        {
            const ptrdiff_t step = (count - 1) / 8;
            median = MedianOfThree(MedianOfThree(first, first + step, first + 2 * step),
                                   MedianOfThree(middle - step, middle, middle + step),
                                   MedianOfThree(pivot - 2 * step, pivot - step, pivot));
        }
        else
            median = MedianOfThree(first, middle, pivot);
        std::swap(*median, *pivot);
        T* store = first;
        for (T* object = first; object != pivot; ++object)
            if (m_Less(*object, *pivot))
                std::swap(*object, *store++);
        std::swap(*store, *pivot);
        return store;
    }

    void SortSide(T* first, T* last, ptrdiff_t budget)
    {
        if (last - first > kInsertionSortLimit && HandToJob(first, last, budget))
            return;
        Sort(first, last, budget);
    }

    // Gives the range to a worker job when a slot is free.
    bool HandToJob(T* first, T* last, ptrdiff_t budget)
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

    void InsertionSort(T* first, T* last) const
    {
        if (last - first < 2)
            return;
        for (T* next = first + 1; next < last; ++next)
        {
            T object = std::move(*next);
            T* hole = next;
            for (; hole != first && m_Less(object, hole[-1]); --hole)
                *hole = std::move(hole[-1]);
            *hole = std::move(object);
        }
    }

    void HeapSort(T* first, T* last) const
    {
        std::make_heap(first, last, m_Less);
        std::sort_heap(first, last, m_Less);
    }

    Less m_Less;
    int32_t m_JobLimit;
    std::atomic<int32_t> m_SlotCounter{-1};
    Slot m_Slots[kSlotCount];
};

// Sorts [first, last) in place by less with up to ParallelSortJobLimit(count) worker jobs and a clean-up job
// that waits for them and frees the sort state. The fence is the whole sort's (empty when no job took part:
// the range is sorted already), to be waited for before the objects are read; the range and whatever less
// reads must stay until then. Equal objects keep no particular order.
template <typename T, typename Less>
void SortRenderObjectsParallel(T* first, T* last, const Less& less, JobWaitHandle& fence)
{
    using Sort = ParallelObjectSort<T, Less>;
    const ptrdiff_t count = last - first;
    Sort* sort = OXLEN_NEW(Sort, kMemTempJobAlloc, less, ParallelSortJobLimit(static_cast<size_t>(count)));
    sort->Sort(first, last, count);
    if (sort->HandedWork())
        ScheduleSingleJob(fence, &Sort::WaitForSlotsAndFree, sort);
    else
        OXLEN_DELETE(sort, kMemTempJobAlloc);
}
