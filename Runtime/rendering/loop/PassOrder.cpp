#include "Runtime/rendering/loop/PassOrder.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <algorithm>
#include <bit>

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

// A sort handed to worker jobs: each job sorts one part of the list, the combine step merges the parts.
struct PassSortJob
{
    PassSortJob(dynamic_array<PassEntry>& list, PassOrder sortOrder, const PassOrderContext& orderContext,
                uint32_t parts)
        : passes(list), order(sortOrder), context(orderContext), partCount(parts), merged(kMemTempJobAlloc)
    {
    }

    size_t PartBegin(uint32_t part) const { return passes.size() * part / partCount; }
    bool Less(const PassEntry& a, const PassEntry& b) const { return CompareOrder(order, context, a, b) < 0; }

    dynamic_array<PassEntry>& passes;
    PassOrder order;
    PassOrderContext context;
    uint32_t partCount;
    dynamic_array<PassEntry> merged;
};

void SortPart(void* userData, uint32_t part)
{
    PassSortJob& job = *static_cast<PassSortJob*>(userData);
    std::sort(job.passes.begin() + job.PartBegin(part), job.passes.begin() + job.PartBegin(part + 1),
              [&job](const PassEntry& a, const PassEntry& b) { return job.Less(a, b); });
}

void MergePartsAndFree(void* userData)
{
    PassSortJob* job = static_cast<PassSortJob*>(userData);
    const auto less = [job](const PassEntry& a, const PassEntry& b) { return job->Less(a, b); };
    job->merged.resize(job->passes.size());
    for (uint32_t part = 1; part < job->partCount; ++part)
    {
        const size_t end = job->PartBegin(part + 1);
        PassEntry* first = job->passes.begin();
        PassEntry* middle = first + job->PartBegin(part);
        std::merge(first, middle, middle, first + end, job->merged.begin(), less);
        std::copy(job->merged.begin(), job->merged.begin() + end, first);
    }
    OXLEN_DELETE(job, kMemTempJobAlloc);
}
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
    const int32_t jobCount = std::clamp(log2Count - 5, 0, 4);
    if (jobCount < 2)
    {
        std::sort(passes.begin(), passes.end(),
                  [&](const PassEntry& a, const PassEntry& b) { return PassLess(order, context, a, b); });
        return;
    }
    PassSortJob* job =
        OXLEN_NEW(PassSortJob, kMemTempJobAlloc, passes, order, context, static_cast<uint32_t>(jobCount));
    ScheduleParallelJob(fence, &SortPart, job, static_cast<uint32_t>(jobCount), &MergePartsAndFree);
}
