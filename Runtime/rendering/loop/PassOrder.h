#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstdint>
#include <vector>

struct RenderQueueEntry;

// One pass of one render queue entry to draw. The data word of the forward loop: bits 0-7 the pass index,
// 8-15 the light mode, bit 24 the object's first pass, bit 25 the object has several passes; the
// vertex-lit loop keeps its first and several bits in bits 16 and 17 instead.
struct PassEntry
{
    static constexpr uint32_t kForwardFirstPass = 1u << 24;
    static constexpr uint32_t kForwardSeveralPasses = 1u << 25;
    static constexpr uint32_t kVertexLitFirstPass = 1u << 16;
    static constexpr uint32_t kVertexLitSeveralPasses = 1u << 17;

    int32_t PassIndex() const { return static_cast<int32_t>(data & 0xFFu); }
    int32_t LightMode() const { return static_cast<int32_t>((data >> 8) & 0xFFu); }

    int32_t objectIndex = 0;
    uint32_t data = 0;
};

// Appends an entry for each pass of the object that matches (matches(pass)), in pass order, with the data
// word dataOf(pass), the first-pass bit on the first and the several-passes bit on all when two or more
// match. matches (which asks the shader) is asked once a pass: the answers of the count of matching passes
// are kept for the first 64.
template <typename Matches, typename DataOf>
void AppendMatchingPasses(dynamic_array<PassEntry>& passes, int32_t objectIndex, int32_t passCount,
                          uint32_t firstBit, uint32_t severalBit, Matches matches, DataOf dataOf)
{
    constexpr int32_t kRememberedPasses = 64;
    uint64_t matched = 0;
    int32_t counted = 0;
    int32_t matching = 0;
    for (; counted < passCount && matching < 2; ++counted)
        if (matches(counted))
        {
            ++matching;
            if (counted < kRememberedPasses)
                matched |= uint64_t{1} << counted;
        }
    bool first = true;
    for (int32_t pass = 0; pass < passCount; ++pass)
    {
        const bool remembered = pass < counted && pass < kRememberedPasses;
        if (remembered ? (matched >> pass & 1u) == 0 : !matches(pass))
            continue;
        const uint32_t data = dataOf(pass) | (first ? firstBit : 0u) | (matching == 2 ? severalBit : 0u);
        passes.push_back(PassEntry{objectIndex, data});
        first = false;
    }
}

// The instance IDs of an entry's material and shader, taken once before sorting.
struct ObjectSortIDs
{
    int32_t materialID = 0;
    int32_t shaderID = 0;
};

// What the pass orders read: the render queue entries, their IDs, and whether the coarse distance key is on.
struct PassOrderContext
{
    const RenderQueueEntry* entries = nullptr;
    const ObjectSortIDs* ids = nullptr;
    bool coarseDistance = false;
};

enum class PassOrder
{
    ForwardOpaque,
    ForwardTransparent,
    VertexLitOpaque,
    VertexLitTransparent,
};

// Whether a comes before b in the order; every order ends with the entry index, so it is total.
bool PassLess(PassOrder order, const PassOrderContext& context, const PassEntry& a, const PassEntry& b);

// Sorts the passes into the order with SortRenderObjectsParallel (loop/ParallelObjectSort.h). The fence is
// the whole sort's (empty when no job took part), to be waited for before the passes are read. The list and
// the context must stay until then.
void ParallelSortPasses(dynamic_array<PassEntry>& passes, PassOrder order, const PassOrderContext& context,
                        JobWaitHandle& fence);

// A sort's list and its order kept from one frame to the next. A list equal to the kept one whose kept order
// is still strictly ascending under this frame's keys takes that order after one comparison per pass,
// instead of a sort. Every order is total, so a strictly ascending arrangement of the list is the one a
// sort gives: the result is the same either way.
class KeptPassOrder
{
public:
    // Sorts the passes as ParallelSortPasses does (the fence likewise), or puts them in the kept order when
    // it still holds. Returns the sort's number, to hand to Keep once the fence was waited for (0 when the
    // kept order was taken: nothing to keep).
    uint64_t Sort(dynamic_array<PassEntry>& passes, PassOrder order, const PassOrderContext& context,
                  JobWaitHandle& fence);
    // Keeps the sorted passes as the order of the list given to the sort of that number; nothing for 0 or
    // when a later sort has been given another list since.
    void Keep(uint64_t sortNumber, const dynamic_array<PassEntry>& sorted);

private:
    std::vector<PassEntry> m_List;
    std::vector<PassEntry> m_Order;
    uint64_t m_SortNumber = 0;
};
