#include "Runtime/rendering/loop/PassOrder.h"

#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
template <typename T> int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// First passes of their objects come first.
int CompareFirst(const PassEntry& a, const PassEntry& b, uint32_t firstBit)
{
    return Compare((b.data & firstBit) != 0, (a.data & firstBit) != 0);
}

// One function per order, so that a sort's comparisons carry no test of the order.
template <PassOrder order>
int CompareOrder(const PassOrderContext& context, const PassEntry& a, const PassEntry& b)
{
    const RenderQueueEntry& x = context.entries[a.objectIndex];
    const RenderQueueEntry& y = context.entries[b.objectIndex];
    const ObjectSortIDs& xIDs = context.ids[a.objectIndex];
    const ObjectSortIDs& yIDs = context.ids[b.objectIndex];
    constexpr bool forward = order == PassOrder::ForwardOpaque || order == PassOrder::ForwardTransparent;
    constexpr bool opaque = order == PassOrder::ForwardOpaque || order == PassOrder::VertexLitOpaque;
    constexpr uint32_t firstBit = forward ? PassEntry::kForwardFirstPass : PassEntry::kVertexLitFirstPass;

    int result = Compare(x.sortingKey, y.sortingKey);
    if (result == 0)
        result = Compare(x.queue, y.queue);
    if constexpr (!opaque)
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
    if constexpr (forward)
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
    if constexpr (opaque)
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
// A forward opaque pass with its order's whole-number keys packed into words that compare as the order's
// fields do, most significant first: sorting key, queue, first pass, coarse distance; lightmap indices,
// static batch (descending); shader, material; pass index. The floating-point distance and the fields after
// it are compared as CompareOrder compares them, so that equal and unordered distances tie the same way.
struct KeyedOpaquePass
{
    uint64_t order = 0;
    uint64_t lighting = 0;
    uint64_t identity = 0;
    uint32_t passIndex = 0;
    float sortDistance = 0.0f;
    uint16_t subSortOrder = 0;
    PassEntry pass;
};

// Signed values as unsigned ones of the same order.
uint32_t Ordered(int32_t value)
{
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

KeyedOpaquePass KeyOf(const PassOrderContext& context, const PassEntry& pass)
{
    const RenderQueueEntry& entry = context.entries[pass.objectIndex];
    const ObjectSortIDs& ids = context.ids[pass.objectIndex];
    const uint64_t queue = static_cast<uint16_t>(entry.queue) ^ 0x8000u;
    const uint64_t laterPass = (pass.data & PassEntry::kForwardFirstPass) != 0 ? 0 : 1;
    const uint64_t coarse = context.coarseDistance ? entry.GetCoarseSortDistance() : 0;
    KeyedOpaquePass keyed;
    keyed.order = uint64_t(entry.sortingKey) << 32 | queue << 16 | laterPass << 8 | coarse;
    keyed.lighting = uint64_t(entry.lightmapIndices) << 32 | ~Ordered(entry.staticBatchMeshID);
    keyed.identity = uint64_t(Ordered(ids.shaderID)) << 32 | Ordered(ids.materialID);
    keyed.passIndex = static_cast<uint32_t>(pass.PassIndex());
    keyed.sortDistance = entry.sortDistance;
    keyed.subSortOrder = entry.subSortOrder;
    keyed.pass = pass;
    return keyed;
}

bool KeyedLess(const KeyedOpaquePass& a, const KeyedOpaquePass& b)
{
    if (a.order != b.order)
        return a.order < b.order;
    if (a.lighting != b.lighting)
        return a.lighting < b.lighting;
    if (a.identity != b.identity)
        return a.identity < b.identity;
    if (a.passIndex != b.passIndex)
        return a.passIndex < b.passIndex;
    int result = Compare(b.sortDistance, a.sortDistance);
    if (result == 0)
        result = Compare(b.subSortOrder, a.subSortOrder);
    if (result == 0)
        result = Compare(a.pass.objectIndex, b.pass.objectIndex);
    return result < 0;
}

// The forward opaque sort on the calling thread: the keys read once per pass instead of twice per
// comparison through the entry index (the same order, which is total, so the same result).
void SortKeyedOpaquePasses(dynamic_array<PassEntry>& passes, const PassOrderContext& context)
{
    dynamic_array<KeyedOpaquePass> keyed(kMemTempAlloc);
    keyed.resize(passes.size());
    if (keyed.size() != passes.size())
    {
        std::sort(passes.begin(), passes.end(),
                  [&context](const PassEntry& a, const PassEntry& b)
                  { return CompareOrder<PassOrder::ForwardOpaque>(context, a, b) < 0; });
        return;
    }
    for (size_t index = 0; index < passes.size(); ++index)
        keyed[index] = KeyOf(context, passes[index]);
    std::sort(keyed.begin(), keyed.end(), KeyedLess);
    for (size_t index = 0; index < passes.size(); ++index)
        passes[index] = keyed[index].pass;
}

template <PassOrder order>
void SortPasses(dynamic_array<PassEntry>& passes, const PassOrderContext& context, JobWaitHandle& fence)
{
    const auto less = [context](const PassEntry& a, const PassEntry& b)
    { return CompareOrder<order>(context, a, b) < 0; };
    SortRenderObjectsParallel(passes.begin(), passes.end(), less, fence);
}
} // namespace

bool PassLess(PassOrder order, const PassOrderContext& context, const PassEntry& a, const PassEntry& b)
{
    switch (order)
    {
    case PassOrder::ForwardOpaque:
        return CompareOrder<PassOrder::ForwardOpaque>(context, a, b) < 0;
    case PassOrder::ForwardTransparent:
        return CompareOrder<PassOrder::ForwardTransparent>(context, a, b) < 0;
    case PassOrder::VertexLitOpaque:
        return CompareOrder<PassOrder::VertexLitOpaque>(context, a, b) < 0;
    case PassOrder::VertexLitTransparent:
        break;
    }
    return CompareOrder<PassOrder::VertexLitTransparent>(context, a, b) < 0;
}

void ParallelSortPasses(dynamic_array<PassEntry>& passes, PassOrder order, const PassOrderContext& context,
                        JobWaitHandle& fence)
{
    switch (order)
    {
    case PassOrder::ForwardOpaque:
        if (ParallelSortJobLimit(passes.size()) == 0)
            SortKeyedOpaquePasses(passes, context);
        else
            SortPasses<PassOrder::ForwardOpaque>(passes, context, fence);
        return;
    case PassOrder::ForwardTransparent:
        SortPasses<PassOrder::ForwardTransparent>(passes, context, fence);
        return;
    case PassOrder::VertexLitOpaque:
        SortPasses<PassOrder::VertexLitOpaque>(passes, context, fence);
        return;
    case PassOrder::VertexLitTransparent:
        SortPasses<PassOrder::VertexLitTransparent>(passes, context, fence);
        return;
    }
}
