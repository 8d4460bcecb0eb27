/*
 * Culls the renderer lists by splitting them into ranges, testing each range and packing the
 * indices that survive. Schedule decides between parallel jobs and a plain loop on the calling
 * thread; both use the same range and combine functions. Every range writes into the output list
 * at its own start position, which keeps the ranges apart, and the combine step closes the gaps
 * afterwards. One object serves one cull at a time, since its ranges are shared with the running
 * jobs.
 */
#include "Runtime/rendering/culling/SceneCulling.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/PlaneCulling.h"

#include <cstring>

// Does not test the culling planes; a caller needs CollectNodesInsidePlanes for that.
bool IsNodeVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& bounds)
{
    return IsCullingCandidate(parameters, node) && PassesLayerCullDistance(parameters, node, bounds);
}

int32_t CollectNodesInsidePlanes(const SceneCullingParameters& parameters, const AABB* bounds, int32_t start,
                                 int32_t count, int32_t* out)
{
    return CollectAABBsInsidePlaneGroups(bounds, start, count, parameters.planeGroups,
                                         parameters.planeGroupPlaneCount, out);
}

bool SceneCullingJobs::Schedule(JobWaitHandle& fence, const SceneCullingParameters& parameters,
                                CullingOutput& output)
{
    m_Parameters = &parameters;
    m_Output = &output;
    m_RangeCount = 0;
    uint32_t totalNodes = 0;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        output.visible[list].size = 0;
        const uint32_t nodeCount = static_cast<uint32_t>(parameters.renderers[list].count);
        // A list whose storage cannot hold all its nodes is left out here and below, and its size
        // stays 0.
        if (nodeCount != 0 && output.visible[list].capacity >= static_cast<int32_t>(nodeCount))
            totalNodes += nodeCount;
    }
    const bool onCallingThread = totalNodes < kMinimumNodesForJobs;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const uint32_t nodeCount = static_cast<uint32_t>(parameters.renderers[list].count);
        if (nodeCount == 0 || output.visible[list].capacity < static_cast<int32_t>(nodeCount))
            continue;
        if (onCallingThread)
        {
            m_Ranges[m_RangeCount++] = {list, 0, nodeCount, 0};
            continue;
        }
        JobRangeBlock blocks[kMaxJobsPerRange];
        const uint32_t blockCount = SplitRangeForJobs(blocks, nodeCount, kMinimumNodesPerJob);
        for (uint32_t block = 0; block < blockCount; ++block)
            m_Ranges[m_RangeCount++] = {list, blocks[block].start, blocks[block].count, 0};
    }
    if (!onCallingThread)
    {
        ScheduleParallelJob(fence, &CullRange, this, m_RangeCount, &Combine);
        return false;
    }
    fence = JobWaitHandle{};
    for (uint32_t index = 0; index < m_RangeCount; ++index)
        CullRange(this, index);
    Combine(this);
    return true;
}

void SceneCullingJobs::CullRange(void* userData, uint32_t index)
{
    SceneCullingJobs& jobs = *static_cast<SceneCullingJobs*>(userData);
    const SceneCullingParameters& parameters = *jobs.m_Parameters;
    Range& range = jobs.m_Ranges[index];
    const RendererList& renderers = parameters.renderers[range.list];
    int32_t* out = jobs.m_Output->visible[range.list].indices + range.start;

    // The planes first, over the bounds alone; the candidate and distance tests, which read the nodes, then
    // only see the boxes in view. The tests are independent, so the order changes only the work.
    const int32_t inside =
        CollectNodesInsidePlanes(parameters, renderers.bounds, static_cast<int32_t>(range.start),
                                 static_cast<int32_t>(range.count), out);
    // Compacts in place: survivors never passes i, so no index is overwritten before it is read.
    int32_t survivors = 0;
    for (int32_t i = 0; i < inside; ++i)
    {
        const SceneNode& node = renderers.nodes[out[i]];
        if (IsCullingCandidate(parameters, node) &&
            PassesLayerCullDistance(parameters, node, renderers.bounds[out[i]]))
            out[survivors++] = out[i];
    }

    if (parameters.filter != nullptr)
    {
        // The filter sees just this range's part of the storage and reports through the slice's
        // size.
        IndexList slice{out, survivors, static_cast<int32_t>(range.count)};
        parameters.filter(renderers.nodes, renderers.bounds, slice, parameters.filterUserData);
        survivors = slice.size;
    }
    range.visibleCount = survivors;
}

void SceneCullingJobs::Combine(void* userData)
{
    SceneCullingJobs& jobs = *static_cast<SceneCullingJobs*>(userData);
    // Ranges are stored list by list and by rising start, which keeps each packed list ascending.
    // If ranges starting at 0 and 300 keep 40 and 25 indices, the second block moves from 300 to
    // 40 and the size becomes 65.
    for (uint32_t index = 0; index < jobs.m_RangeCount; ++index)
    {
        const Range& range = jobs.m_Ranges[index];
        IndexList& list = jobs.m_Output->visible[range.list];
        // Source and target may overlap, hence memmove; a range already in place is not moved.
        if (static_cast<uint32_t>(list.size) != range.start)
            std::memmove(list.indices + list.size, list.indices + range.start,
                         static_cast<size_t>(range.visibleCount) * sizeof(int32_t));
        list.size += range.visibleCount;
    }
}
