#pragma once
#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include <cstdint>

// The per-node tests of scene culling, shared with the shadow code.

// The candidate test: a renderer, not pending removal, its layer in the culling mask, and in no LOD group or
// in one of its group's active levels. Inline: the culling jobs call it for every node.
inline bool IsCullingCandidate(const SceneCullingParameters& parameters, const SceneNode& node)
{
    if (node.renderer == nullptr || node.pendingRemoval != 0)
        return false;
    if ((parameters.cullingMask & (1u << (static_cast<uint32_t>(node.layer) & 31u))) == 0)
        return false;
    if (node.lodMask == 0)
        return true;
    if (parameters.lodData == nullptr || node.lodCollectionIndex >= parameters.lodDataCount)
        return false;
    const CameraLODData& lod = parameters.lodData[node.lodCollectionIndex];
    return node.lodGroupIndex < lod.count && (lod.masks[node.lodGroupIndex] & node.lodMask) != 0;
}
// The layer cull distance test of a node's bounds (mode 2: spherical, 0 without limit; mode 1: planar, along
// the far plane's normal; mode 0: none). Inline, as the candidate test.
inline bool PassesLayerCullDistance(const SceneCullingParameters& parameters, const SceneNode& node,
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
// The renderer visibility test of one node: the candidate test, then the layer cull distance test.
bool IsNodeVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& bounds);
// Keeps, in order, the nodes of [start, start + count) whose bounds are inside the parameters' planes;
// writes their indices from out and answers how many.
int32_t CollectNodesInsidePlanes(const SceneCullingParameters& parameters, const AABB* bounds, int32_t start,
                                 int32_t count, int32_t* out);

// The jobs of one scene cull: every renderer list with nodes split into ranges of at least 256 nodes, all
// run as one parallel job whose combine step packs each list's indices, ascending. A cull of fewer than
// 2,048 nodes in all runs on the calling thread: handing it to workers and waiting for them costs more than
// testing the boxes.
class SceneCullingJobs
{
public:
    static constexpr uint32_t kMinimumNodesPerJob = 256;
    static constexpr uint32_t kMinimumNodesForJobs = 2048;

    // Schedules the jobs over the parameters' lists into the output's index lists (allocated for the lists'
    // counts); the fence completes once every list is packed. Both must outlive the fence. Answers whether
    // the cull ran on the calling thread (its fence is then empty and the lists are packed already).
    bool Schedule(JobWaitHandle& fence, const SceneCullingParameters& parameters, CullingOutput& output);

private:
    struct Range
    {
        int32_t list;
        uint32_t start;
        uint32_t count;
        int32_t visibleCount;
    };

    static void CullRange(void* userData, uint32_t index);
    static void Combine(void* userData);

    const SceneCullingParameters* m_Parameters = nullptr;
    CullingOutput* m_Output = nullptr;
    Range m_Ranges[kRendererListCount * kMaxJobsPerRange] = {};
    uint32_t m_RangeCount = 0;
};
