/*
 * Puts pass lists into drawing order through one comparison chain, in which each key is consulted
 * only while the earlier ones tie. Sorting may go on in worker jobs after the call returns, so the
 * caller waits for the fence before reading the passes. The kept order avoids that work when a
 * frame brings the same list: Sort checks the old arrangement against the current keys, and Keep
 * stores a new one after the wait.
 */
#include "Runtime/rendering/loop/PassOrder.h"

#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace
{
template <typename T> int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// First passes of their objects come first.
int CompareFirst(const PassEntry& a, const PassEntry& b, uint32_t firstBit)
{
    // The operands are swapped because false sorts before true: with the bit set only on a, this
    // compares false with true and gives -1.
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
    // Transparent passes settle distance before any state key, so grouping by lightmap, shader or
    // material never overrides it.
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
        result = Compare(x.GetCoarseSortDistance(), y.GetCoarseSortDistance());
    if (forward)
    {
        if (result == 0)
            result = Compare(x.lightmapIndices, y.lightmapIndices);
        // The forward orders put higher batch mesh IDs first; the vertex-lit ones below put lower
        // IDs first.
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
    // For opaque passes distance only breaks ties left by the state keys, and it runs the opposite
    // way to the transparent orders: 5 comes before 3.
    if (opaque)
    {
        if (result == 0)
            result = Compare(y.sortDistance, x.sortDistance);
        if (result == 0)
            result = Compare(y.subSortOrder, x.subSortOrder);
    }
    // Entries that tie up to here belong to different objects, unless the list holds the same pass
    // of an object twice.
    if (result == 0)
        result = Compare(a.objectIndex, b.objectIndex);
    return result;
}
} // namespace

bool PassLess(PassOrder order, const PassOrderContext& context, const PassEntry& a, const PassEntry& b)
{
    return CompareOrder(order, context, a, b) < 0;
}

void ParallelSortPasses(dynamic_array<PassEntry>& passes, PassOrder order, const PassOrderContext& context,
                        JobWaitHandle& fence)
{
    // The context is captured by value since jobs can outlive this call; the arrays it points to
    // are not copied.
    const auto less = [order, context](const PassEntry& a, const PassEntry& b)
    { return CompareOrder(order, context, a, b) < 0; };
    SortRenderObjectsParallel(passes.begin(), passes.end(), less, fence);
}

// Lists are compared as bytes.
static_assert(std::has_unique_object_representations_v<PassEntry>);

uint64_t KeptPassOrder::Sort(dynamic_array<PassEntry>& passes, PassOrder order,
                             const PassOrderContext& context, JobWaitHandle& fence)
{
    const size_t count = passes.size();
    const bool sameList =
        count == m_List.size() && count == m_Order.size() &&
        (count == 0 || std::memcmp(passes.data(), m_List.data(), count * sizeof(PassEntry)) == 0);
    if (sameList)
    {
        const auto notBefore = [order, &context](const PassEntry& a, const PassEntry& b)
        { return CompareOrder(order, context, a, b) >= 0; };
        // Looks for a neighbouring pair that is not strictly ascending; finding none proves the
        // whole kept order, because the comparison is transitive.
        if (std::adjacent_find(m_Order.begin(), m_Order.end(), notBefore) == m_Order.end())
        {
            std::copy(m_Order.begin(), m_Order.end(), passes.begin());
            return 0;
        }
    }
    // The input is copied before sorting, which rearranges passes in place.
    m_List.assign(passes.begin(), passes.end());
    // Until Keep refills it, the emptied order fails the size check above, so a repeated non-empty
    // list is sorted again.
    m_Order.clear();
    ParallelSortPasses(passes, order, context, fence);
    return ++m_SortNumber;
}

void KeptPassOrder::Keep(uint64_t sortNumber, const dynamic_array<PassEntry>& sorted)
{
    // After sorts 4 and 5, a late Keep(4) is ignored, as its order belongs to a replaced list.
    if (sortNumber != 0 && sortNumber == m_SortNumber)
        m_Order.assign(sorted.begin(), sorted.end());
}
