#include "Runtime/rendering/culling/SceneCulling.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include <cmath>
#include <cstring>

bool PassesLayerCullDistance(const SceneCullingParameters& parameters, const SceneNode& node,
                             const AABB& bounds)
{
    const float distance = parameters.layerCullDistances[static_cast<uint32_t>(node.layer) & 31u];
    switch (parameters.cullDistanceMode)
    {
    case kCullDistanceSpherical:
        return distance == 0.0f || SqrMagnitude(bounds.m_Center - parameters.position) <= distance * distance;
    case kCullDistancePlanar:
    {
        const Plane layerPlane(parameters.cullingPlanes[kFrustumPlaneFar].normal, distance);
        return IntersectAABBPlaneBounds(bounds, &layerPlane, 1);
    }
    default:
        return true;
    }
}

bool IsNodeVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& bounds)
{
    return IsCullingCandidate(parameters, node) && PassesLayerCullDistance(parameters, node, bounds);
}

int32_t CollectNodesInsidePlanes(const SceneCullingParameters& parameters, const AABB* bounds, int32_t start,
                                 int32_t count, int32_t* out)
{
    int32_t kept = 0;
    for (int32_t index = start; index < start + count; ++index)
        if (IntersectAABBPlaneBoundsOptimized(bounds[index], parameters.planeGroups,
                                              parameters.planeGroupPlaneCount))
            out[kept++] = index;
    return kept;
}

void SceneCullingJobs::Schedule(JobWaitHandle& fence, const SceneCullingParameters& parameters,
                                CullingOutput& output)
{
    m_Parameters = &parameters;
    m_Output = &output;
    m_RangeCount = 0;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        output.visible[list].size = 0;
        const uint32_t nodeCount = static_cast<uint32_t>(parameters.renderers[list].count);
        if (nodeCount == 0 || output.visible[list].capacity < static_cast<int32_t>(nodeCount))
            continue;
        JobRangeBlock blocks[kMaxJobsPerRange];
        const uint32_t blockCount = SplitRangeForJobs(blocks, nodeCount, kMinimumNodesPerJob);
        for (uint32_t block = 0; block < blockCount; ++block)
            m_Ranges[m_RangeCount++] = {list, blocks[block].start, blocks[block].count, 0};
    }
    ScheduleParallelJob(fence, &CullRange, this, m_RangeCount, &Combine);
}

void SceneCullingJobs::CullRange(void* userData, uint32_t index)
{
    SceneCullingJobs& jobs = *static_cast<SceneCullingJobs*>(userData);
    const SceneCullingParameters& parameters = *jobs.m_Parameters;
    Range& range = jobs.m_Ranges[index];
    const RendererList& renderers = parameters.renderers[range.list];
    int32_t* out = jobs.m_Output->visible[range.list].indices + range.start;

    int32_t kept = 0;
    const uint32_t end = range.start + range.count;
    for (uint32_t node = range.start; node < end; ++node)
        if (IsCullingCandidate(parameters, renderers.nodes[node]))
            out[kept++] = static_cast<int32_t>(node);

    int32_t inside = 0;
    for (int32_t i = 0; i < kept; ++i)
        if (IntersectAABBPlaneBoundsOptimized(renderers.bounds[out[i]], parameters.planeGroups,
                                              parameters.planeGroupPlaneCount))
            out[inside++] = out[i];

    int32_t survivors = 0;
    for (int32_t i = 0; i < inside; ++i)
        if (PassesLayerCullDistance(parameters, renderers.nodes[out[i]], renderers.bounds[out[i]]))
            out[survivors++] = out[i];

    if (parameters.filter != nullptr)
    {
        IndexList slice{out, survivors, static_cast<int32_t>(range.count)};
        parameters.filter(renderers.nodes, renderers.bounds, slice, parameters.filterUserData);
        survivors = slice.size;
    }
    range.visibleCount = survivors;
}

void SceneCullingJobs::Combine(void* userData)
{
    SceneCullingJobs& jobs = *static_cast<SceneCullingJobs*>(userData);
    for (uint32_t index = 0; index < jobs.m_RangeCount; ++index)
    {
        const Range& range = jobs.m_Ranges[index];
        IndexList& list = jobs.m_Output->visible[range.list];
        if (static_cast<uint32_t>(list.size) != range.start)
            std::memmove(list.indices + list.size, list.indices + range.start,
                         static_cast<size_t>(range.visibleCount) * sizeof(int32_t));
        list.size += range.visibleCount;
    }
}
