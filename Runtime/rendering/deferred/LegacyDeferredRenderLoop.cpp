/*
 * Runs the legacy deferred path for a camera's opaque objects. LegacyDeferredRenderLoop sorts the
 * entries, draws normals and specular into one target, builds the light list, prepares the depth
 * textures, has the lights drawn into the light buffer and finally draws the objects again, this
 * time reading that buffer. The passes share one DeferredFrame, in which each leaves its textures
 * for the next, so their order is fixed. Objects that the base pass cannot take end up in the
 * fallback list for forward drawing. The bind helpers pair a colour target with the camera's own
 * depth, so that the passes test against the same surface.
 */
#include "Runtime/rendering/deferred/LegacyDeferredRenderLoop.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"
#include "Runtime/rendering/deferred/DeferredFrame.h"
#include "Runtime/rendering/deferred/DeferredGeometryPass.h"
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"
#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/ForwardDepthObjects.h"
#include "Runtime/rendering/loop/LightmapSTCache.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <cmath>
#include <cstring>

namespace
{

// Draws the base pass and records its target in the frame. A target of 0 is how the caller learns
// that the pass did not run.
void RenderNormalsSpecPass(DeferredFrame& frame, const RenderLoopShaders& shaders)
{
    RenderLoopContext& context = frame.context;
    GfxDevice& device = GetGfxDevice();
    device.SetInvertFrontFace(false);
    frame.normalsSpecular =
        GetDeferredTexture(context, kBuiltinSlotNormalsSpecular, "Deferred NormalsSpec",
                           kDeferredNoDepthBuffer, kDeferredDefaultFormat, kDeferredReadWriteDefault);
    // Without the base pass's target every object is drawn forward after the loop.
    if (frame.normalsSpecular == 0)
    {
        frame.fallback.assign(frame.opaque.begin(), frame.opaque.end());
        return;
    }
    const bool clearsNothing = context.camera->GetClearFlags() == kClearNothing;
    BindWithCameraDepth(context, frame.normalsSpecular,
                        clearsNothing ? kDeferredBindKeepDepth : kDeferredBindKeepDepthAndColor);
    device.Clear(clearsNothing ? kClearColor : kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    device.SetViewMatrix(context.worldToCamera);
    ExecuteCameraCommandBuffers(context.camera, kCameraEventBeforeGBuffer);
    // A guess that about one object in sixteen falls back, so 800 entries reserve room for 50.
    // More than that still fit, at the cost of growing the array.
    frame.fallback.reserve(frame.opaque.size() / 16);
    DeferredGeometryPass basePass(frame, shaders, false);
    for (const RenderQueueEntry& entry : frame.opaque)
        basePass.Draw(entry);
    // Must follow the last Draw and precede the after-event, so that the pass is complete when
    // those commands run.
    basePass.Finish();
    ExecuteCameraCommandBuffers(context.camera, kCameraEventAfterGBuffer);
}

// Draws the objects into the camera's own targets with the light buffer as input. State is set
// only when it differs from the previous entry's, and the batcher is flushed before each such
// change, because draws already collected belong to the old state.
void RenderPrepassFinal(DeferredFrame& frame, const RenderLoopShaders& shaders)
{
    RenderLoopContext& context = frame.context;
    GfxDevice& device = GetGfxDevice();
    device.SetInvertFrontFace(false);
    context.camera->SetActiveTargets();
    context.camera->ClearTarget(true);
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    // Without a light buffer the objects read the light of nothing: black when the buffer would hold light
    // as it is (high dynamic range), white when it would hold it encoded.
    const int32_t lightBuffer = frame.lightBuffer != 0 ? frame.lightBuffer
                                : lighting != nullptr  ? lighting->GetPlainTexture(!frame.hdr)
                                                       : 0;
    shaders.globals->SetGlobalTexture("_LightBuffer", lightBuffer);
    ExecuteCameraCommandBuffers(context.camera, kCameraEventBeforeFinalPass);
    const LightmapSettingsView& lightmaps = GetCurrentLightmapSettings();
    SetLightmapHDRDecodeValues(lightmaps);
    DrawBatcher batcher;
    LightmapSTCache lightmapST(batcher);
    float sh[27] = {};
    bool shSet = false;
    bool hasPrevious = false;
    RenderStateKey previousKey;
    int32_t previousPass = -1;
    ShaderPassServices::PassSetup setup;
    for (const RenderQueueEntry& entry : frame.opaque)
    {
        // An entry that was not given a subshader has one looked up from its shader. A negative
        // result means the shader has none for this path, and the entry is skipped.
        const int32_t subShader = entry.GetSubShaderIndex() != RenderQueueEntry::kSubShaderNotChosen
                                      ? entry.GetSubShaderIndex()
                                      : GetPrepassBaseSubShader(entry.shader);
        if (subShader < 0 || entry.material == nullptr)
            continue;
        const RenderStateKey key = RenderStateKey::Build(entry);
        // The first drawable entry counts as changed, since there is no earlier key to compare
        // with.
        const bool keyChanged = !hasPrevious || RenderStateKey::Differs(key, previousKey);
        if (keyChanged)
        {
            batcher.Flush();
            hasPrevious = true;
            previousKey = key;
            ApplyLODFade(device, key.lodFade);
            SetWorldTransformSign(device, entry.IsOddNegativeScale());
        }
        lightmapST.Set(*entry.node->renderer, entry.staticBatchMeshID);
        float objectSH[27] = {};
        if (lighting != nullptr)
            lighting->GetObjectSH(*entry.node->renderer, entry.node->transformInfo.worldAABB, objectSH);
        // Compared byte by byte, so neighbours with identical lighting do not set the constants
        // again. The flag forces the first upload even if the object's values are all zero, which
        // would otherwise match the initial array.
        if (!shSet || std::memcmp(sh, objectSH, sizeof(sh)) != 0)
        {
            std::memcpy(sh, objectSH, sizeof(sh));
            shSet = true;
            SetSHConstants(batcher, sh);
        }
        const int32_t passCount = shaders.passes->GetPassCount(*entry.shader, subShader);
        for (int32_t pass = 0; pass < passCount; ++pass)
        {
            if (shaders.passes->GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassFinal)
                continue;
            // Entries that share a key and have a single final pass stay in one batch. With two
            // such passes, say 1 and 3, each entry switches 1, 3, 1, 3 and every switch flushes.
            if (pass != previousPass)
                batcher.Flush();
            if (keyChanged || pass != previousPass)
            {
                previousPass = pass;
                SetLightmapKeywordsAndTextures(lightmaps, entry.lightmapIndices);
                setup = shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader, subShader, pass);
            }
            // The set-up is reused for later entries with the same key and pass, so one without
            // channels skips those as well.
            if (setup.channels != nullptr)
                batcher.Add(*entry.node->renderer, entry.node->transformInfo, entry.subsetIndex, setup);
        }
    }
    // Draws the last batch, which no later state change would push out, before the after-event's
    // commands run.
    batcher.Flush();
    ExecuteCameraCommandBuffers(context.camera, kCameraEventAfterFinalPass);
}

// Chooses the texture that depth is read from. OpenGL ES 2 gets a separate depth pass over the
// opaque objects, and other devices use the normals target. Fallback objects are then added if a
// shadowed directional main light or the camera needs their depth, and the copy at the end runs in
// either case.
void RenderDepthTextures(DeferredFrame& frame, DeferredDepthOutputs& outputs, const ActiveLights& lights)
{
    RenderLoopContext& context = frame.context;
    GfxDevice& device = GetGfxDevice();
    int32_t depthTarget = frame.normalsSpecular;
    if (device.rendererKind == kRendererOpenGLES2)
    {
        depthTarget = RenderBasePassDepth(context, frame.opaque);
        outputs.depthTexture = depthTarget;
        outputs.hasDepthTexture = true;
    }
    const bool wantsDepth = (context.camera->GetDepthTextureMode() & kWantsDepthTexture) != 0;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderTextureTarget target;
    // The lookup stands last because it fills the target whose surfaces are used below, and it is
    // reached only with a service and a non-zero texture.
    if (GetGfxCaps().hasDepthTextures && (HasShadowedDirectionalMainLight(lights) || wantsDepth) &&
        textures != nullptr && depthTarget != 0 && textures->FindRenderTexture(depthTarget, target))
        RenderFallbackDepth(context, frame.fallback, depthTarget, target.colorSurface,
                            device.rendererKind == kRendererOpenGLES2 ? target.depthSurface
                                                                      : CameraTargetDepthSurface(context),
                            wantsDepth);
    CopyDeferredDepth(context, outputs);
}
} // namespace

bool HasShadowedDirectionalMainLight(const ActiveLights& lights)
{
    // The main light is expected at index 0, so the list must be non-empty before it is read.
    return lights.hasMainLight && !lights.lights.empty() && lights.lights[0].lightType == kLightDirectional &&
           lights.lights[0].shadowType != 0;
}

void GrowReceiverBounds(DeferredFrame& frame)
{
    constexpr float kReceiverMargin = 0.01f;
    // A minimum above the maximum marks empty bounds. Growing those would turn them into a real
    // box that no object occupies.
    if (frame.receivers.m_Min.x > frame.receivers.m_Max.x)
        return;
    // Lowering the minimum leaves the maximum alone, so the second step still starts from the
    // original value. Bounds from 1 to 3 become 0.99 to 3.01, and a flat receiver with both at 2
    // gains a thickness of 0.02.
    frame.receivers.Encapsulate(frame.receivers.m_Min -
                                Vector3f(kReceiverMargin, kReceiverMargin, kReceiverMargin));
    frame.receivers.Encapsulate(frame.receivers.m_Max +
                                Vector3f(kReceiverMargin, kReceiverMargin, kReceiverMargin));
}

// Prefers the depth surface of the texture the camera currently renders into, and takes the
// camera's own target depth when there is no such texture or it cannot be found.
RenderSurfaceBase* CameraTargetDepthSurface(RenderLoopContext& context)
{
    Camera& camera = *context.camera;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderTextureTarget target;
    if (camera.GetCurrentTargetTextureID() != 0 && textures != nullptr &&
        textures->FindRenderTexture(camera.GetCurrentTargetTextureID(), target))
        return target.depthSurface;
    return camera.GetTargetDepthSurface();
}

void BindWithCameraDepth(RenderLoopContext& context, int32_t renderTextureID, uint32_t flags)
{
    BindTargetsWithCameraDepth(context, 1, &renderTextureID, flags);
}

// Binds all targets or none: a count outside 1 to 4 or a single unknown texture returns before the
// device is touched, so the previous targets stay bound.
void BindTargetsWithCameraDepth(RenderLoopContext& context, int32_t count, const int32_t* renderTextureIDs,
                                uint32_t flags)
{
    constexpr int32_t kMaxTargets = 4;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures == nullptr || count < 1 || count > kMaxTargets)
        return;
    RenderSurfaceBase* colors[kMaxTargets] = {};
    for (int32_t index = 0; index < count; ++index)
    {
        RenderTextureTarget target;
        if (!textures->FindRenderTexture(renderTextureIDs[index], target))
            return;
        colors[index] = target.colorSurface;
    }
    textures->SetActiveRenderTargets(count, colors, CameraTargetDepthSurface(context), renderTextureIDs, 0,
                                     -1, flags);
}

void LegacyDeferredRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& opaque,
                              dynamic_array<RenderQueueEntry>& fallback, DeferredDepthOutputs& outputs,
                              const ActiveLights& activeLights)
{
    // Reset first, so that every early return hands the caller empty outputs and not those of an
    // earlier camera.
    outputs = DeferredDepthOutputs{};
    const RenderLoopShaders shaders;
    if (!shaders.Installed() || context.cullResults == nullptr || context.camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const LegacyDeferredObjectLess less{shaders.materials, UsesCoarseSortDistance(context)};
    JobWaitHandle sortFence;
    // The sort may still be running while the frame is prepared, so nothing may rely on the order
    // of the opaque list until the wait below has returned.
    SortRenderObjectsParallel(opaque.begin(), opaque.end(), less, sortFence);

    DeferredFrame frame(context, opaque, fallback);
    PrepareDeferredFrame(frame, shaders);
    WaitForJobGroup(sortFence);

    RenderNormalsSpecPass(frame, shaders);
    if (frame.normalsSpecular == 0)
    {
        // Every entry went to the fallback list: there is nothing to light or to draw again.
        shaders.globals->SetPassStencilAllowed(true);
        return;
    }
    // The normals target is the default depth source. The OpenGL ES 2 path in RenderDepthTextures
    // replaces it.
    outputs.depthTexture = frame.normalsSpecular;
    // The margin has to be added before the light list is built, because that step receives these
    // bounds.
    GrowReceiverBounds(frame);
    BuildDeferredLightList(frame.lights, activeLights, *context.cullResults,
                           &context.camera->GetShadowMapCache(), frame.receivers);
    RenderDepthTextures(frame, outputs, activeLights);
    // RenderLightBuffer binds this as the camera depth texture, so it is copied after the depth
    // pass has settled the choice.
    frame.depthTexture = outputs.depthTexture;

    RenderLightBuffer(frame);
    shaders.globals->SetPassStencilAllowed(true);
    RenderPrepassFinal(frame, shaders);
    if ((context.camera->GetDepthTextureMode() & kWantsDepthNormals) != 0)
    {
        outputs.depthNormalsTexture = CombineDepthNormals(context);
        // The camera's targets are bound again after combining, so that they are the active ones
        // when the loop returns.
        context.camera->SetActiveTargets();
    }
    device.SetViewMatrix(context.worldToCamera);
    device.SetInvertFrontFace(false);
    // Comes last because the light records and their shadow maps are in use until the light buffer
    // is finished.
    ReleaseDeferredLightList(frame.lights, device);
}
