/*
 * Works out which active lights reach each visible renderer and sorts them by importance. The
 * scheduling call fills a shared data block on its own thread, splits the visible nodes into
 * ranges and starts the jobs. Each job writes its own entry list and the offsets and nodes of its
 * range, so the jobs need no lock. The combine step joins the lists in job order, shifts the
 * offsets and deletes the block. Visible nodes, active lights and results must stay in place until
 * the light list fence completes.
 */
#include "Runtime/rendering/culling/ObjectLightLists.h"

#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/BoundsIntersection.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/foundation/math/Sphere.h"
#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"

#include <algorithm>

namespace
{
constexpr float kShadowedDirectionalFactor = 16.0f;
constexpr float kRenderModeBias = 1000.0f;
// Renderer-light pairs a job is sized for.
constexpr uint32_t kPairsPerJob = 500;
constexpr size_t kEntriesReservedPerNode = 5;
constexpr int32_t kLightListVertexLitPath = 0;
constexpr int32_t kLightListForwardPath = 1;
constexpr float kSpotNearFactor = 0.00001f;
constexpr float kSpotMinimumNear = 0.0001f;

// One job's range of visible nodes and the entries it found.
struct ObjectLightJob
{
    uint32_t start = 0;
    uint32_t count = 0;
    dynamic_array<ObjectLightEntry> entries = dynamic_array<ObjectLightEntry>(kMemTempJobAlloc);
};

struct ObjectLightListData
{
    CullResults* results = nullptr;
    LightCullingServices* lighting = nullptr;
    bool hasProbeTetrahedra = false;
    bool hasProbePositions = false;
    int32_t renderPath = 0;
    // Per visible node: whether any of its materials is lit by the forward path.
    dynamic_array<uint8_t> needsLights = dynamic_array<uint8_t>(kMemTempJobAlloc);
    ObjectLightJob jobs[kMaxJobsPerRange];
    uint32_t jobCount = 0;
};

// The vertex-lit and forward paths keep every renderer, as does a missing material service. On
// other paths one material that needs forward lighting is enough, and a renderer without materials
// gets no lights.
bool NeedsForwardLights(const BaseRenderer& renderer, int32_t renderPath,
                        RenderQueueMaterialServices* materials)
{
    if (renderPath == kLightListVertexLitPath || renderPath == kLightListForwardPath || materials == nullptr)
        return true;
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        if (materials->NeedsForwardLighting(renderer.GetMaterialID(slot), renderPath))
            return true;
    return false;
}

bool UsesLightProbes(const BaseRenderer& renderer, const ObjectLightListData& data)
{
    return data.lighting != nullptr &&
           data.lighting->IsRendererLitByProbes(renderer, data.hasProbeTetrahedra && data.hasProbePositions,
                                                data.hasProbePositions);
}

// The renderer's local bounds inside the six planes of the spot light's frustum carried into its space.
bool IsInsideSpotFrustum(const ActiveLight& light, const TransformInfo& info)
{
    // The near plane follows the range but never drops below 0.0001: range 5 gives 0.0001, range
    // 100 gives 0.001.
    const float nearPlane = std::max(light.range * kSpotNearFactor, kSpotMinimumNear);
    Matrix4x4f projection;
    projection.SetPerspective(light.spotAngle, 1.0f, nearPlane, light.range);
    Matrix4x4f lightView;
    lightView.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    MultiplyMatrices4x4(&lightView, &light.worldToLocal, &lightView);
    Matrix4x4f toClip;
    MultiplyMatrices4x4(&projection, &lightView, &toClip);
    // With the renderer's matrix included, the planes come out in its local space, so the local
    // bounds are tested without being transformed.
    MultiplyMatrices4x4(&toClip, &info.worldMatrix, &toClip);
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(toClip, planes);
    return IntersectAABBPlaneBounds(info.localAABB, planes, kFrustumPlaneCount);
}

bool Qualifies(const ActiveLight& light, const VisibleNode& node)
{
    const TransformInfo& info = node.transformInfo;
    switch (light.lightType)
    {
    case kLightSpot:
        // The box test is cheap and comes first, so the frustum is built only for lights whose
        // bounds overlap.
        return IntersectAABBAABBStrict(info.worldAABB, light.bounds) && IsInsideSpotFrustum(light, info);
    case kLightPoint:
        // Squared values avoid a root; the comparison is strict, so a box exactly at the range is
        // out. The second test uses the local box, which fits a rotated renderer more tightly than
        // its world box.
        return SqrDistancePointAABB(light.position, info.worldAABB) < light.range * light.range &&
               IntersectSphereTransformedAABB(info.localAABB, info.worldMatrix,
                                              static_cast<TransformType>(info.transformType),
                                              Sphere(light.position, light.range));
    default:
        return true;
    }
}

void AddNodeLights(const ObjectLightListData& data, VisibleNode& node,
                   dynamic_array<ObjectLightEntry>& entries)
{
    const ActiveLights& active = data.results->activeLights;
    const BaseRenderer& renderer = *node.renderer;
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(renderer.GetLayer()) & 31u);
    const bool lightmapped = renderer.GetLightmapIndex() < BaseRenderer::kNoLightmapTemporary;
    // Light baked into lightmaps or probes would otherwise be added twice, so baked-only lights
    // are left out for these renderers. The vertex-lit path does not ask about probes.
    const bool skipBakedOnly =
        lightmapped || (data.renderPath != kLightListVertexLitPath && UsesLightProbes(renderer, data));
    const size_t firstEntry = entries.size();
    // Active lights are ordered by group, so those from this index on lie outside the visible
    // groups. With group sizes 1, 2 and 3, a light at index 6 or above sets the flag.
    const size_t offscreenStart = active.groupSizes[ActiveLights::kDirectionalLights] +
                                  active.groupSizes[ActiveLights::kVisibleSpotLights] +
                                  active.groupSizes[ActiveLights::kVisiblePointLights];
    bool litByOffscreenLights = false;
    for (size_t index = 0; index < active.lights.size(); ++index)
    {
        const ActiveLight& light = active.lights[index];
        if (skipBakedOnly && light.lightmappingMode == kLightmappingBakedOnly)
            continue;
        if ((light.cullingMask & layerBit) == 0 || !Qualifies(light, node))
            continue;
        entries.push_back({static_cast<int32_t>(index), ObjectLightImportance(light, node)});
        litByOffscreenLights |= index >= offscreenStart;
    }
    // Sorts only this node's entries and leaves those of earlier nodes alone. Lights of equal
    // importance have no fixed order.
    std::sort(entries.begin() + firstEntry, entries.end(),
              [](const ObjectLightEntry& a, const ObjectLightEntry& b)
              { return a.importance > b.importance; });
    node.litByExtraLights = litByOffscreenLights;
}

void ObjectLightListJob(void* userData, uint32_t jobIndex)
{
    ObjectLightListData& data = *static_cast<ObjectLightListData*>(userData);
    ObjectLightJob& job = data.jobs[jobIndex];
    CullResults& results = *data.results;
    job.entries.reserve(static_cast<size_t>(job.count) * kEntriesReservedPerNode);
    for (uint32_t k = job.start; k < job.start + job.count; ++k)
    {
        // Counts from the start of this job's list; the combine step adds the job's base. A
        // skipped node gets an empty range because the next offset is the same.
        results.objectLightOffsets[k] = static_cast<uint32_t>(job.entries.size());
        VisibleNode& node = results.visibleNodes[k];
        if (data.needsLights[k] == 0)
        {
            node.litByExtraLights = false;
            continue;
        }
        AddNodeLights(data, node, job.entries);
    }
}

void CombineObjectLightLists(void* userData)
{
    ObjectLightListData* data = static_cast<ObjectLightListData*>(userData);
    CullResults& results = *data->results;
    size_t total = 0;
    for (uint32_t j = 0; j < data->jobCount; ++j)
        total += data->jobs[j].entries.size();
    results.objectLightEntries.reserve(total);
    for (uint32_t j = 0; j < data->jobCount; ++j)
    {
        const ObjectLightJob& job = data->jobs[j];
        // If job 0 found 7 entries, base is 7 for job 1, and its local offsets 0, 3, 5 become 7,
        // 10, 12.
        const uint32_t base = static_cast<uint32_t>(results.objectLightEntries.size());
        for (uint32_t k = job.start; k < job.start + job.count; ++k)
            results.objectLightOffsets[k] += base;
        results.objectLightEntries.insert(results.objectLightEntries.end(), job.entries.begin(),
                                          job.entries.end());
    }
    // Closes the last node's range, so node k owns the entries from offsets[k] up to, but not
    // including, offsets[k + 1].
    results.objectLightOffsets[results.visibleNodes.size()] = static_cast<uint32_t>(total);
    OXLEN_DELETE(data, kMemTempJobAlloc);
}
} // namespace

float ObjectLightImportance(const ActiveLight& light, const VisibleNode& node)
{
    float importance = light.baseImportance;
    if (light.lightType == kLightDirectional)
    {
        if (light.shadowType != 0)
            importance *= kShadowedDirectionalFactor;
    }
    else
    {
        const float sqrDistance = SqrMagnitude(light.position - node.transformInfo.worldAABB.m_Center);
        // At a fifth of the range the importance is halved: range 10 and distance 2 give 25 * 4 /
        // 100 + 1 = 2. At the full range it is 1/26.
        importance *= 1.0f / (25.0f * sqrDistance / (light.range * light.range) + 1.0f);
    }
    // An importance of 2 becomes 1002 or -998, so the mode ranks before brightness as long as base
    // values stay far below 1000.
    if (light.renderMode == kLightRenderImportant)
        importance += kRenderModeBias;
    else if (light.renderMode == kLightRenderNotImportant)
        importance -= kRenderModeBias;
    return importance;
}

uint32_t ObjectLightMinimumNodesPerJob(size_t lightCount, size_t nodeCount)
{
    // Rounds up: 8 lights and 1000 nodes make 16 groups, so 62 nodes or 496 pairs per job. With
    // 600 lights and 10 nodes the later division yields 0, and the maximum lifts it to 1.
    const size_t pairGroups = (lightCount * nodeCount + kPairsPerJob - 1) / kPairsPerJob;
    if (pairGroups == 0)
        return 1;
    return static_cast<uint32_t>(std::max<size_t>(1, nodeCount / pairGroups));
}

void ScheduleObjectLightLists(CullResults& results)
{
    const size_t nodeCount = results.visibleNodes.size();
    const size_t lightCount = results.activeLights.lights.size();
    if (nodeCount == 0 || lightCount == 0)
        return;

    auto* data = OXLEN_NEW(ObjectLightListData, kMemTempJobAlloc);
    data->results = &results;
    if (LightCullingServices* lighting = ServiceSlot<LightCullingServices>::Get())
    {
        data->lighting = lighting;
        data->hasProbeTetrahedra = lighting->HasProbeTetrahedra();
        data->hasProbePositions = lighting->HasProbePositions();
    }
    data->renderPath = results.parameters.renderPath;
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    data->needsLights.resize(nodeCount);
    // Materials are queried here, before the jobs start, so the jobs read only the stored answers.
    for (size_t k = 0; k < nodeCount; ++k)
        data->needsLights[k] =
            NeedsForwardLights(*results.visibleNodes[k].renderer, data->renderPath, materials);

    JobRangeBlock blocks[kMaxJobsPerRange];
    data->jobCount = SplitRangeForJobs(blocks, static_cast<uint32_t>(nodeCount),
                                       ObjectLightMinimumNodesPerJob(lightCount, nodeCount));
    for (uint32_t j = 0; j < data->jobCount; ++j)
    {
        data->jobs[j].start = blocks[j].start;
        data->jobs[j].count = blocks[j].count;
    }
    // Sized before scheduling because the jobs write their offsets by index; the extra slot is
    // filled by the combine step.
    results.objectLightOffsets.resize(nodeCount + 1);
    ScheduleParallelJob(results.lightListFence, &ObjectLightListJob, data, data->jobCount,
                        &CombineObjectLightLists);
}
