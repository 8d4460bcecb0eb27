/*
 * Draws one phase of a camera's queue in two stages: a walk over the queue picks each object's
 * sub-shader, lights, shadow receivers and matching passes, then the passes are sorted and drawn.
 * Passes, light blocks and sort IDs refer to objects by queue index, so the queue must keep its
 * order and size until the last draw. Shadow maps and command buffers go between starting the sort
 * and waiting for it, and no pass is read before that wait. While drawing, the previous pass's
 * state is remembered so that objects with equal state and lights can share a batch.
 */
#include "Runtime/rendering/loop/ForwardRenderLoop.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/loop/ForwardShadows.h"
#include "Runtime/rendering/loop/LightmapSTCache.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PassOrder.h"
#include "Runtime/rendering/loop/PerObjectLights.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/loop/RenderableWalk.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// The loop's per-object lights: one block per queue entry, their lights in one list.
using ForwardLoopState = PerObjectLights<ForwardLightBlock>;

// Adds one sort ID and one light block per queue entry, plus the passes to draw. An entry that
// cannot be drawn still gets both, because later lookups go by queue index; it just adds no
// passes. Every entry must have a material, even one without a shader.
void SetUpObjects(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue, ForwardLoopState& state,
                  const RenderLoopShaders& shaders, RenderLoopLightingServices* lighting,
                  ForwardShadows& shadows)
{
    CullResults& results = *context.cullResults;
    // The per-object light lists are read below, so the work behind their fence has to be finished
    // first.
    WaitForJobGroup(results.lightListFence);
    const uint32_t qualityOptions = GetQualityPassOptions();
    ForwardLightConfig config;
    const QualitySettings* quality = FindQualitySettings();
    config.pixelLightCount = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    config.ambientProbe = lighting != nullptr ? lighting->GetAmbientProbe() : nullptr;
    uint8_t probeFlags = 0;
    if (LightCullingServices* probes = ServiceSlot<LightCullingServices>::Get())
        probeFlags = (probes->HasProbeTetrahedra() ? ForwardLightConfig::kProbeTetrahedra : 0) |
                     (probes->HasProbePositions() ? ForwardLightConfig::kProbePositions : 0);

    // Every entry has its block, filled in place: one fill of the whole array, not a block built and copied
    // per entry.
    state.blocks.resize(queue.size(), ForwardLightBlock{});
    for (size_t index = 0; index < queue.size(); ++index)
    {
        RenderQueueEntry& entry = queue[index];
        Shader* shader = entry.shader;
        state.ids.push_back(
            ObjectSortIDs{shaders.materials->GetMaterialInstanceID(*entry.material),
                          shader != nullptr ? shaders.materials->GetShaderInstanceID(*shader) : 0});
        ForwardLightBlock& block = state.blocks[index];
        // Recorded before the early exits, so a skipped entry still has a valid empty range. The
        // block holds an index and not a pointer because later entries grow the shared list, which
        // may move it.
        block.firstLight = state.lights.size();
        if (shader == nullptr)
            continue;

        config.flags = probeFlags;
        const bool lightmapped = entry.GetStaticLightmapIndex() < BaseRenderer::kNoLightmapTemporary;
        if (lightmapped)
            config.flags |= ForwardLightConfig::kLightmapped;
        int32_t subShader = entry.GetSubShaderIndex();
        // A forward sub-shader is preferred and the vertex-lit one is the fallback. If both
        // lookups give a negative index, the entry stays unchosen and adds no passes. Otherwise
        // the index is stored in the entry, where Draw and DrawAdditive read it back to set up the
        // pass.
        if (subShader == RenderQueueEntry::kSubShaderNotChosen)
        {
            subShader = shaders.lightPasses->GetForwardSubShader(*shader);
            if (subShader < 0)
            {
                subShader = shaders.lightPasses->GetVertexLitSubShader(*shader, lightmapped);
                config.flags |= ForwardLightConfig::kVertexLitSubShader;
            }
            if (subShader < 0)
                continue;
            entry.SetSubShaderIndex(subShader);
        }
        const bool vertexLit = (config.flags & ForwardLightConfig::kVertexLitSubShader) != 0;
        if (!vertexLit && !shaders.lightPasses->HasForwardAddPass(*shader, subShader))
            config.flags |= ForwardLightConfig::kNoForwardAdd;

        if (lighting != nullptr)
        {
            // An object's lights are a slice of one shared array: a range with first 12 and count
            // 3 hands over entries 12 to 14. The call fills the block, which the receiver and pass
            // steps below depend on.
            const ObjectLightRange range = GetObjectLightRange(results, entry);
            lighting->SetupObjectLightsForward(results.objectLightEntries.data() + range.first, range.count,
                                               results.activeLights, *entry.node, config, block,
                                               state.lights);
        }
        // The light pointer is good just for this call, since the next entry's lights may move the
        // list.
        if (shadows.Enabled())
            shadows.AddReceiver(entry, block, state.LightsOf(block),
                                !vertexLit &&
                                    shaders.lightPasses->ForwardAddSupportsShadows(*shader, subShader));

        const auto lightModeOf = [&](int32_t pass)
        { return shaders.passes->GetPassLightMode(*shader, subShader, pass); };
        // A pass is stored with its index in the low byte and its light mode above it: pass 2 with
        // light mode 4 gives 2 | 1024 = 1026. The index must stay below 256 or it would run into
        // the light mode. The filter also asks whether the object has additive lights, so it has
        // to run after the light set-up.
        AppendMatchingPasses(
            state.passes, static_cast<int32_t>(index), shaders.passes->GetPassCount(*shader, subShader),
            PassEntry::kForwardFirstPass, PassEntry::kForwardSeveralPasses,
            [&](int32_t pass)
            {
                return PassMatchesForward(
                    qualityOptions, shaders.lightPasses->GetPassRequiredOptions(*shader, subShader, pass),
                    lightModeOf(pass), lightmapped, false, vertexLit, block.additiveCount > 0);
            },
            [&](int32_t pass)
            { return static_cast<uint32_t>(pass) | (static_cast<uint32_t>(lightModeOf(pass)) << 8); });
    }
}

// Decides whether two objects can share the lights already set. Fades may differ by up to 1e-6, so
// 0.5 and 0.5000001 count as equal. The harmonics are left out because Draw sends them per object.
bool SameLights(const ForwardLoopState& state, const ForwardLightBlock& a, const ForwardLightBlock& b)
{
    if (a.mainLight != b.mainLight || a.additiveCount != b.additiveCount || a.vertexCount != b.vertexCount ||
        std::fabs(a.additiveFade - b.additiveFade) > 1e-6f || std::fabs(a.vertexFade - b.vertexFade) > 1e-6f)
        return false;
    // Compares light pointers in order, additive lights first and then vertex lights. The counts
    // were found equal above, so both ranges have the same length.
    return std::equal(state.LightsOf(a), state.LightsOf(a) + a.additiveCount + a.vertexCount,
                      state.LightsOf(b));
}

// The draws of the sorted passes with the state changes between them.
class ForwardPassRenderer
{
public:
    // Construct it after the shadows are prepared: whether there is a shadow light is read once
    // here. The queue and state are held by reference and must outlive the renderer unchanged, as
    // m_Block and m_SHSource point into the state's blocks.
    ForwardPassRenderer(RenderLoopContext& context, const dynamic_array<RenderQueueEntry>& queue,
                        const ForwardLoopState& state, const RenderLoopShaders& shaders,
                        RenderLoopLightingServices* lighting, ForwardShadows& shadows,
                        bool disableDynamicBatching)
        : m_Context(context), m_Queue(queue), m_State(state), m_Shaders(shaders), m_Lighting(lighting),
          m_Shadows(shadows), m_Device(GetGfxDevice()), m_DisableDynamicBatching(disableDynamicBatching),
          m_LightmapST(m_Batcher), m_Renderables(context), m_ShadowLight(shadows.HasShadowLight())
    {
    }

    void Draw(const PassEntry& pass)
    {
        const RenderQueueEntry& entry = m_Queue[static_cast<size_t>(pass.objectIndex)];
        // Relies on passes sorted by ascending queue. For passes in queues 2000, 2000 and 2450 the
        // renderables advance twice, before the first and the third. The flush comes first so that
        // batched objects of the earlier queue are drawn before them.
        if (entry.queue > m_CurrentQueue)
        {
            m_Batcher.Flush();
            // A renderable draws with its own state: the next pass is set up again.
            if (m_Renderables.DrawUpTo(entry.queue))
                m_HasPrevious = false;
            m_CurrentQueue = entry.queue;
        }
        const ForwardLightBlock& block = m_State.blocks[static_cast<size_t>(pass.objectIndex)];
        RenderStateKey key = RenderStateKey::Build(entry);
        // Receiving shadows becomes part of the key, so a receiver never reuses the state of an
        // object that receives none.
        if (m_ShadowLight && m_Shadows.IsReceiver(entry))
            key.stateWord |= RenderStateKey::kReceivesShadows;
        // Statically batched objects are exempt. Others start a batch of their own when they have
        // several passes or when dynamic batching is off.
        const bool newBatch =
            entry.staticBatchMeshID == 0 &&
            ((pass.data & PassEntry::kForwardSeveralPasses) != 0 || m_DisableDynamicBatching);
        const int32_t lightMode = pass.LightMode();
        bool stateChanged = true;
        // State is reused only if the key, pass index and lights all match the previous pass. Even
        // then the batch is flushed for objects that must not merge; the pass set-up itself stays
        // in m_Pass.
        if (lightMode != kLightModeForwardAdd && m_HasPrevious && !RenderStateKey::Differs(key, m_Key) &&
            pass.PassIndex() == m_PassIndex && SameLights(m_State, block, *m_Block))
        {
            stateChanged = false;
            if (newBatch || m_Shaders.lightPasses->UsesLODFade(*entry.shader, key.lodFade))
                m_Batcher.Flush();
        }
        else
        {
            m_Batcher.Flush();
            // An additive pass sets up its own lights and shader passes, so the pass after it
            // cannot rely on any earlier state and is set up in full.
            m_HasPrevious = lightMode != kLightModeForwardAdd;
            m_Key = key;
            m_PassIndex = pass.PassIndex();
            m_Block = &block;
            ApplyLODFade(m_Device, key.lodFade);
            SetWorldTransformSign(m_Device, entry.IsOddNegativeScale());
        }

        m_LightmapST.Set(*entry.node->renderer, entry.staticBatchMeshID);
        // Only the base pass gets the object's coefficients; additive and vertex-lit passes get
        // the zero set.
        SetSphericalHarmonics(lightMode == kLightModeForwardBase ? block.sh : kZeroSH);
        UpdateReflectionProbes(m_Lighting, entry, m_Probes, m_Batcher);

        if (lightMode == kLightModeForwardAdd)
        {
            DrawAdditive(entry, block, pass.PassIndex(),
                         (key.stateWord & RenderStateKey::kReceivesShadows) != 0);
            return;
        }
        // Lights come first, then shadow keywords, then the pass, because the pass picks its
        // variant from the keywords in force.
        if (stateChanged)
        {
            SetLights(entry, block, lightMode);
            const bool receiver = lightMode == kLightModeForwardBase &&
                                  (key.stateWord & RenderStateKey::kReceivesShadows) != 0 &&
                                  m_Shadows.SetupBaseReceiver(block.mainLight);
            m_Pass = m_Shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader,
                                                            entry.GetSubShaderIndex(), pass.PassIndex());
            // The keywords chose the pass's variant: the next pass starts without them.
            if (receiver)
                m_Shadows.ClearKeywords();
        }
        // A pass without channels draws nothing. As m_Pass is kept, following objects that reuse
        // the state are skipped as well.
        if (m_Pass.channels != nullptr)
            m_Batcher.Add(*entry.node->renderer, entry.node->transformInfo, entry.subsetIndex, m_Pass);
    }

    void Finish()
    {
        // Pending draws go out before the scissor is put back, and the renderables not yet reached
        // by a queue change come last.
        m_Batcher.Flush();
        RestoreScissor();
        m_Renderables.Finish();
    }

private:
    static constexpr float kZeroSH[27] = {};

    // The coefficients come from the objects' light blocks or the zero set, none of which changes while the
    // passes draw: the same source as last time holds the values sent last time.
    void SetSphericalHarmonics(const float* coefficients)
    {
        // A pointer match skips the comparison of all 27 values; different blocks with equal
        // values are caught by the memcmp below, so neither case sends constants again.
        if (coefficients == m_SHSource)
            return;
        m_SHSource = coefficients;
        if (std::memcmp(coefficients, m_SH, sizeof(m_SH)) == 0)
            return;
        std::memcpy(m_SH, coefficients, sizeof(m_SH));
        SetSHConstants(m_Batcher, m_SH);
    }

    void SetLights(const RenderQueueEntry& entry, const ForwardLightBlock& block, int32_t lightMode)
    {
        const LightmapSettingsView& lightmaps = GetCurrentLightmapSettings();
        // The range test needs the vertex light modes to have consecutive values. Their vertex
        // lights start after the additive ones: with 2 additive lights, the first vertex light is
        // at offset 2.
        if (lightMode >= kLightModeVertex && lightMode <= kLightModeVertexLMRGBM)
        {
            Matrix4x4f identity;
            m_Device.SetWorldMatrix(identity.SetIdentity());
            SetLightmapKeywordsAndTextures(lightmaps, entry.lightmapIndices);
            if (m_Lighting != nullptr)
                m_Lighting->SetVertexLights(block.vertexCount, m_State.LightsOf(block) + block.additiveCount);
            return;
        }
        if (lightMode == kLightModeForwardBase)
        {
            if (m_Lighting != nullptr)
                m_Lighting->SetupBasePassLights(block, m_State.LightsOf(block));
            else
                SetNoBasePassLights();
        }
        SetLightmapKeywordsAndTextures(lightmaps, entry.lightmapIndices);
    }

    // One draw per additive light, never batched; lights other than directional ones clipped to their
    // screen rectangle.
    void DrawAdditive(const RenderQueueEntry& entry, const ForwardLightBlock& block, int32_t passIndex,
                      bool receiver)
    {
        const ActiveLight* const* lights = m_State.LightsOf(block);
        for (int32_t index = 0; index < block.additiveCount; ++index)
        {
            const ActiveLight& light = *lights[index];
            // Only the last light carries the block's fade. With three lights and a fade of 0.4,
            // the first two draw at 1.0 and the third at 0.4.
            const float fade = index == block.additiveCount - 1 ? block.additiveFade : 1.0f;
            const bool clipped = light.lightType != kLightDirectional;
            if (m_Lighting != nullptr)
            {
                m_Lighting->SetupAdditiveLight(light, fade);
                if (clipped)
                    m_Lighting->SetupLightScissor(light, m_Context.cameraRect);
            }
            // Set per light and before the pass, since each light has its own map and keywords.
            // They are cleared after the draw so that the next light starts without them.
            const bool shadowed = receiver && m_Shadows.SetupAdditiveReceiver(light);
            const ShaderPassServices::PassSetup pass = m_Shaders.passes->SetPassWithSubshader(
                *entry.material, *entry.shader, entry.GetSubShaderIndex(), passIndex);
            if (pass.channels != nullptr)
                m_Batcher.RenderSingle(*entry.node->renderer, entry.node->transformInfo, entry.subsetIndex,
                                       *pass.channels);
            if (shadowed)
                m_Shadows.ClearKeywords();
            if (clipped)
                RestoreScissor();
        }
    }

public:
    // Call once before drawing: RestoreScissor returns to this state after every clipped light and
    // at the end.
    void SaveScissor()
    {
        m_ScissorEnabled = m_Device.IsScissorEnabled();
        m_Scissor = m_Device.GetScissorRect();
    }
    void RestoreScissor()
    {
        if (m_ScissorEnabled)
            m_Device.SetScissorRect(m_Scissor);
        else
            m_Device.DisableScissor();
    }

private:
    RenderLoopContext& m_Context;
    const dynamic_array<RenderQueueEntry>& m_Queue;
    const ForwardLoopState& m_State;
    const RenderLoopShaders& m_Shaders;
    RenderLoopLightingServices* m_Lighting;
    ForwardShadows& m_Shadows;
    GfxDevice& m_Device;
    bool m_DisableDynamicBatching;
    // Must be declared before m_LightmapST, which is constructed with it.
    DrawBatcher m_Batcher;
    LightmapSTCache m_LightmapST;
    RenderableWalk m_Renderables;
    bool m_ShadowLight;
    // The lowest value makes the first pass count as a queue change, so renderables in front of it
    // are drawn.
    int32_t m_CurrentQueue = std::numeric_limits<int32_t>::min();
    // While this is false, Draw does not look at m_Block, which is null until the first pass.
    bool m_HasPrevious = false;
    RenderStateKey m_Key;
    int32_t m_PassIndex = -1;
    const ForwardLightBlock* m_Block = nullptr;
    ShaderPassServices::PassSetup m_Pass;
    float m_SH[27] = {};
    const float* m_SHSource = nullptr;
    ReflectionProbeBlend m_Probes;
    bool m_ScissorEnabled = false;
    RectInt m_Scissor{0, 0, 0, 0};
};
} // namespace

void ForwardRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue, bool opaque,
                       bool disableDynamicBatching, bool clearFirst)
{
    const RenderLoopShaders shaders;
    // Returning here also skips the clear and the camera's command buffers.
    if (!shaders.Installed() || context.cullResults == nullptr)
        return;
    RenderLoopLightingServices* lighting = ServiceSlot<RenderLoopLightingServices>::Get();
    ForwardLoopState state(queue.size());
    // Lives until the function returns, because its destructor releases the maps and masks that
    // the draws sample.
    ForwardShadows shadows(context, opaque, *shaders.globals);
    SetUpObjects(context, queue, state, shaders, lighting, shadows);
    shadows.Prepare();

    // The order holds pointers into the queue and the IDs, so neither may be resized until the
    // sort has been waited for.
    const PassOrderContext order{queue.data(), state.ids.data(), UsesCoarseSortDistance(context)};
    JobWaitHandle sortFence;
    // The opaque and the transparent phase's orders of the last frame: a scene that did not change order
    // draws in the order it had, checked, without a sort.
    thread_local KeptPassOrder keptOrders[2];
    KeptPassOrder& kept = keptOrders[opaque ? 0 : 1];
    const uint64_t sortNumber = kept.Sort(
        state.passes, opaque ? PassOrder::ForwardOpaque : PassOrder::ForwardTransparent, order, sortFence);

    GfxDevice& device = GetGfxDevice();
    ForwardPassRenderer renderer(context, queue, state, shaders, lighting, shadows, disableDynamicBatching);
    renderer.SaveScissor();
    shadows.RenderMaps();
    SetLightmapHDRDecodeValues(GetCurrentLightmapSettings());
    // Rendering shadow maps changes the view and the target, so the camera's view and the clear
    // come after it.
    device.SetViewMatrix(context.worldToCamera);
    if (clearFirst && context.camera != nullptr)
        context.camera->ClearTarget();
    if (lighting != nullptr)
        lighting->SetAmbient();
    ExecuteCameraCommandBuffers(context.camera,
                                opaque ? kCameraEventBeforeForwardOpaque : kCameraEventBeforeForwardAlpha);
    // The passes belong to the sort until this wait returns; only then can their order be kept and
    // drawn.
    WaitForJobGroup(sortFence);
    kept.Keep(sortNumber, state.passes);
    for (const PassEntry& pass : state.passes)
        renderer.Draw(pass);
    renderer.Finish();
    shadows.ClearKeywords();
    // Set again so that the command buffers after the phase start from the camera's view, whatever
    // the draws left.
    device.SetViewMatrix(context.worldToCamera);
    ExecuteCameraCommandBuffers(context.camera,
                                opaque ? kCameraEventAfterForwardOpaque : kCameraEventAfterForwardAlpha);
}
