/*
 * Takes one camera's opaque entries from sorting to a lit image: G-buffer, reflections, lights,
 * then a decode into the camera's target. The steps share a DeferredFrame, and each stores
 * textures there or in the outputs that later steps read, so their order is fixed. A missing
 * material or target hands every entry to the leftovers instead, so that the forward loop can draw
 * them. For a high-dynamic-range camera the lighting target is the camera's own, which changes how
 * targets are cleared and makes the decode unnecessary.
 */
#include "Runtime/rendering/deferred/DeferredShadingRenderLoop.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"
#include "Runtime/rendering/deferred/DeferredFrame.h"
#include "Runtime/rendering/deferred/DeferredGeometryPass.h"
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"
#include "Runtime/rendering/deferred/DeferredReflections.h"
#include "Runtime/rendering/helpers/WireframeGuard.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/ForwardDepthObjects.h"
#include "Runtime/rendering/loop/ParallelObjectSort.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"

namespace
{
constexpr int32_t kGBufferCount = 4;
constexpr int32_t kLightingTarget = 3;
// Render texture formats of the G-buffer: 8-bit RGBA (and 10-10-10-2); read/write modes default and linear.
constexpr int32_t kColorFormat = 0;
constexpr int32_t kReadWriteDefault = 0;
constexpr int32_t kReadWriteLinear = 1;
// RenderTexture::SetActive's flag of a high-dynamic-range target.
constexpr uint32_t kBindHighDynamicRange = 1;
constexpr float kStencilNonBackground = 128.0f;
constexpr const char* kGBufferNames[kGBufferCount] = {"_CameraGBufferTexture0", "_CameraGBufferTexture1",
                                                      "_CameraGBufferTexture2", "_CameraGBufferTexture3"};

// The four G-buffer targets: temporaries in slots 10 to 13, RT3 the camera's own target when it renders in
// high dynamic range. False when one cannot be had.
bool MakeGBufferTargets(DeferredFrame& frame, int32_t (&targets)[kGBufferCount])
{
    const GfxCaps& caps = GetGfxCaps();
    const int32_t packed =
        caps.renderTextureFormatSupport[kDeferredPackedFormat] ? kDeferredPackedFormat : kColorFormat;
    // The device capability decides for the first two targets only; normals and light are data
    // rather than colours, so the last two are linear on every device.
    const int32_t colorReadWrite = caps.linearGBuffers ? kReadWriteLinear : kReadWriteDefault;
    const int32_t formats[kGBufferCount] = {kColorFormat, kColorFormat, packed, packed};
    const int32_t readWrites[kGBufferCount] = {colorReadWrite, colorReadWrite, kReadWriteLinear,
                                               kReadWriteLinear};
    for (int32_t index = 0; index < kGBufferCount; ++index)
    {
        // A high-dynamic-range camera without a target texture yields ID 0 here, which fails below
        // like a temporary that could not be made.
        if (index == kLightingTarget && frame.hdr)
            targets[index] = frame.context.camera->GetCurrentTargetTextureID();
        else
            targets[index] =
                GetDeferredTexture(frame.context, kBuiltinSlotGBuffer0 + index, "Deferred GBuffer",
                                   kDeferredNoDepthBuffer, formats[index], readWrites[index]);
        if (targets[index] == 0)
            return false;
    }
    return true;
}

// The G-buffer pass: the targets cleared, then every object with a "Deferred" pass drawn into them with its
// stencil bits, between camera events 4 and 5. Without its targets every object goes to the leftovers and
// the answer is false.
bool RenderDeferredGBuffer(DeferredFrame& frame, const RenderLoopShaders& shaders,
                           int32_t (&targets)[kGBufferCount])
{
    RenderLoopContext& context = frame.context;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    device.SetInvertFrontFace(false);
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    BlitServices* blits = ServiceSlot<BlitServices>::Get();
    // The services are tested first, so no target is requested when one of them is missing.
    if (textures == nullptr || blits == nullptr || !MakeGBufferTargets(frame, targets))
    {
        // Assign replaces whatever the list held, so no entry appears twice.
        frame.fallback.assign(frame.opaque.begin(), frame.opaque.end());
        return false;
    }
    const bool clearsNothing = camera.GetClearFlags() == kClearNothing;
    // The flag values combine as bits: a high-dynamic-range camera that clears gets 1 + 12 = 13,
    // and one that clears nothing gets 1 + 4 = 5.
    const uint32_t flags = (frame.hdr ? kBindHighDynamicRange : 0u) |
                           (clearsNothing ? kDeferredBindKeepDepth : kDeferredBindKeepDepthAndColor);
    if (frame.hdr)
    {
        // The camera's target is bound by itself and cleared the camera's way first, because the
        // clear to black below must not touch it.
        textures->SetActiveRenderTexture(targets[kLightingTarget], 0, -1, kBindHighDynamicRange);
        camera.ClearTarget(true);
    }
    // The camera's own target keeps its background: only the temporaries are cleared.
    BindTargetsWithCameraDepth(context, frame.hdr ? kGBufferCount - 1 : kGBufferCount, targets, flags);
    // A camera that clears nothing relies on the depth already there, so only the colour of the
    // targets is cleared.
    blits->ClearCurrentTarget(clearsNothing ? kClearColor : kClearAll, ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f),
                              1.0f, 0);
    // The clear ran with three targets bound; the geometry pass writes four, so the lighting
    // target joins them now.
    if (frame.hdr)
        BindTargetsWithCameraDepth(context, kGBufferCount, targets, flags);
    device.SetViewMatrix(context.worldToCamera);
    ExecuteCameraCommandBuffers(&camera, kCameraEventBeforeGBuffer);
    // A guess at the share of entries the pass turns away: 1600 entries reserve room for 100. The
    // list can still grow beyond that.
    frame.fallback.reserve(frame.opaque.size() / 16);
    DeferredGeometryPass gbuffer(frame, shaders, true);
    for (const RenderQueueEntry& entry : frame.opaque)
        gbuffer.Draw(entry);
    // Ends the pass before the command buffers of the next event run, so they come after its last
    // draw.
    gbuffer.Finish();
    ExecuteCameraCommandBuffers(&camera, kCameraEventAfterGBuffer);
    return true;
}

void RenderDepthTextures(DeferredFrame& frame, DeferredDepthOutputs& outputs, const ActiveLights& lights,
                         const RenderLoopShaders& shaders)
{
    RenderLoopContext& context = frame.context;
    const GfxCaps& caps = GetGfxCaps();
    const bool wantsDepth = (context.camera->GetDepthTextureMode() & kWantsDepthTexture) != 0;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderTextureTarget albedo;
    // At this point the output's depth texture still holds the first G-buffer target, so the
    // lookup yields the albedo surface. The extra depth draw is needed when the camera asks for a
    // depth texture or the main directional light casts shadows.
    if (caps.hasDepthTextures && (wantsDepth || HasShadowedDirectionalMainLight(lights)) &&
        textures != nullptr && textures->FindRenderTexture(outputs.depthTexture, albedo))
    {
        // Fallback entries wrote no depth in the G-buffer pass. Their depth has to be in the
        // camera's depth surface before the copy below, or the depth texture would lack them.
        RenderFallbackDepth(context, frame.fallback, outputs.depthTexture, albedo.colorSurface,
                            CameraTargetDepthSurface(context), wantsDepth);
        if (frame.hdr)
            context.camera->SetActiveTargets();
    }
    CopyDeferredDepth(context, outputs);
    // Published only when the copy reported a real depth texture; otherwise the ID may still name
    // the albedo target.
    if (caps.hasDepthTextures && outputs.hasDepthTexture)
        shaders.globals->SetGlobalTexture("_CameraDepthTexture", outputs.depthTexture);
}

// The lighting buffer decoded into the camera's target over the pixels with geometry, between camera events 8
// and 9.
void RenderDeferredFinalPass(DeferredFrame& frame, const RenderLoopShaders& shaders)
{
    RenderLoopContext& context = frame.context;
    Camera& camera = *context.camera;
    GfxDevice& device = GetGfxDevice();
    device.SetInvertFrontFace(false);
    camera.SetActiveTargets();
    // Constructed before wireframe is switched off, so that it sees the earlier setting; the
    // full-screen blit has to be filled.
    WireframeGuard wireframe(device);
    device.SetWireframe(false);
    shaders.globals->SetGlobalFloatByName(PropertyNameIdOf("_StencilNonBackground"), kStencilNonBackground);
    camera.ClearTarget(true);
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    // When no lighting buffer was made, a plain texture from the lighting service stands in, and
    // without that service the ID is 0.
    const int32_t lightBuffer = frame.lightBuffer != 0 ? frame.lightBuffer
                                : lighting != nullptr  ? lighting->GetPlainTexture(true)
                                                       : 0;
    shaders.globals->SetGlobalTexture("_LightBuffer", lightBuffer);
    ExecuteCameraCommandBuffers(&camera, kCameraEventBeforeFinalPass);
    // The source is 0 because the light is supplied through the "_LightBuffer" global set above.
    // Without the blit service the events on both sides still run.
    if (BlitServices* blits = ServiceSlot<BlitServices>::Get())
        blits->Blit(0, camera.GetCurrentTargetTextureID(),
                    shaders.materials->GetMaterialInstanceID(*frame.shadingMaterial), 1);
    ExecuteCameraCommandBuffers(&camera, kCameraEventAfterFinalPass);
}
} // namespace

void DeferredShadingRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& opaque,
                               dynamic_array<RenderQueueEntry>& leftovers, DeferredDepthOutputs& outputs,
                               const ActiveLights& activeLights)
{
    // Done before the first return, so the caller never reads results left from an earlier camera.
    outputs = DeferredDepthOutputs{};
    const RenderLoopShaders shaders;
    DeferredShaderServices* deferredShaders = ServiceSlot<DeferredShaderServices>::Get();
    // This exit leaves the leftovers as they were, unlike the one for a missing material.
    if (!shaders.Installed() || context.cullResults == nullptr || context.camera == nullptr)
        return;
    Material* material = deferredShaders != nullptr ? deferredShaders->GetDeferredShadingMaterial() : nullptr;
    if (material == nullptr)
    {
        // Nothing could light the G-buffer: the forward loop draws every object instead of none.
        leftovers.assign(opaque.begin(), opaque.end());
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // The distance choice is made once, so the comparator stays consistent for the whole sort.
    const DeferredRenderObjectLess less{shaders.materials, UsesDeferredDistanceSort(context)};
    JobWaitHandle sortFence;
    // The entries are reordered in place by jobs while the frame is prepared. The comparator and
    // the fence live on this stack frame, so no return may be added before the wait.
    SortRenderObjectsParallel(opaque.begin(), opaque.end(), less, sortFence);

    DeferredFrame frame(context, opaque, leftovers);
    frame.shadingMaterial = material;
    PrepareDeferredFrame(frame, shaders);
    // The G-buffer pass walks the entries in order, so the sort must have finished.
    WaitForJobGroup(sortFence);

    int32_t targets[kGBufferCount] = {};
    if (!RenderDeferredGBuffer(frame, shaders, targets))
    {
        // Every entry went to the leftovers, which the forward loop draws into the camera's target.
        shaders.globals->SetPassStencilAllowed(true);
        context.camera->SetActiveTargets();
        return;
    }
    // Provisional: the depth step looks up the albedo surface through this ID and may then replace
    // it with a copied depth texture.
    outputs.depthTexture = targets[0];
    frame.normalsSpecular = targets[2];
    frame.lightBuffer = targets[kLightingTarget];
    // Comes before the light list is built, because the list takes these bounds as input.
    GrowReceiverBounds(frame);
    BuildDeferredLightList(frame.lights, activeLights, *context.cullResults,
                           &context.camera->GetShadowMapCache(), frame.receivers);
    RenderDepthTextures(frame, outputs, activeLights, shaders);
    // The output can still name the albedo target, so the flag, not the ID, tells whether there is
    // depth to sample; 0 means none.
    frame.depthTexture = outputs.hasDepthTexture ? outputs.depthTexture : 0;
    // The G-buffer becomes visible to shaders here, ahead of the reflection and light steps.
    for (int32_t index = 0; index < kGBufferCount; ++index)
        shaders.globals->SetGlobalTexture(kGBufferNames[index], targets[index]);

    RenderDeferredReflections(frame);
    device.builtinValues.vectors[kBuiltinVectorLightmapFade] = frame.lightmapFade;
    RenderLightBuffer(frame);
    // The exit after a failed G-buffer makes the same call; on this path it waits until the lights
    // are drawn.
    shaders.globals->SetPassStencilAllowed(true);
    // The events still run, so command buffers attached to them work for both kinds of camera.
    if (frame.hdr)
    {
        // The lighting buffer already is the camera's target: nothing to decode.
        ExecuteCameraCommandBuffers(context.camera, kCameraEventBeforeFinalPass);
        ExecuteCameraCommandBuffers(context.camera, kCameraEventAfterFinalPass);
    }
    else
        RenderDeferredFinalPass(frame, shaders);
    if ((context.camera->GetDepthTextureMode() & kWantsDepthNormals) != 0)
        outputs.depthNormalsTexture = CombineDepthNormals(context);
    // The steps above bound other targets and changed view and facing state, so the camera's own
    // are put back before returning.
    context.camera->SetActiveTargets();
    device.SetViewMatrix(context.worldToCamera);
    device.SetInvertFrontFace(false);
    SetWorldTransformSign(device, false);
    // Released once the lights are drawn. The earlier returns all happen before the list is built,
    // so they have nothing to release.
    ReleaseDeferredLightList(frame.lights, device);
}
