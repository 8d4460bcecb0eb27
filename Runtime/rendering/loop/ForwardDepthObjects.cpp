/*
 * Draws forward-rendered queue entries into the camera's depth texture and depth-normals texture,
 * so that these also hold objects given in the entries. The camera's depth mode selects the
 * passes: bit 1 the depth pass, bit 2 the depth-normals pass with a replacement shader. Each pass
 * binds its own targets, draws, and then runs the camera's default setup again. The camera's depth
 * surface is looked up once, before any target changes.
 */
#include "Runtime/rendering/loop/ForwardDepthObjects.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/CameraRenderTypes.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DepthPass.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/ReplacementShader.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

namespace
{
// The depth surface of the camera's current target: its render texture's, else the camera's own.
RenderSurfaceBase* CurrentTargetDepth(Camera& camera, RenderTargetServices& textures)
{
    RenderTextureTarget target;
    // An ID of 0 or one that finds no render texture falls through to the camera's own depth
    // surface.
    if (camera.GetCurrentTargetTextureID() != 0 &&
        textures.FindRenderTexture(camera.GetCurrentTargetTextureID(), target))
        return target.depthSurface;
    return camera.GetTargetDepthSurface();
}

// The render texture's colour surface bound with the depth surface.
void BindColorWithDepth(RenderTargetServices& textures, int32_t textureID, RenderSurfaceBase* depth)
{
    RenderTextureTarget target;
    if (!textures.FindRenderTexture(textureID, target))
        return;
    // A single colour surface with the camera's depth, so the entries are depth-tested against
    // what that surface already holds.
    RenderSurfaceBase* const colors[] = {target.colorSurface};
    textures.SetActiveRenderTargets(1, colors, depth, &textureID, 0, -1, 0);
}
} // namespace

void AddForwardObjectsToDepthTextures(RenderLoopContext& context, const DeferredDepthOutputs& outputs,
                                      const dynamic_array<RenderQueueEntry>& entries, bool fallbackPhase,
                                      bool keepTargets)
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (outputs.depthTexture == 0 || entries.empty() || textures == nullptr || context.camera == nullptr ||
        context.cullResults == nullptr)
        return;
    Camera& camera = *context.camera;
    RenderSurfaceBase* depth = CurrentTargetDepth(camera, *textures);
    // The last image effect destination is asked for only when the caller does not want the
    // targets kept.
    const uint32_t setupFlags =
        keepTargets ? kRenderSetTargets : kRenderSetTargets | kRenderToLastImageEffectDestination;
    const int32_t mode = camera.GetDepthTextureMode();
    // The fallback phase leaves out this pass but not the one below: with mode 3, a normal call
    // can run both, a fallback call only depth-normals.
    if (GetGfxCaps().hasDepthTextures && !fallbackPhase && (mode & 1) != 0)
    {
        // With a depth texture of its own, that texture is bound whole; otherwise depth goes to
        // its colour surface, with the camera's depth surface beside it.
        if (outputs.hasDepthTexture)
            textures->SetActiveRenderTexture(outputs.depthTexture, 0, -1, 0);
        else
            BindColorWithDepth(*textures, outputs.depthTexture, depth);
        RenderDepthPassForQueue(entries, context.cullResults->replacement, false, context.worldToCamera);
        // The pass left its own target bound, so the camera's setup must run before anything else
        // draws.
        camera.SetupRenderDefault(setupFlags);
    }
    if (outputs.depthNormalsTexture != 0 && (mode & 2) != 0)
        if (Shader* shader = GetDepthNormalsShader())
        {
            BindColorWithDepth(*textures, outputs.depthNormalsTexture, depth);
            RenderWithReplacementList(entries, *shader, "RenderType", context.worldToCamera);
            camera.SetupRenderDefault(setupFlags);
        }
}
