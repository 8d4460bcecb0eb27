/*
 * Makes the depth and depth-normals textures around a deferred camera's geometry and draws the
 * depth of entries that the deferred passes left over. The functions that make a texture get it
 * from GetDeferredTexture, which also publishes it in the context's built-in table, and they treat
 * ID 0 as failure. RenderBasePassDepth draws geometry again, CopyDeferredDepth resolves the bound
 * depth buffer, and CombineDepthNormals runs a full-screen blit. RenderFallbackDepth makes no
 * texture and draws into surfaces its caller supplies. Services are looked up on each call, and a
 * missing one ends the step early.
 */
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DepthPass.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/ForwardDepthObjects.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

namespace
{
constexpr const char* kCombineDepthNormalsShader = "Hidden/Internal-CombineDepthNormals";
} // namespace

int32_t GetDeferredTexture(RenderLoopContext& context, int32_t slot, const char* name, int32_t depthFormat,
                           int32_t format, int32_t readWrite)
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // Without the service or a texture the slot keeps what it held, so callers must test the
    // result rather than the slot.
    if (textures == nullptr)
        return 0;
    const int32_t texture = textures->GetTemporaryRenderTexture(-1, -1, depthFormat, format, 0, readWrite, 1);
    if (texture == 0)
        return 0;
    textures->SetTextureName(texture, name);
    if (TextureSamplingServices* sampling = ServiceSlot<TextureSamplingServices>::Get())
        sampling->SetFilterMode(texture, kDeferredPointFilter);
    textures->CreateRenderTexture(texture);
    context.SetBuiltinTexture(slot, texture);
    return texture;
}

int32_t GetPrepassBaseSubShader(Shader* shader)
{
    DeferredShaderServices* passes = ServiceSlot<DeferredShaderServices>::Get();
    // The conditional takes the whole && chain as its test, so the shader is dereferenced only
    // when both pointers are set.
    return passes != nullptr && shader != nullptr ? passes->GetPrepassBaseSubShader(*shader) : -1;
}

int32_t RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderQueueEntry>& opaque)
{
    const RenderLoopShaders shaders;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (!shaders.Installed() || textures == nullptr)
        return 0;
    const int32_t texture =
        GetDeferredTexture(context, kBuiltinSlotBasePassDepth, "Deferred BasePassDepth",
                           kDeferredDepthBuffer24, kDeferredDepthFormat, kDeferredReadWriteDefault);
    if (texture == 0)
        return 0;
    GfxDevice& device = GetGfxDevice();
    // The target is bound before the clear, because Clear acts on whatever is bound. It is left
    // bound on return.
    textures->SetActiveRenderTexture(texture, 0, -1, 0);
    device.Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    // The view matrix holds for the whole loop; the world matrix is set again for each draw below.
    device.SetViewMatrix(context.worldToCamera);
    for (const RenderQueueEntry& entry : opaque)
    {
        // An entry without a base pass adds no depth here, so its pixels keep the cleared far
        // value 1 unless another entry covers them.
        const int32_t subShader = GetPrepassBaseSubShader(entry.shader);
        if (subShader < 0 || entry.material == nullptr)
            continue;
        // Fade and winding sign are device state that the previous entry may have changed, so both
        // are set for every entry.
        ApplyLODFade(device, entry.node->lodFade);
        SetWorldTransformSign(device, entry.IsOddNegativeScale());
        const int32_t passCount = shaders.passes->GetPassCount(*entry.shader, subShader);
        for (int32_t pass = 0; pass < passCount; ++pass)
        {
            // A sub-shader can hold passes for other light modes. If passes 0 and 2 of three are
            // base passes, the entry is drawn twice and pass 1 is skipped.
            if (shaders.passes->GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassBase)
                continue;
            const ShaderPassServices::PassSetup setup =
                shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader, subShader, pass);
            // The channels tell the renderer which vertex data to feed, so a pass set-up without
            // them cannot be drawn.
            if (setup.channels == nullptr)
                continue;
            SetWorldMatrixFromNode(device, *entry.node);
            entry.node->renderer->Render(entry.subsetIndex, *setup.channels);
        }
    }
    return texture;
}

void CopyDeferredDepth(RenderLoopContext& context, DeferredDepthOutputs& outputs)
{
    GfxDevice& device = GetGfxDevice();
    if (device.rendererKind != kRendererOpenGLES3 && device.rendererKind != kRendererMetal)
        return;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures == nullptr)
        return;
    // ID 0 means the camera has no target render texture. Only a target that is found and has no
    // depth surface leads to a copy without a depth buffer; ID 0 or a failed lookup gives the
    // 24-bit one.
    const int32_t targetID = context.camera->GetCurrentTargetTextureID();
    RenderTextureTarget target;
    const int32_t depthFormat =
        targetID != 0 && textures->FindRenderTexture(targetID, target) && target.depthSurface == nullptr
            ? kDeferredNoDepthBuffer
            : kDeferredDepthBuffer24;
    const int32_t texture =
        GetDeferredTexture(context, kBuiltinSlotDeferredDepth, "Deferred Depth", depthFormat,
                           kDeferredDepthFormat, kDeferredReadWriteDepthCopy);
    // The lookup supplies the surfaces for the resolve. The outputs are written only after it, so
    // an early return leaves them as the caller set them.
    RenderTextureTarget copy;
    if (texture == 0 || !textures->FindRenderTexture(texture, copy))
        return;
    // The source is the depth buffer bound at this moment, so the caller must still have the
    // buffer it wants copied active.
    device.ResolveDepthIntoTexture(copy.colorSurface, copy.depthSurface);
    outputs.depthTexture = texture;
    outputs.hasDepthTexture = true;
}

void RenderFallbackDepth(RenderLoopContext& context, const dynamic_array<RenderQueueEntry>& fallback,
                         int32_t colorTextureID, RenderSurfaceBase* colorSurface,
                         RenderSurfaceBase* depthSurface, bool allObjects)
{
    const RenderLoopShaders shaders;
    // The cull results are tested here because their replacement data is dereferenced for the
    // depth pass below.
    if (fallback.empty() || !shaders.Installed() || context.cullResults == nullptr)
        return;
    // The filtered list is a temporary copy, so the caller's fallback list keeps its entries and
    // order for later passes.
    dynamic_array<RenderQueueEntry> drawn(kMemTempAlloc);
    if (allObjects)
        drawn = fallback;
    else
        for (const RenderQueueEntry& entry : fallback)
            if (entry.node->renderer->GetReceiveShadows() && entry.shader != nullptr &&
                shaders.lightPasses->GetForwardSubShader(*entry.shader) >= 0)
                drawn.push_back(entry);
    // Returning before the bind leaves the active render targets alone when the filter kept
    // nothing.
    if (drawn.empty())
        return;
    SetActiveRenderTargets(1, &colorSurface, depthSurface, &colorTextureID, 0, -1, 0);
    RenderDepthPassForQueue(drawn, context.cullResults->replacement, false, context.worldToCamera);
    // The bias is global device state, so it is zeroed to keep later draws from being offset by
    // the shadow-caster passes.
    GetGfxDevice().SetGlobalDepthBias(0.0f, 0.0f);
}

int32_t CombineDepthNormals(RenderLoopContext& context)
{
    ShaderPassServices* passes = ServiceSlot<ShaderPassServices>::Get();
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    BlitServices* blits = ServiceSlot<BlitServices>::Get();
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // Services and material are all checked before a texture is requested, so these failures
    // neither take one from the pool nor change the slot.
    if (passes == nullptr || materials == nullptr || blits == nullptr || globals == nullptr ||
        textures == nullptr)
        return 0;
    Material* material = passes->GetHiddenShaderMaterial(kCombineDepthNormalsShader);
    if (material == nullptr)
        return 0;
    const int32_t texture =
        GetDeferredTexture(context, kBuiltinSlotDepthNormals, "Camera DepthNormals", kDeferredNoDepthBuffer,
                           kDeferredDefaultFormat, kDeferredReadWriteDefault);
    if (texture == 0)
        return 0;
    textures->SetActiveRenderTexture(texture, 0, -1, 0);
    // The texture has no depth buffer, so only colour is cleared.
    GetGfxDevice().Clear(kClearColor, ClearColor{0.5f, 0.5f, 1.0f, 1.0f}, 1.0f, 0);
    // Source 0 means no input texture is passed; the material's shader reads the deferred buffers,
    // which must be filled by now.
    blits->Blit(0, texture, materials->GetMaterialInstanceID(*material), 0);
    // The global is set after the blit, so shaders that read it by name get the finished texture.
    globals->SetGlobalTexture("_CameraDepthNormalsTexture", texture);
    return texture;
}
