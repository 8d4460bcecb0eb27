/*
 * Turns one culled light into a drawn shadow map in three stages. PrepareShadowMap waits for
 * caster culling, collects the draws, plans the map and schedules ShadowMapJob; the job computes
 * the matrices for the light's type and, for directional lights, which cascades each caster
 * enters; RenderShadowMap waits for the job, creates the target and draws. The job header carries
 * all state between the stages, and its fence orders them: fitted values may be read only after
 * waiting on it. ReleaseShadowMap ends a header that PrepareShadowMap returned.
 */
#include "Runtime/rendering/shadows/ShadowMapJob.h"

#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowCasterPlanes.h"

#include <cmath>

namespace
{
constexpr uint8_t kTwoSidedShadows = 2;
constexpr float kSpotNearShare = 0.04f;
constexpr float kDegreesToRadiansForSpot = 3.14159265358979f / 180.0f;

// Flattens the culled renderers into one draw per material slot that has a shadow-caster pass, so
// a renderer with three such materials adds three draws. If one of the services is absent the list
// stays empty.
void CollectCasters(ShadowMapJobHeader& header, const CullResults& results,
                    const ShadowCasterCullResult& cull)
{
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    LightAndShadowPassServices* casterPasses = ServiceSlot<LightAndShadowPassServices>::Get();
    if (materials == nullptr || shaders == nullptr || casterPasses == nullptr)
        return;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const RendererList& renderers = results.parameters.renderers[list];
        const IndexList& casters = cull.casters[list];
        for (int32_t i = 0; i < casters.size; ++i)
        {
            // The culling result holds indices, and nodes and bounds are parallel arrays read with
            // the same one.
            const int32_t index = casters.indices[i];
            BaseRenderer* renderer = renderers.nodes[index].renderer;
            ShadowCasterDraw draw;
            draw.renderer = renderer;
            draw.worldBounds = renderers.bounds[index];
            draw.worldMatrix = renderer->GetTransformInfo().worldMatrix;
            draw.meshKey = renderer->GetMeshSortKey();
            draw.twoSided = renderer->GetCastShadows() == kTwoSidedShadows;
            // The draw is reused from slot to slot: the renderer's fields above stay, while
            // material, shader, subset and state key are set again before each push. A slot that
            // lacks a material, a shader or a caster pass is passed over without ending the loop.
            for (int32_t slot = 0; slot < renderer->GetMaterialCount(); ++slot)
            {
                draw.material = materials->FindMaterial(renderer->GetMaterialID(slot));
                if (draw.material == nullptr)
                    continue;
                draw.shader = shaders->GetMaterialShader(*draw.material);
                if (draw.shader == nullptr)
                    continue;
                draw.subShader = shaders->GetActiveSubShader(*draw.shader);
                if (!casterPasses->HasShadowCasterPass(*draw.shader, draw.subShader))
                    continue;
                draw.subset = renderer->GetSubsetIndex(slot);
                draw.stateKey = casterPasses->GetShadowCasterStateKey(*draw.material);
                header.casters.push_back(draw);
            }
        }
    }
}

void FitDirectional(ShadowMapJobHeader& header)
{
    for (ShadowCasterDraw& caster : header.casters)
    {
        // Casters outside the camera's volume up to the far clip do not widen the bounds used for
        // fitting, but they stay in the list and can still be drawn.
        if (!IntersectAABBFrustumFull(caster.worldBounds, header.cullData.planesFarClip))
            continue;
        // The two opposite corners are enough to take in the box: center 5 and extent 2 add 3 and
        // 7 on an axis.
        header.casterBounds.Encapsulate(caster.worldBounds.m_Center - caster.worldBounds.m_Extent);
        header.casterBounds.Encapsulate(caster.worldBounds.m_Center + caster.worldBounds.m_Extent);
    }
    DirectionalShadowInputs inputs;
    inputs.cullData = &header.cullData;
    inputs.lightX = header.lightToWorld.GetAxisX();
    inputs.lightY = header.lightToWorld.GetAxisY();
    inputs.lightZ = header.lightToWorld.GetAxisZ();
    inputs.casterBounds = header.casterBounds;
    inputs.receiverBounds = header.receiverBounds;
    inputs.splits = header.plan.splits;
    inputs.mapWidth = header.plan.width;
    inputs.mapHeight = header.plan.height;
    inputs.projection = header.shadowProjection;
    inputs.nearPlaneOffset = header.nearPlaneOffset;
    inputs.cameraProjection = header.cullData.projection;
    inputs.cameraToWorld = header.cullData.cameraToWorld;
    CalculateDirectionalShadowCascades(inputs, header.directional);
    // Must follow the fit, because it tests against the cascade spheres and splits just written to
    // header.directional.
    AssignCastersToCascades(header.casters.data(), header.casters.size(), header.directional,
                            header.plan.splits.count, header.shadowProjection == 1, inputs.lightX,
                            inputs.lightY, inputs.lightZ, header.cullData);
}

void FitPointFaces(ShadowMapJobHeader& header)
{
    const Vector3f position = header.lightToWorld.GetPosition();
    for (int32_t face = 0; face < 6; ++face)
    {
        Vector3f x, y, z;
        GetCubeFaceBasis(face, x, y, z);
        Matrix4x4f basis;
        // With the face's axes as rows this is the rotation from world to face space. The
        // translation is multiplied on the right, so points are first moved relative to the light
        // and then rotated.
        basis.SetBasisTransposed(x, y, z);
        Matrix4x4f translation;
        translation.SetTranslation(-position);
        header.faceViews[face] = basis;
        header.faceViews[face] *= translation;
    }
    // Ninety degrees at aspect 1 makes the six faces meet at their edges and cover every direction
    // once.
    header.faceProjection.SetPerspective(90.0f, 1.0f, PointLightShadowNear(header.light.range),
                                         PointLightShadowFar(header.light.range));
}

void FitSpot(ShadowMapJobHeader& header)
{
    // The light shines along its positive Z while the projection looks down negative Z, so Z is
    // mirrored after the world-to-light transform.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    header.spotView = flip;
    header.spotView *= header.light.worldToLocal;
    // The cotangent of half the cone angle: 90 degrees gives 1, 60 degrees about 1.73. The near
    // plane scales with the light, so a range of 10 starts at 0.4.
    const float cotangent = 1.0f / std::tan(header.light.spotAngle * 0.5f * kDegreesToRadiansForSpot);
    header.spotProjection.SetPerspectiveCotan(cotangent, kSpotNearShare * header.light.range,
                                              header.light.range);
    // Applied from right to left: world to view, view to clip, clip to texture coordinates.
    // Receivers thus use the very matrices the casters are drawn with.
    header.spotShadowMatrix = ShadowTextureBiasMatrix();
    header.spotShadowMatrix *= header.spotProjection;
    header.spotShadowMatrix *= header.spotView;
}
// The six faces of a point light's cube map, each cleared to white and drawn with the casters whose bounds
// reach into the face's side planes; the casters' passes read the light's position and 1 / range from
// "_LightPositionRange". Back faces are drawn (the user back-face mode), and the light's command buffers of
// event 0 run once the first face is cleared, those of event 1 after the last.
void RenderPointShadowMap(ShadowMapJobHeader& header, GfxDevice& device, CommandBufferEventLists* commands)
{
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetUserBackfaceMode(true);
    const Vector3f position = header.lightToWorld.GetPosition();
    Vector4f* vectors = device.builtinValues.vectors;
    // Written once before the loop, since position and range are the same for each face. The range
    // must not be 0.
    vectors[kBuiltinVectorLightPositionRange] =
        Vector4f(position.x, position.y, position.z, 1.0f / header.light.range);
    vectors[kBuiltinVectorWorldSpaceLightPos0] = Vector4f(position.x, position.y, position.z, 1.0f);
    const ShadowMapTarget& target = header.target;
    for (int32_t face = 0; face < 6; ++face)
    {
        RenderTargetBinding binding = BindingOfPair(target.color, target.depth);
        binding.cubeFace = face;
        device.SetRenderTargets(binding);
        device.SetViewport(RectInt{0, 0, target.width, target.height});
        // The faces share one depth buffer, so without this clear a face would be tested against
        // the depths of the previous one.
        device.Clear(kClearAll, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
        if (face == 0 && commands != nullptr)
            commands->Execute(kLightEventBeforeShadowMap);
        device.SetViewMatrix(header.faceViews[face]);
        device.SetProjectionMatrix(header.faceProjection);
        UpdateCameraWorldClipPlanes(device);
        Matrix4x4f viewProjection = header.faceProjection;
        viewProjection *= header.faceViews[face];
        Plane planes[kFrustumPlaneCount];
        // Only the first four planes, the sides, are tested below; near and far are left out of
        // the choice.
        ExtractFrustumPlanes(viewProjection, planes);
        // The mask serves here as a per-face flag: 1 matches cascade 0 in the draw call, 0 skips
        // the caster. It is rewritten for each face, so it holds the last face's answer
        // afterwards.
        for (ShadowCasterDraw& caster : header.casters)
            caster.cascadeMask = IntersectAABBPlaneBounds(caster.worldBounds, planes, 4) ? 1u : 0u;
        DrawShadowCasters(device, 0, header.casters.data(), header.casters.size());
    }
    // Put back before the light's closing commands run, so that they do not inherit the mode.
    device.SetUserBackfaceMode(false);
    if (commands != nullptr)
        commands->Execute(kLightEventAfterShadowMap);
    device.SetWireframe(wireframe);
}
} // namespace

// Answers null when the light has no caster result, when the results hold no shadow cull data or
// when the plan is refused; otherwise the caller gets a header whose job may still be running.
ShadowMapJobHeader* PrepareShadowMap(CullResults& results, const ActiveLight& light,
                                     const MinMaxAABB& receiverBounds, const QualitySetting& quality,
                                     const GfxCaps& caps, int64_t usedBytes)
{
    ShadowCasterCullResult* cull = light.shadowResult;
    if (cull == nullptr || !results.hasShadowCullData)
        return nullptr;
    // The caster lists are written by culling jobs, so they may not be read before this fence is
    // done.
    WaitForJobGroup(cull->casterFence);

    auto* header = OXLEN_NEW(ShadowMapJobHeader, kMemTempAlloc);
    // Culling data and light are copied into the header, so the job reads its own values.
    header->cullData = results.shadowCullData;
    header->light = light;
    InvertMatrixAffine(light.worldToLocal, header->lightToWorld);
    header->receiverBounds = receiverBounds;
    header->shadowProjection = quality.shadowProjection;
    header->nearPlaneOffset = quality.shadowNearPlaneOffset;
    CollectCasters(*header, results, *cull);

    ShadowMapPlanInputs inputs;
    inputs.lightType = light.lightType;
    inputs.lightResolution = light.shadowResolution;
    inputs.screenRect = light.screenRect;
    inputs.cameraPixelWidth = header->cullData.pixelWidth;
    inputs.cameraPixelHeight = header->cullData.pixelHeight;
    inputs.orthographicCamera = header->cullData.orthographic;
    inputs.nearPlane = header->cullData.nearPlane;
    inputs.shadowDistance = header->cullData.shadowDistance;
    inputs.receiverBounds = receiverBounds;
    // The plan is given the number of draws, so collecting has to come first; material slots count
    // here, not renderers.
    inputs.casterCount = static_cast<int32_t>(header->casters.size());
    inputs.screenSpaceCollection = false;
    inputs.usedBytes = usedBytes;
    if (!PlanShadowMap(inputs, quality, caps, header->plan))
    {
        // No job has been scheduled yet, so the header can go without a wait.
        header->Release();
        return nullptr;
    }
    // Comes last because the job may start at once and then writes to the header; it must not be
    // touched again before the fence is waited on.
    ScheduleSingleJob(header->fence, &ShadowMapJob, header);
    return header;
}

void ShadowMapJob(void* userData)
{
    ShadowMapJobHeader& header = *static_cast<ShadowMapJobHeader*>(userData);
    switch (header.light.lightType)
    {
    case kLightDirectional:
        FitDirectional(header);
        break;
    case kLightPoint:
        FitPointFaces(header);
        break;
    // Light types other than directional and point are fitted as spot lights.
    default:
        FitSpot(header);
        break;
    }
}

// Gives each caster the bits of the cascades it can shadow. Stable fit tests a circle seen along
// the light; several cascades add a test against the slice's volume swept towards the light. At
// most kMaxShadowCascades cascades are allowed, the size of the plane arrays.
void AssignCastersToCascades(ShadowCasterDraw* casters, size_t count, const DirectionalShadowResult& cascades,
                             int32_t cascadeCount, bool stableFit, const Vector3f& lightX,
                             const Vector3f& lightY, const Vector3f& lightDirection,
                             const ShadowCullData& cullData)
{
    // One cascade without stable fit has nothing to choose, so each mask keeps its default of 1,
    // which is cascade 0.
    if (cascadeCount == 1 && !stableFit)
        return;
    Plane planes[kMaxShadowCascades][kMaxShadowCasterPlanes];
    int32_t planeCounts[kMaxShadowCascades] = {};
    // With a single cascade no planes are built, and the plane test further down is skipped under
    // the same condition.
    for (int32_t k = 0; k < cascadeCount && cascadeCount > 1; ++k)
    {
        const ShadowCascadeInfo& cascade = cascades.cascades[k];
        if (!cascade.valid)
            continue;
        Plane camera[6];
        std::copy(cullData.planesShadowDistance, cullData.planesShadowDistance + 6, camera);
        // The slice's near and far planes: moved from the camera's near plane and shadow distance.
        camera[kFrustumPlaneNear].distance -= cascade.splitNear - cullData.nearPlane;
        // For a slice from 20 to 50 with a shadow distance of 150, the far distance changes by
        // -100, from offset + 150 to offset + 50; the near one ends at -(offset + 20).
        camera[kFrustumPlaneFar].distance += cascade.splitFar - cullData.shadowDistance;
        // The side planes are left out throughout, as are the near plane of the first slice and
        // the far plane of the last. Of three cascades only the middle one is bounded on both
        // ends.
        const uint8_t skip[6] = {1,
                                 1,
                                 1,
                                 1,
                                 static_cast<uint8_t>(k == 0 ? 1 : 0),
                                 static_cast<uint8_t>(k == cascadeCount - 1 ? 1 : 0)};
        // The factors place the slice's corners along the camera's edges: with clips 0.3 and 1000,
        // a slice from 20 to 50 gives about 66.7 times the near corner and 0.05 of the far one.
        planeCounts[k] = CalculateShadowCasterCullingPlanes(
            cullData.orthographic, camera, skip, cullData.clipToWorld, cullData.eye, kLightDirectional,
            lightDirection, cascade.splitNear / cullData.nearPlane, cascade.splitFar / cullData.farPlane,
            planes[k]);
    }
    // One bit per cascade: a count of 4 gives 15.
    const uint32_t all = (1u << static_cast<uint32_t>(cascadeCount)) - 1u;
    for (size_t i = 0; i < count; ++i)
    {
        ShadowCasterDraw& caster = casters[i];
        caster.cascadeMask = all;
        const Vector3f& center = caster.worldBounds.m_Center;
        for (int32_t k = 0; k < cascadeCount; ++k)
        {
            const ShadowCascadeInfo& cascade = cascades.cascades[k];
            // The bit of an invalid cascade stays set, which does no harm because drawing skips
            // that cascade.
            if (!cascade.valid)
                continue;
            const uint32_t bit = 1u << static_cast<uint32_t>(k);
            if (stableFit)
            {
                // Only the offset across the light counts, since a caster may be any distance
                // along it and still throw its shadow into the sphere. The extent's length is the
                // caster's radius: extent (3, 4, 0) gives 5, so with a sphere radius of 20 it is
                // dropped beyond 25.
                const float dx = Dot(center - cascade.sphereCenter, lightX);
                const float dy = Dot(center - cascade.sphereCenter, lightY);
                if (std::sqrt(dx * dx + dy * dy) >
                    Magnitude(caster.worldBounds.m_Extent) + cascade.sphereRadius)
                    caster.cascadeMask &= ~bit;
            }
            // A caster already rejected by the circle is not tested again.
            if ((caster.cascadeMask & bit) != 0 && cascadeCount > 1 &&
                !IntersectAABBPlaneBounds(caster.worldBounds, planes[k], planeCounts[k]))
                caster.cascadeMask &= ~bit;
        }
    }
}

// Answers false when the target cannot be created; the header then still has to go through
// ReleaseShadowMap.
bool RenderShadowMap(ShadowMapJobHeader& header, GfxDevice& device, bool softShadows)
{
    WaitForJobGroup(header.fence);
    CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get();
    // No service or no buffers for this light gives null, which each use below checks.
    CommandBufferEventLists* commands =
        lighting != nullptr ? lighting->FindLightCommandBuffers(header.light.lightInstanceID) : nullptr;
    if (header.light.lightType == kLightPoint)
    {
        if (!CreateCubeShadowMapTarget(device, header.plan.width, header.plan.format, header.target))
            return false;
        RenderPointShadowMap(header, device, commands);
        return true;
    }
    if (!CreateShadowMapTarget(device, header.plan.width, header.plan.height, header.target))
        return false;
    if (header.light.lightType == kLightDirectional)
    {
        ShadowMapLightValues light;
        // The light's Z axis is the direction it shines in, the same axis used for fitting.
        light.direction = header.lightToWorld.GetAxisZ();
        light.bias = header.light.shadowBias;
        light.normalBias = header.light.shadowNormalBias;
        // The wider bias needs both the light's soft shadow type and the caller's consent.
        light.widerNormalBias = header.light.shadowType == 2 && softShadows;
        light.commands = commands;
        RenderDirectionalShadowMap(device, header.target, header.directional, light, header.casters.data(),
                                   header.casters.size());
        // RenderDirectionalShadowMap runs only the commands before the map, so those after it are
        // run here.
        if (commands != nullptr)
            commands->Execute(kLightEventAfterShadowMap);
        return true;
    }
    // The spot light's path: one view over the whole target, with no atlas cells or border.
    device.SetRenderTargets(BindingOfPair(header.target.color, header.target.depth));
    device.SetViewport(RectInt{0, 0, header.target.width, header.target.height});
    device.Clear(kClearAll, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
    const Vector3f position = header.lightToWorld.GetPosition();
    device.builtinValues.vectors[kBuiltinVectorWorldSpaceLightPos0] =
        Vector4f(position.x, position.y, position.z, 1.0f);
    if (commands != nullptr)
        commands->Execute(kLightEventBeforeShadowMap);
    device.SetViewMatrix(header.spotView);
    device.SetProjectionMatrix(header.spotProjection);
    UpdateCameraWorldClipPlanes(device);
    // The light's bias goes in unscaled and the normal bias is 0, unlike the per-cascade values of
    // a directional light.
    device.builtinValues.vectors[kBuiltinVectorLightShadowBias] =
        Vector4f(header.light.shadowBias, 0.0f, 0.0f, 0.0f);
    // The spot fit leaves the masks at their default of 1, so drawing cascade 0 takes in all
    // collected casters.
    DrawShadowCasters(device, 0, header.casters.data(), header.casters.size());
    if (commands != nullptr)
        commands->Execute(kLightEventAfterShadowMap);
    return true;
}

void ReleaseShadowMap(ShadowMapJobHeader* header, GfxDevice& device)
{
    if (header == nullptr)
        return;
    // Needed even when the map was never rendered: the job writes to the header, which must not be
    // freed under it.
    WaitForJobGroup(header->fence);
    DestroyShadowMapTarget(device, header->target);
    header->Release();
}
