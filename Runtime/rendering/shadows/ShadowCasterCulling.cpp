/*
 * Finds, for each shadowed light, the renderers that can throw a shadow for it. The calling thread
 * fills the light's job data and cuts its renderer lists into blocks; worker jobs then filter the
 * blocks in place, and a final step closes the gaps between them. Directional lights are scheduled
 * at once from the parameters passed in, while spot and point lights wait for the scene culling
 * fence and read the stored parameters. The jobs hold pointers to the light's result and to the
 * shared shadow cull data, so both must stay alive and unchanged by others until the light's
 * casterFence completes.
 */
#include "Runtime/rendering/shadows/ShadowCasterCulling.h"

#include "Runtime/foundation/jobs/JobRangeSplitting.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/BoundsIntersection.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/culling/SceneCulling.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/shadows/ShadowCasterPlanes.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kShadowVertexLitPath = 0;
constexpr float kSpotFrustumNear = 1e-4f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The planes have already been applied by CullCasterBlock; this adds the per-node tests. Light
// types outside the three cases keep each node that passes IsNodeVisible, without the caster test.
bool KeepsCaster(const ShadowCasterJobData& job, const SceneNode& node, const AABB& bounds)
{
    if (!IsNodeVisible(job.parameters, node, bounds))
        return false;
    const ShadowCasterTestData test{job.cullData, job.excludeLightmapped, job.testMask};
    switch (job.lightType)
    {
    case kLightDirectional:
        return ShadowCasterTest(test, node, bounds);
    case kLightSpot:
        return ShadowCasterTest(test, node, bounds) && IntersectAABBPlaneBounds(bounds, job.spotPlanes, 6);
    case kLightPoint:
    {
        // Measures to the nearest point of the box, so a large renderer counts even if its center
        // is far away. The comparison is strict: with radius 5, a box whose nearest point is
        // exactly 5 away is dropped.
        const Vector3f center(job.sphere.x, job.sphere.y, job.sphere.z);
        return ShadowCasterTest(test, node, bounds) &&
               SqrDistancePointAABB(center, bounds) < job.sphere.w * job.sphere.w;
    }
    default:
        return true;
    }
}

void CullCasterBlock(void* userData, uint32_t index)
{
    ShadowCasterCullResult& result = *static_cast<ShadowCasterCullResult*>(userData);
    ShadowCasterJobData& job = result.jobData;
    ShadowCasterBlock& block = job.blocks[index];
    const RendererList& renderers = job.parameters.renderers[block.list];
    // Each block writes only to its own stretch of the shared index array, starting at its own
    // offset, so parallel jobs need no lock. The entries are indices into the whole list, not into
    // the block.
    int32_t* out = result.casters[block.list].indices + block.start;
    const int32_t inside =
        CollectNodesInsidePlanes(job.parameters, renderers.bounds, static_cast<int32_t>(block.start),
                                 static_cast<int32_t>(block.count), out);
    int32_t kept = 0;
    // Compacts in place: kept never passes i, so no unread entry is overwritten.
    for (int32_t i = 0; i < inside; ++i)
        if (KeepsCaster(job, renderers.nodes[out[i]], renderers.bounds[out[i]]))
            out[kept++] = out[i];
    // A view of the block's own stretch, handed to the filter as if it were a whole list. The size
    // is read back afterwards because the filter may change it.
    IndexList blockList{out, kept, static_cast<int32_t>(block.count)};
    if (job.parameters.filter != nullptr)
        job.parameters.filter(renderers.nodes, renderers.bounds, blockList, job.parameters.filterUserData);
    block.kept = blockList.size;
}

// Packs each list's blocks behind one another, in block order.
void CombineCasterBlocks(void* userData)
{
    ShadowCasterCullResult& result = *static_cast<ShadowCasterCullResult*>(userData);
    for (IndexList& list : result.casters)
        list.size = 0;
    // The running size is the write position. Blocks of one list come in ascending start order, so
    // it never passes the start of the block being moved and no unread block is overwritten. If
    // two full blocks keep 100 and 50 entries, the second moves from 4096 to 100 and the size ends
    // at 150. Source and target can overlap, hence memmove.
    for (const ShadowCasterBlock& block : result.jobData.blocks)
    {
        IndexList& list = result.casters[block.list];
        if (static_cast<int32_t>(block.start) != list.size)
            std::memmove(list.indices + list.size, list.indices + block.start,
                         static_cast<size_t>(block.kept) * sizeof(int32_t));
        list.size += block.kept;
    }
}

// Splits the light's non-empty lists into blocks; answers whether there is any.
bool SplitCasterLists(ShadowCasterCullResult& result)
{
    ShadowCasterJobData& job = result.jobData;
    job.blocks.clear();
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const uint32_t count = static_cast<uint32_t>(job.parameters.renderers[list].count);
        // Cleared before the empty check, so a list that gets no block, and thus no job, still
        // reports zero casters.
        result.casters[list].size = 0;
        if (count == 0)
            continue;
        // Room for the full count is needed even if few survive, since each block first writes at
        // its original offset.
        result.casters[list].Allocate(static_cast<int32_t>(count));
        // A list of 10000 nodes gives blocks of 4096, 4096 and 1808.
        for (uint32_t start = 0; start < count; start += kShadowCasterBlockSize)
            job.blocks.push_back(
                ShadowCasterBlock{list, start, std::min(kShadowCasterBlockSize, count - start), 0});
    }
    return !job.blocks.empty();
}

Matrix4x4f LightToWorld(const ActiveLight& light)
{
    Matrix4x4f lightToWorld;
    InvertMatrixAffine(light.worldToLocal, lightToWorld);
    return lightToWorld;
}

bool ExcludesLightmapped(const ActiveLight& light, bool forwardPath)
{
    return light.lightType != kLightArea && light.bakeKind != 0 &&
           light.lightmappingMode == kLightmappingBakedOnly && forwardPath;
}

void FillSpotPlanes(const ActiveLight& light, Plane out[6])
{
    // The cotangent of the half angle scales the projection: a 90 degree cone gives 1, a 60 degree
    // cone about 1.73. The near distance is tiny but positive, as a perspective matrix requires.
    const float cotangent = 1.0f / std::tan(light.spotAngle * 0.5f * kDegreesToRadians);
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(cotangent, kSpotFrustumNear, light.range);
    // The light faces +z in its local space and the projection looks along -z, so z is flipped in
    // between. With worldToLocal multiplied last, the product takes world points to clip space and
    // the extracted planes are in world space.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    projection *= flip;
    projection *= light.worldToLocal;
    ExtractFrustumPlanes(projection, out);
}
} // namespace

bool ShadowCasterTest(const ShadowCasterTestData& test, const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer& renderer = *node.renderer;
    if (renderer.GetCastShadows() == 0)
        return false;
    // The cast makes a 16-bit index of 65535 read as -1, the one value that counts here as having
    // no lightmap.
    if (test.excludeLightmapped && static_cast<int16_t>(renderer.GetLightmapIndex()) != -1)
        return false;
    // The mask keeps the shift below 32, where shifting a 32-bit value is defined.
    const uint32_t layer = static_cast<uint32_t>(node.layer) & 31u;
    if ((test.mask & (1u << layer)) == 0)
        return false;
    const ShadowCullData& cullData = *test.cullData;
    const float distance = cullData.layerCullDistances[layer];
    // Zero means the layer has no distance limit of its own.
    if (distance == 0.0f)
        return true;
    // The spherical limit looks at the box's center alone, whereas the plane test below takes the
    // whole box, so a box straddling the plane is kept.
    if (cullData.layerCullSpherical)
        return SqrMagnitude(bounds.m_Center - cullData.eye) <= distance * distance;
    const Plane layerPlane(cullData.planesShadowDistance[kFrustumPlaneFar].normal,
                           distance + cullData.viewPlaneOffset);
    return IntersectAABBPlaneBounds(bounds, &layerPlane, 1);
}

void SetupLightCasterCullingParams(ShadowCasterCullResult& result, const ActiveLight& light,
                                   const ShadowCullData& cullData)
{
    SceneCullingParameters& parameters = result.jobData.parameters;
    Plane planes[kMaxShadowCasterPlanes];
    // Near factor 1 leaves the near corners in place; the far factor pulls the far corners in to
    // the shadow distance, matching the planes passed in.
    const int32_t planeCount = CalculateShadowCasterCullingPlanes(
        cullData.orthographic, cullData.planesShadowDistance, cullData.clipToWorld, cullData.eye,
        light.lightType, LightToWorld(light), 1.0f, cullData.shadowDistanceOverFar, planes);
    parameters.SetCullingPlanes(planes, planeCount);
    // Layer distances are left to ShadowCasterTest, which uses the shadow cull data's own values.
    parameters.cullDistanceMode = kCullDistanceNone;
    parameters.position = cullData.eye;
    parameters.worldToClipMatrix = cullData.worldToClip;
    // Other light types keep the forward vector copied from the camera's parameters.
    if (light.lightType == kLightDirectional)
        parameters.forward = -LightToWorld(light).GetAxisZ();
}

namespace
{
void PrepareLightJob(ShadowCasterCullResult& result, const ActiveLight& light,
                     const SceneCullingParameters& parameters, const ShadowCullData& cullData,
                     bool forwardPath)
{
    ShadowCasterJobData& job = result.jobData;
    // The copy has to come first, because the setup call overwrites its planes, position and
    // distance mode.
    job.parameters = parameters;
    SetupLightCasterCullingParams(result, light, cullData);
    job.cullData = &cullData;
    job.lightType = light.lightType;
    // A layer must be enabled in both the light's mask and the camera's.
    job.testMask = light.cullingMask & parameters.cullingMask;
    job.excludeLightmapped = ExcludesLightmapped(light, forwardPath);
    if (light.lightType == kLightSpot)
        FillSpotPlanes(light, job.spotPlanes);
}
} // namespace

void CullDirectionalShadowCasters(size_t count, const SceneCullingParameters& parameters,
                                  CullResults& results)
{
    if (count == 0 || parameters.renderPath == kShadowVertexLitPath)
        return;
    for (size_t i = 0; i < count && i < results.shadowedLights.size(); ++i)
    {
        ShadowCasterCullResult& result = *results.shadowedLights[i];
        const ActiveLight& light = results.activeLights.lights[static_cast<size_t>(result.activeLightIndex)];
        PrepareLightJob(result, light, parameters, results.shadowCullData, parameters.isForwardPath);
        // Without blocks there is nothing to schedule; the list sizes were already set to zero.
        if (!SplitCasterLists(result))
            continue;
        ScheduleParallelJob(result.casterFence, &CullCasterBlock, &result,
                            static_cast<uint32_t>(result.jobData.blocks.size()), &CombineCasterBlocks);
    }
}

void CullSpotAndPointShadowCasters(size_t first, size_t end, bool forwardPath, CullResults& results)
{
    const SceneCullingParameters& parameters = results.parameters;
    const size_t directionalCount = results.activeLights.groupSizes[ActiveLights::kDirectionalLights];
    for (size_t i = first; i < end && i < results.shadowedLights.size(); ++i)
    {
        ShadowCasterCullResult& result = *results.shadowedLights[i];
        const size_t lightIndex = static_cast<size_t>(result.activeLightIndex);
        const ActiveLight& light = results.activeLights.lights[lightIndex];
        PrepareLightJob(result, light, parameters, results.shadowCullData, forwardPath);
        // lightSpheres leaves out the directional lights that lead the active list. With two of
        // them, active light 5 uses sphere 3. This has to be set before the job is scheduled.
        if (lightIndex >= directionalCount && lightIndex - directionalCount < results.lightSpheres.size())
            result.jobData.sphere = results.lightSpheres[lightIndex - directionalCount];
        if (!SplitCasterLists(result))
            continue;
        ScheduleParallelJobAfter(result.casterFence, &CullCasterBlock, &result,
                                 static_cast<uint32_t>(result.jobData.blocks.size()), results.cullingFence,
                                 &CombineCasterBlocks);
    }
}
