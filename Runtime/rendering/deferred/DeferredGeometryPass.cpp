/*
 * Sets up the device state both deferred loops share, then draws the opaque entries and marks
 * their pixels in the stencil buffer. PrepareDeferredFrame has to run first, because Draw reads
 * the layer table it builds. Draw then takes entries one at a time: it picks a sub-shader, sends
 * entries without one to the frame's fallback list, and batches the rest until render state, pass
 * or stencil reference changes. Along the way it grows the frame's shadow receiver bounds. Finish
 * must follow the last Draw to submit the batch still pending.
 */
#include "Runtime/rendering/deferred/DeferredGeometryPass.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"
#include "Runtime/rendering/deferred/DeferredFrame.h"
#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"
#include "Runtime/rendering/deferred/LightLayerStencil.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/LightmapSTCache.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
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
// Index into the device's built-in vector table, written by SetDeferredAmbient.
constexpr int32_t kBuiltinVectorAmbient = 43;

int32_t GeometrySubShader(const RenderQueueEntry& entry, bool gbuffer)
{
    // A sub-shader already chosen for the entry wins in both modes; the lookups run only for
    // entries still without one. A negative result sends the entry to the fallback list.
    if (entry.GetSubShaderIndex() != RenderQueueEntry::kSubShaderNotChosen)
        return entry.GetSubShaderIndex();
    if (!gbuffer)
        return GetPrepassBaseSubShader(entry.shader);
    DeferredShaderServices* passes = ServiceSlot<DeferredShaderServices>::Get();
    return passes != nullptr && entry.shader != nullptr ? passes->GetDeferredSubShader(*entry.shader) : -1;
}

void GrowBounds(MinMaxAABB& bounds, const AABB& box)
{
    // The two opposite corners are enough to enclose an axis-aligned box.
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Whether the entry may lie within the shadow distance: not when its bounds lie wholly beyond it along the
// view (r the view matrix's third row, e the bounds' extents). An entry exactly at the distance is within.
bool MayBeWithinShadowDistance(const RenderLoopContext& context, const RenderQueueEntry& entry)
{
    const float distance = context.cullResults->shadowCullData.shadowDistance;
    const float depth = entry.viewDepth;
    const Matrix4x4f& view = context.worldToCamera;
    const Vector3f& extent = entry.node->transformInfo.worldAABB.m_Extent;
    // Projecting the extents on the view axis gives half the box's depth range, whatever the
    // camera's rotation. With shadow distance 50, view depth 55 and reach 10 the near side is at
    // 45, so the entry counts as within; with reach 3 it is at 52 and does not.
    const float reach = std::fabs(view.Get(2, 0)) * extent.x + std::fabs(view.Get(2, 1)) * extent.y +
                        std::fabs(view.Get(2, 2)) * extent.z;
    return !(distance < depth && distance < depth - reach);
}
} // namespace

namespace
{
// The shadow fade of the frame: "oxlen_ShadowFadeCenterAndType" and "oxlen_LightmapFade" (strength 1) on the
// device; answers the four fade parameters.
Vector4f SetDeferredShadowFade(RenderLoopContext& context, GfxDevice& device)
{
    const ShadowCullData& cullData = context.cullResults->shadowCullData;
    Vector4f sphere;
    float shadowDistance = 0.0f;
    float fadeRadius = 0.0f;
    // Fills the sphere, distance and radius, which the fade calculation on the next line takes as
    // input.
    GetShadowFadeSphere(cullData, sphere, shadowDistance, fadeRadius);
    const Vector4f fade = CalculateLightShadowData(1.0f, cullData.farPlane, shadowDistance, fadeRadius);
    device.builtinValues.vectors[kBuiltinVectorShadowFadeCenterAndType] = sphere;
    device.builtinValues.vectors[kBuiltinVectorLightmapFade] = fade;
    return fade;
}

// "oxlen_Ambient": the render settings' ambient colour, converted from gamma to linear in linear colour
// space.
void SetDeferredAmbient(GfxDevice& device)
{
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    // Without the lighting service the ambient colour is black with zero alpha.
    ColorRGBA ambient = lighting != nullptr ? lighting->GetAmbientColor() : ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f);
    // Only the colour channels are converted; alpha is passed through unchanged.
    if (GetActiveColorSpace() == kLinearColorSpace)
        ambient = ColorRGBA(GammaToLinearSpace(ambient.r), GammaToLinearSpace(ambient.g),
                            GammaToLinearSpace(ambient.b), ambient.a);
    device.builtinValues.vectors[kBuiltinVectorAmbient] =
        Vector4f(ambient.r, ambient.g, ambient.b, ambient.a);
}

} // namespace

void PrepareDeferredFrame(DeferredFrame& frame, const RenderLoopShaders& shaders)
{
    RenderLoopContext& context = frame.context;
    GfxDevice& device = GetGfxDevice();
    // The camera's own answer, which also sets the final passes' keyword: a camera that asks for high dynamic
    // range on a device without the format renders in low dynamic range throughout.
    frame.hdr = context.camera->CalculateUsingHDR();
    // The same four values go to the device and into the frame, so later steps can use them
    // without computing them again. The context's cull results must be set, as they are read
    // without a test.
    frame.lightmapFade = SetDeferredShadowFade(context, device);
    SetDeferredAmbient(device);
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // ID 0 means there is no target render texture. Otherwise it is created now, before any step
    // needs its surfaces.
    if (textures != nullptr && context.camera->GetCurrentTargetTextureID() != 0)
        textures->CreateRenderTexture(context.camera->GetCurrentTargetTextureID());
    // Maps each layer to the stencil bit that Draw merges into an object's reference, so it must
    // be built before the first Draw.
    BuildLightLayerStencilTable(frame.layers, GetLightExcludedLayers());
    // The geometry pass sets its own stencil state for lighting, which a shader pass's stencil
    // block would otherwise compete with. The switch is still off when this returns.
    shaders.globals->SetPassStencilAllowed(false);
}

struct DeferredGeometryPass::State
{
    State(DeferredFrame& passFrame, const RenderLoopShaders& passShaders, bool isGBuffer)
        : frame(passFrame), context(passFrame.context), shaders(passShaders), gbuffer(isGBuffer),
          device(GetGfxDevice()), lighting(ServiceSlot<RenderLoopLightingServices>::Get()),
          deferredLighting(ServiceSlot<DeferredLightingServices>::Get()), lightmapST(batcher)
    {
        // The probe answers are the same for every object of the pass, so they are asked once here
        // and reused by each Draw. Without the service they stay false and no object counts as lit
        // by probes.
        if (LightCullingServices* probes = ServiceSlot<LightCullingServices>::Get())
        {
            probeCulling = probes;
            // Tetrahedra count only when probe positions exist as well.
            probeTetrahedra = probes->HasProbeTetrahedra() && probes->HasProbePositions();
            probePositions = probes->HasProbePositions();
        }
        // Only the G-buffer pass writes baked light, so only it needs the lightmap decode values.
        if (gbuffer)
            SetLightmapHDRDecodeValues(lightmaps);
    }

    // The G-buffer pass's per-object lighting: the lightmap scale-offset and, when they change, the
    // light-probe harmonics.
    void SetObjectLighting(const RenderQueueEntry& entry)
    {
        lightmapST.Set(*entry.node->renderer, entry.staticBatchMeshID);
        // Starts at zero, so an object gets black harmonics when the lighting service is absent.
        float objectSH[27] = {};
        if (deferredLighting != nullptr)
            deferredLighting->GetObjectSH(*entry.node->renderer, entry.node->transformInfo.worldAABB,
                                          objectSH);
        // The bytes are compared with the last harmonics sent, so neighbouring objects with equal
        // values cause no new upload. The flag forces the first upload even when the first
        // object's values are all zero, like the initial contents of sh.
        if (!shSet || std::memcmp(sh, objectSH, sizeof(sh)) != 0)
        {
            std::memcpy(sh, objectSH, sizeof(sh));
            shSet = true;
            SetSHConstants(batcher, sh);
        }
    }

    // The frame and the shaders are held by reference, so both must outlive the pass.
    DeferredFrame& frame;
    RenderLoopContext& context;
    const RenderLoopShaders& shaders;
    bool gbuffer;
    GfxDevice& device;
    RenderLoopLightingServices* lighting;
    DeferredLightingServices* deferredLighting;
    const LightmapSettingsView& lightmaps = GetCurrentLightmapSettings();
    LightCullingServices* probeCulling = nullptr;
    bool probeTetrahedra = false;
    bool probePositions = false;
    // One state serves every draw: the test always passes, and the replace operation stores the
    // reference in the bits of the write mask. Only the reference varies between objects.
    const StencilState* stencil =
        CreateDeferredStencilState(GetGfxDevice(), 0xFF, kDeferredBasePassWriteMask, kStencilCompareAlways,
                                   kStencilReplace, kStencilKeep, kStencilKeep);
    // Must stay declared before lightmapST, which is constructed from it; members are initialised
    // in declaration order.
    DrawBatcher batcher;
    LightmapSTCache lightmapST;
    ReflectionProbeBlend probes;
    float sh[27] = {};
    bool shSet = false;
    // False until the first drawn entry, whose key must count as changed because key holds nothing
    // meaningful yet.
    bool hasPrevious = false;
    RenderStateKey key;
    // No pass has index -1, so the first matching pass is always set up.
    int32_t passIndex = -1;
    uint32_t reference = 0;
    // The set-up of the last pass bound, reused by following entries that need no rebind.
    ShaderPassServices::PassSetup pass;
};

DeferredGeometryPass::DeferredGeometryPass(DeferredFrame& frame, const RenderLoopShaders& shaders,
                                           bool gbuffer)
    : m_State(OXLEN_NEW(State, kMemTempAlloc, frame, shaders, gbuffer))
{
}

DeferredGeometryPass::~DeferredGeometryPass()
{
    // The memory label must match the one used for the allocation in the constructor.
    OXLEN_DELETE(m_State, kMemTempAlloc);
}

void DeferredGeometryPass::Draw(const RenderQueueEntry& entry)
{
    State& state = *m_State;
    BaseRenderer& renderer = *entry.node->renderer;
    // Used twice: to decide whether the object joins the shadow receivers and as part of its
    // stencil reference.
    const bool within = MayBeWithinShadowDistance(state.context, entry);
    const bool receives = within && renderer.GetReceiveShadows();
    const int32_t subShader = GeometrySubShader(entry, state.gbuffer);
    if (subShader < 0 || entry.material == nullptr)
    {
        // The fallback entry is drawn later by other passes but still receives shadows, so its box
        // must be in the bounds before shadow maps are fitted to them. The flag tells later steps
        // that such an entry exists.
        if (receives)
        {
            GrowBounds(state.frame.receivers, entry.node->transformInfo.worldAABB);
            state.frame.fallbackReceivesShadows = true;
        }
        state.frame.fallback.push_back(entry);
        return;
    }
    const RenderStateKey key = RenderStateKey::Build(entry);
    const bool keyChanged = !state.hasPrevious || RenderStateKey::Differs(key, state.key);
    if (keyChanged)
    {
        // Pending draws belong to the old state, so they are submitted before the fade and winding
        // sign change.
        state.batcher.Flush();
        state.hasPrevious = true;
        state.key = key;
        ApplyLODFade(state.device, key.lodFade);
        SetWorldTransformSign(state.device, entry.IsOddNegativeScale());
    }
    if (state.gbuffer)
        state.SetObjectLighting(entry);
    else
        UpdateReflectionProbes(state.lighting, entry, state.probes, state.batcher);
    // Lightmap indices from 0xFFFE up mean no static lightmap, so index 3 qualifies at once while
    // 0xFFFF depends on the probe test.
    const bool lightmapped =
        entry.GetStaticLightmapIndex() < 0xFFFE ||
        (state.probeCulling != nullptr &&
         state.probeCulling->IsRendererLitByProbes(renderer, state.probeTetrahedra, state.probePositions));
    // The mask keeps the index within 0 to 31, the 32 possible layers.
    const int32_t layerBit = state.frame.layers.layerBits[renderer.GetLayer() & 31];
    const uint32_t reference = BasePassStencilReference(lightmapped, within, layerBit);
    const int32_t lightMode = state.gbuffer ? kLightModeDeferred : kLightModePrePassBase;
    const int32_t passCount = state.shaders.passes->GetPassCount(*entry.shader, subShader);
    for (int32_t pass = 0; pass < passCount; ++pass)
    {
        if (state.shaders.passes->GetPassLightMode(*entry.shader, subShader, pass) != lightMode)
            continue;
        // Batches span objects only while pass and reference both repeat. If a shader has matching
        // passes 0 and 1, the stored index alternates between them and every draw starts a new
        // batch.
        const bool passChanged = pass != state.passIndex || reference != state.reference;
        if (passChanged)
            state.batcher.Flush();
        // A new key needs the pass set up again even with the same index, since the material or
        // shader may differ.
        if (keyChanged || passChanged)
        {
            state.passIndex = pass;
            state.reference = reference;
            // The G-buffer pass writes the object's baked light: its variant follows the lightmap.
            if (state.gbuffer)
                SetLightmapKeywordsAndTextures(state.lightmaps, entry.lightmapIndices);
            state.pass =
                state.shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader, subShader, pass);
            // The reference is combined with the device's global stencil bits, so those survive
            // the replace wherever the write mask covers them.
            state.device.SetStencilState(state.stencil,
                                         static_cast<int32_t>(reference) | state.device.globalStencilRefBits);
        }
        // With several matching passes the same box is added again, which leaves the bounds
        // unchanged.
        if (receives)
            GrowBounds(state.frame.receivers, entry.node->transformInfo.worldAABB);
        if (state.pass.channels != nullptr)
            state.batcher.Add(renderer, entry.node->transformInfo, entry.subsetIndex, state.pass);
    }
}

void DeferredGeometryPass::Finish()
{
    m_State->batcher.Flush();
}
