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
#include "Runtime/rendering/deferred/LegacyDeferredFrame.h"
#include "Runtime/rendering/deferred/LegacyDeferredObjectOrder.h"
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
// The camera's clear flags value that clears nothing.
constexpr uint32_t kClearNothing = 4;
constexpr int32_t kBuiltinVectorAmbient = 43;
// Depth-texture mode bits of the camera.
constexpr int32_t kWantsDepthTexture = 1;
constexpr int32_t kWantsDepthNormals = 2;

float GammaToLinear(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.2f);
}

void SetAmbient(GfxDevice& device)
{
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    ColorRGBA ambient = lighting != nullptr ? lighting->GetAmbientColor() : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
    if (GetActiveColorSpace() == kLinearColorSpace)
        ambient = ColorRGBA(GammaToLinear(ambient.r), GammaToLinear(ambient.g), GammaToLinear(ambient.b),
                            ambient.a);
    device.builtinValues.vectors[kBuiltinVectorAmbient] =
        Vector4f(ambient.r, ambient.g, ambient.b, ambient.a);
}

// The shadow fade of the frame: "oxlen_ShadowFadeCenterAndType" and "oxlen_LightmapFade" (strength 1).
Vector4f SetShadowFade(RenderLoopContext& context, GfxDevice& device)
{
    const ShadowCullData& cullData = context.cullResults->shadowCullData;
    Vector4f sphere;
    float shadowDistance = 0.0f;
    float fadeRadius = 0.0f;
    GetShadowFadeSphere(cullData, sphere, shadowDistance, fadeRadius);
    const Vector4f fade = CalculateLightShadowData(1.0f, cullData.farPlane, shadowDistance, fadeRadius);
    device.builtinValues.vectors[kBuiltinVectorShadowFadeCenterAndType] = sphere;
    device.builtinValues.vectors[kBuiltinVectorLightmapFade] = fade;
    return fade;
}

int32_t EntrySubShader(const RenderQueueEntry& entry)
{
    if (entry.GetSubShaderIndex() != RenderQueueEntry::kSubShaderNotChosen)
        return entry.GetSubShaderIndex();
    return GetPrepassBaseSubShader(entry.shader);
}

void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Whether the entry may lie within the shadow distance: not when its bounds lie wholly beyond it along the
// view (r the view matrix's third row, e the bounds' extents).
bool MayBeWithinShadowDistance(const RenderLoopContext& context, const RenderQueueEntry& entry)
{
    const float distance = context.cullResults->shadowCullData.shadowDistance;
    const float depth = entry.viewDepth;
    const Matrix4x4f& view = context.worldToCamera;
    const Vector3f& extent = entry.node->transformInfo.worldAABB.m_Extent;
    const float reach = std::fabs(view.Get(2, 0)) * extent.x + std::fabs(view.Get(2, 1)) * extent.y +
                        std::fabs(view.Get(2, 2)) * extent.z;
    return !(distance < depth && distance < depth - reach);
}

class BasePassRenderer
{
public:
    BasePassRenderer(LegacyDeferredFrame& frame, const RenderLoopShaders& shaders)
        : m_Frame(frame), m_Context(frame.context), m_Shaders(shaders), m_Device(GetGfxDevice()),
          m_Lighting(ServiceSlot<RenderLoopLightingServices>::Get())
    {
        if (LightCullingServices* probes = ServiceSlot<LightCullingServices>::Get())
        {
            m_ProbeCulling = probes;
            m_ProbeTetrahedra = probes->HasProbeTetrahedra() && probes->HasProbePositions();
            m_ProbePositions = probes->HasProbePositions();
        }
    }

    void Draw(const RenderQueueEntry& entry)
    {
        BaseRenderer& renderer = *entry.node->renderer;
        const bool within = MayBeWithinShadowDistance(m_Context, entry);
        const bool receives = within && renderer.GetReceiveShadows();
        const int32_t subShader = EntrySubShader(entry);
        if (subShader < 0 || entry.material == nullptr)
        {
            if (receives)
            {
                GrowBounds(m_Frame.receivers, entry.node->transformInfo.worldAABB);
                m_Frame.fallbackReceivesShadows = true;
            }
            m_Frame.fallback.push_back(entry);
            return;
        }
        const RenderStateKey key = RenderStateKey::Build(entry);
        const bool keyChanged = !m_HasPrevious || RenderStateKey::Differs(key, m_Key);
        if (keyChanged)
        {
            m_Batcher.Flush();
            m_HasPrevious = true;
            m_Key = key;
            ApplyLODFade(m_Device, key.lodFade);
            SetWorldTransformSign(m_Device, entry.IsOddNegativeScale());
        }
        UpdateReflectionProbes(m_Lighting, entry, m_Probes, m_Batcher);
        const bool lightmapped =
            entry.GetStaticLightmapIndex() < 0xFFFE ||
            (m_ProbeCulling != nullptr &&
             m_ProbeCulling->IsRendererLitByProbes(renderer, m_ProbeTetrahedra, m_ProbePositions));
        const int32_t layerBit = m_Frame.layers.layerBits[renderer.GetLayer() & 31];
        const uint32_t reference = BasePassStencilReference(lightmapped, within, layerBit);
        const int32_t passCount = m_Shaders.passes->GetPassCount(*entry.shader, subShader);
        for (int32_t pass = 0; pass < passCount; ++pass)
        {
            if (m_Shaders.passes->GetPassLightMode(*entry.shader, subShader, pass) != kLightModePrePassBase)
                continue;
            const bool passChanged = pass != m_PassIndex || reference != m_Reference;
            if (passChanged)
                m_Batcher.Flush();
            if (keyChanged || passChanged)
            {
                m_PassIndex = pass;
                m_Reference = reference;
                m_Pass =
                    m_Shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader, subShader, pass);
                m_Device.SetStencilState(m_Stencil,
                                         static_cast<int32_t>(reference) | m_Device.globalStencilRefBits);
            }
            if (receives)
                GrowBounds(m_Frame.receivers, entry.node->transformInfo.worldAABB);
            if (m_Pass.channels != nullptr)
                m_Batcher.Add(renderer, entry.node->transformInfo, entry.subsetIndex, m_Pass);
        }
    }

    void Finish() { m_Batcher.Flush(); }

private:
    LegacyDeferredFrame& m_Frame;
    RenderLoopContext& m_Context;
    const RenderLoopShaders& m_Shaders;
    GfxDevice& m_Device;
    RenderLoopLightingServices* m_Lighting;
    LightCullingServices* m_ProbeCulling = nullptr;
    bool m_ProbeTetrahedra = false;
    bool m_ProbePositions = false;
    const StencilState* m_Stencil =
        CreateDeferredStencilState(GetGfxDevice(), 0xFF, kDeferredBasePassWriteMask, kStencilCompareAlways,
                                   kStencilReplace, kStencilKeep, kStencilKeep);
    DrawBatcher m_Batcher;
    ReflectionProbeBlend m_Probes;
    bool m_HasPrevious = false;
    RenderStateKey m_Key;
    int32_t m_PassIndex = -1;
    uint32_t m_Reference = 0;
    ShaderPassServices::PassSetup m_Pass;
};

void RenderNormalsSpecPass(LegacyDeferredFrame& frame, const RenderLoopShaders& shaders)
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
    frame.fallback.reserve(frame.opaque.size() / 16);
    BasePassRenderer renderer(frame, shaders);
    for (const RenderQueueEntry& entry : frame.opaque)
        renderer.Draw(entry);
    renderer.Finish();
    ExecuteCameraCommandBuffers(context.camera, kCameraEventAfterGBuffer);
}

void RenderPrepassFinal(LegacyDeferredFrame& frame, const RenderLoopShaders& shaders)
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
        const int32_t subShader = EntrySubShader(entry);
        if (subShader < 0 || entry.material == nullptr)
            continue;
        const RenderStateKey key = RenderStateKey::Build(entry);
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
            if (pass != previousPass)
                batcher.Flush();
            if (keyChanged || pass != previousPass)
            {
                previousPass = pass;
                SetLightmapKeywordsAndTextures(lightmaps, entry.lightmapIndices);
                setup = shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader, subShader, pass);
            }
            if (setup.channels != nullptr)
                batcher.Add(*entry.node->renderer, entry.node->transformInfo, entry.subsetIndex, setup);
        }
    }
    batcher.Flush();
    ExecuteCameraCommandBuffers(context.camera, kCameraEventAfterFinalPass);
}

bool HasShadowedDirectionalMainLight(const ActiveLights& lights)
{
    return lights.hasMainLight && !lights.lights.empty() && lights.lights[0].lightType == kLightDirectional &&
           lights.lights[0].shadowType != 0;
}

void RenderDepthTextures(LegacyDeferredFrame& frame, DeferredDepthOutputs& outputs,
                         const ActiveLights& lights)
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
    if (GetGfxCaps().hasDepthTextures && (HasShadowedDirectionalMainLight(lights) || wantsDepth) &&
        textures != nullptr && depthTarget != 0 && textures->FindRenderTexture(depthTarget, target))
        RenderFallbackDepth(context, frame.fallback, depthTarget, target.colorSurface,
                            device.rendererKind == kRendererOpenGLES2 ? target.depthSurface
                                                                      : CameraTargetDepthSurface(context),
                            wantsDepth);
    CopyDeferredDepth(context, outputs);
}
} // namespace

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
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderTextureTarget target;
    if (textures == nullptr || !textures->FindRenderTexture(renderTextureID, target))
        return;
    textures->SetActiveRenderTargets(1, &target.colorSurface, CameraTargetDepthSurface(context),
                                     &renderTextureID, 0, -1, flags);
}

void LegacyDeferredRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& opaque,
                              dynamic_array<RenderQueueEntry>& fallback, DeferredDepthOutputs& outputs,
                              const ActiveLights& activeLights)
{
    outputs = DeferredDepthOutputs{};
    const RenderLoopShaders shaders;
    if (!shaders.Installed() || context.cullResults == nullptr || context.camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const LegacyDeferredObjectLess less{shaders.materials, UsesCoarseSortDistance(context)};
    JobWaitHandle sortFence;
    SortRenderObjectsParallel(opaque.begin(), opaque.end(), less, sortFence);

    LegacyDeferredFrame frame(context, opaque, fallback);
    // The camera's own answer, which also sets the final pass's keyword: a camera that asks for high dynamic
    // range on a device without the format renders in low dynamic range throughout.
    frame.hdr = context.camera->CalculateUsingHDR();
    frame.lightmapFade = SetShadowFade(context, device);
    SetAmbient(device);
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures != nullptr && context.camera->GetCurrentTargetTextureID() != 0)
        textures->CreateRenderTexture(context.camera->GetCurrentTargetTextureID());
    BuildLightLayerStencilTable(frame.layers, GetLightExcludedLayers());
    shaders.globals->SetPassStencilAllowed(false);
    WaitForJobGroup(sortFence);

    RenderNormalsSpecPass(frame, shaders);
    if (frame.normalsSpecular == 0)
    {
        // Every entry went to the fallback list: there is nothing to light or to draw again.
        shaders.globals->SetPassStencilAllowed(true);
        return;
    }
    outputs.depthTexture = frame.normalsSpecular;
    constexpr float kReceiverMargin = 0.01f;
    if (frame.receivers.m_Min.x <= frame.receivers.m_Max.x)
    {
        frame.receivers.Encapsulate(frame.receivers.m_Min -
                                    Vector3f(kReceiverMargin, kReceiverMargin, kReceiverMargin));
        frame.receivers.Encapsulate(frame.receivers.m_Max +
                                    Vector3f(kReceiverMargin, kReceiverMargin, kReceiverMargin));
    }
    BuildDeferredLightList(frame.lights, activeLights, *context.cullResults,
                           &context.camera->GetShadowMapCache(), frame.receivers);
    RenderDepthTextures(frame, outputs, activeLights);
    frame.depthTexture = outputs.depthTexture;

    RenderLightBuffer(frame);
    shaders.globals->SetPassStencilAllowed(true);
    RenderPrepassFinal(frame, shaders);
    if ((context.camera->GetDepthTextureMode() & kWantsDepthNormals) != 0)
    {
        outputs.depthNormalsTexture = CombineDepthNormals(context);
        context.camera->SetActiveTargets();
    }
    device.SetViewMatrix(context.worldToCamera);
    device.SetInvertFrontFace(false);
    ReleaseDeferredLightList(frame.lights, device);
}
