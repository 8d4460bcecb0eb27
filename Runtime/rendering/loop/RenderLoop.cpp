/*
 * Draws one camera's scene in two phases that share one context. The context is prepared first,
 * because building the queues reads its matrix, position and sort flag; the opaque queue then goes
 * through the loop of the chosen render path. Sky and image effects follow, and the transparent
 * queue comes last. Entries a deferred loop cannot draw come back in a list and are drawn forward
 * before the sky.
 */
#include "Runtime/rendering/loop/RenderLoop.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/deferred/DeferredShadingRenderLoop.h"
#include "Runtime/rendering/deferred/LegacyDeferredRenderLoop.h"
#include "Runtime/rendering/effects/RenderImageEffects.h"
#include "Runtime/rendering/helpers/WireframeGuard.h"
#include "Runtime/rendering/loop/ForwardDepthObjects.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/loop/VertexLitRenderLoop.h"

namespace
{
constexpr int32_t kRenderPathVertexLit = 0;
constexpr int32_t kRenderPathForward = 1;
constexpr int32_t kRenderPathLegacyDeferred = 2;
constexpr int32_t kRenderPathDeferred = 3;

// Transparency sort mode 2 sorts along the view, 1 by distance, 0 along the view for orthographic cameras.
bool SortsAlongView(const Camera& camera)
{
    switch (camera.GetTransparencySortMode())
    {
    case 2:
        return true;
    case 1:
        return false;
    // Mode 0 and any unknown mode end here. An orthographic camera looks along one direction
    // everywhere, so depth along the view gives the right order, while a perspective camera sorts
    // by distance from its position.
    default:
        return camera.GetOrthographic();
    }
}

// The context lives on from frame to frame, so whatever the last frame left must be overwritten
// here before a loop reads it.
void PrepareContext(RenderLoopContext& context, CullResults& results)
{
    Camera& camera = *context.camera;
    // Borrowed for this render loop only; DoRenderLoop sets it back to null at its end.
    context.cullResults = &results;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    context.cameraPosition = camera.GetPosition();
    context.cameraRect = camera.GetPixelRect();
    context.sortAlongView = SortsAlongView(camera);
    context.secondTarget = false;
    context.replacementInUse = results.replacement.shader != nullptr;
    // Only forgets the textures. A slot still filled at this point would not go back to the pool,
    // so ReleaseBuiltinTextures has to run before the next frame's loop starts.
    context.builtinTextures = {};
}

// The entries a deferred loop handed back, drawn by the forward loop without a clear and without dynamic
// batching, then added to the deferred loop's depth textures.
void RenderForwardLeftovers(RenderLoopContext& context, const DeferredDepthOutputs& outputs,
                            dynamic_array<RenderQueueEntry>& leftovers)
{
    if (leftovers.empty())
        return;
    ForwardRenderLoop(context, leftovers, true, true, false);
    AddForwardObjectsToDepthTextures(context, outputs, leftovers, true, true);
}
} // namespace

// The cull results must stay alive and unchanged throughout, as the queue entries point at their
// visible nodes.
void DoRenderLoop(RenderLoopContext& context, int32_t renderPath, CullResults& results)
{
    GfxDevice& device = GetGfxDevice();
    WireframeGuard wireframe(device);
    PrepareContext(context, results);
    BuildRenderQueues(context, results);
    device.SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace);

    context.phaseFirstQueue = kOpaquePhaseFirstQueue;
    context.phaseLastQueue = kTransparentPhaseFirstQueue;
    // Declared outside the branch because the last depth texture call needs it on every path; on
    // the forward and vertex-lit paths it keeps its default state.
    DeferredDepthOutputs deferredOutputs;
    if (renderPath == kRenderPathLegacyDeferred || renderPath == kRenderPathDeferred)
    {
        // Temporary memory that lives for this block only, so the leftovers are drawn before it
        // ends.
        dynamic_array<RenderQueueEntry> leftovers(kMemTempAlloc);
        if (renderPath == kRenderPathDeferred)
            DeferredShadingRenderLoop(context, context.opaqueQueue, leftovers, deferredOutputs,
                                      results.activeLights);
        else
            LegacyDeferredRenderLoop(context, context.opaqueQueue, leftovers, deferredOutputs,
                                     results.activeLights);
        RenderForwardLeftovers(context, deferredOutputs, leftovers);
    }
    else if (renderPath == kRenderPathForward)
        ForwardRenderLoop(context, context.opaqueQueue, true, false, true);
    else
        VertexLitRenderLoop(context, context.opaqueQueue, true, true);
    // The sky comes after the opaque objects and before the transparent ones, which have to blend
    // over it.
    context.camera->RenderSkybox();
    if (context.camera != nullptr)
        RenderImageEffects(context, context.camera->GetTargetTextureID(), true);

    // The range moves on before the transparent queue is drawn, since both phases use the same
    // context fields.
    context.phaseFirstQueue = kTransparentPhaseFirstQueue;
    context.phaseLastQueue = kTransparentPhaseLastQueue;
    if (renderPath == kRenderPathVertexLit)
        VertexLitRenderLoop(context, context.transparentQueue, false, false);
    else
        ForwardRenderLoop(context, context.transparentQueue, false, false, false);
    AddForwardObjectsToDepthTextures(context, deferredOutputs, context.transparentQueue, false, false);

    context.cullResults = nullptr;
}
