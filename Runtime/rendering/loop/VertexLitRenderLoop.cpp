/*
 * Draws one phase of the queue in two stages. SetUpObjects picks sub-shaders, gathers each
 * object's lights and lists the matching passes; the loop then sorts those passes and sends them
 * through a DrawBatcher. Device state is set up again only when the state key, the pass index or
 * the lights differ from the previous draw, and pending batches are flushed before such a change.
 * Camera renderables are drawn in between as the queue value rises, with the rest at the end.
 */
#include "Runtime/rendering/loop/VertexLitRenderLoop.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/LightmapSTCache.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PassOrder.h"
#include "Runtime/rendering/loop/PerObjectLights.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/loop/RenderableWalk.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr size_t kMaxVertexLights = 8;

// An object's vertex lights: the first eight of its light list, in the loop's light list.
struct VertexLightBlock
{
    // An index rather than a pointer, because the light list keeps growing while later objects are
    // set up.
    size_t firstLight = 0;
    int32_t count = 0;
};

using VertexLitLoopState = PerObjectLights<VertexLightBlock>;

// Compares the light pointers in list order: blocks with lights A, B and B, A count as different,
// two empty blocks as the same.
bool SameVertexLights(const VertexLitLoopState& state, const VertexLightBlock& a, const VertexLightBlock& b)
{
    return a.count == b.count &&
           std::equal(state.LightsOf(a), state.LightsOf(a) + a.count, state.LightsOf(b));
}

// Lightmapped: the static index selects a lightmap (the empty entry beyond the list) whose texture is set.
bool IsLightmapped(const LightmapSettingsView& settings, uint16_t staticIndex)
{
    const LightmapTextureIDs& entry =
        staticIndex < settings.lightmapCount ? settings.lightmaps[staticIndex] : settings.defaultEntry;
    return entry.color != 0;
}

void SetUpObjects(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue,
                  VertexLitLoopState& state, const RenderLoopShaders& shaders)
{
    CullResults& results = *context.cullResults;
    // The light ranges and entries read below are ready only once this job group has finished.
    WaitForJobGroup(results.lightListFence);
    const uint32_t qualityOptions = GetQualityPassOptions();
    const LightmapSettingsView& lightmaps = GetCurrentLightmapSettings();
    for (size_t index = 0; index < queue.size(); ++index)
    {
        RenderQueueEntry& entry = queue[index];
        Shader* shader = entry.shader;
        // Every entry gets an ID and a block, even one skipped below, so both arrays can be
        // indexed with the entry's position in the queue.
        state.ids.push_back(ObjectSortIDs{shaders.materials->GetMaterialInstanceID(*entry.material), 0});
        state.blocks.push_back(VertexLightBlock{});
        VertexLightBlock& block = state.blocks.back();
        block.firstLight = state.lights.size();
        // A skipped entry keeps an empty block and gets no passes, so the draw loop never reaches
        // it.
        if (shader == nullptr)
            continue;
        const bool lightmapped = IsLightmapped(lightmaps, entry.GetStaticLightmapIndex());
        int32_t subShader = entry.GetSubShaderIndex();
        if (subShader == RenderQueueEntry::kSubShaderNotChosen)
        {
            subShader = shaders.lightPasses->GetVertexLitSubShader(*shader, lightmapped);
            if (subShader < 0)
                continue;
            // Stored in the entry because the draw loop reads the index from there when it sets up
            // the pass.
            entry.SetSubShaderIndex(subShader);
        }

        const ObjectLightRange range = GetObjectLightRange(results, entry);
        // A list of 11 lights is cut to its first 8; a list of 3 stays at 3.
        block.count = static_cast<int32_t>(std::min(range.count, kMaxVertexLights));
        for (int32_t light = 0; light < block.count; ++light)
        {
            const ObjectLightEntry& listed =
                results.objectLightEntries[range.first + static_cast<size_t>(light)];
            // Points into the cull results, which must stay unchanged until the loop has drawn.
            state.lights.push_back(&results.activeLights.lights[static_cast<size_t>(listed.lightIndex)]);
        }

        AppendMatchingPasses(
            state.passes, static_cast<int32_t>(index), shaders.passes->GetPassCount(*shader, subShader),
            PassEntry::kVertexLitFirstPass, PassEntry::kVertexLitSeveralPasses,
            [&](int32_t pass)
            {
                return PassMatchesVertexLit(
                    qualityOptions, shaders.lightPasses->GetPassRequiredOptions(*shader, subShader, pass),
                    shaders.passes->GetPassLightMode(*shader, subShader, pass), lightmapped, false);
            },
            [](int32_t pass) { return static_cast<uint32_t>(pass); });
    }
}
} // namespace

void SetLightmapMatrix(const BaseRenderer& renderer, int32_t staticBatchMeshID)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    const bool lightmapped = renderer.HasAnyLightmap();
    // Static batch members get the identity even when they are lightmapped.
    if (staticBatchMeshID == 0 && lightmapped)
    {
        const Vector4f& st = renderer.GetLightmapST();
        // A coordinate u becomes u * st.x + st.z, and v likewise with y and w: st (0.25, 0.25,
        // 0.5, 0) takes (0.5, 0.5) to (0.625, 0.125).
        matrix.m_Data[0] = st.x;
        matrix.m_Data[5] = st.y;
        matrix.m_Data[12] = st.z;
        matrix.m_Data[13] = st.w;
    }
    // Written in both cases, so the scale and offset of the previous renderer cannot carry over to
    // this one.
    GetGfxDevice().builtinValues.matrices[kBuiltinMatrixLightmapMatrix] = matrix;
}

void VertexLitRenderLoop(RenderLoopContext& context, dynamic_array<RenderQueueEntry>& queue, bool opaque,
                         bool clearFirst)
{
    const RenderLoopShaders shaders;
    // Leaving here skips everything, including the clear, the command buffers and the renderables.
    if (!shaders.Installed() || context.cullResults == nullptr)
        return;
    RenderLoopLightingServices* lighting = ServiceSlot<RenderLoopLightingServices>::Get();
    VertexLitLoopState state(queue.size());
    SetUpObjects(context, queue, state, shaders);
    // Holds raw pointers to the queue and the IDs, so it is built after SetUpObjects has finished
    // filling them.
    const PassOrderContext order{queue.data(), state.ids.data(),
                                 context.camera != nullptr && context.camera->GetOpaqueSortMode() == 1};
    const PassOrder passOrder = opaque ? PassOrder::VertexLitOpaque : PassOrder::VertexLitTransparent;
    std::sort(state.passes.begin(), state.passes.end(),
              [&](const PassEntry& a, const PassEntry& b) { return PassLess(passOrder, order, a, b); });

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(context.worldToCamera);
    if (clearFirst && context.camera != nullptr)
        context.camera->ClearTarget();
    if (lighting != nullptr)
        lighting->SetAmbient();
    ExecuteCameraCommandBuffers(context.camera,
                                opaque ? kCameraEventBeforeForwardOpaque : kCameraEventBeforeForwardAlpha);
    DrawBatcher batcher;
    LightmapSTCache lightmapST(batcher);
    const LightmapSettingsView& lightmaps = GetCurrentLightmapSettings();
    Matrix4x4f identity;
    identity.SetIdentity();

    RenderableWalk renderables(context);
    // Starts at the lowest value so that the first pass already lets the renderables up to its
    // queue value draw before it.
    int32_t currentQueue = std::numeric_limits<int32_t>::min();
    bool hasPrevious = false;
    RenderStateKey previousKey;
    int32_t previousPass = -1;
    // Points into state.blocks, which no longer grows once the objects are set up.
    const VertexLightBlock* previousBlock = nullptr;
    ShaderPassServices::PassSetup setup;
    for (const PassEntry& pass : state.passes)
    {
        const RenderQueueEntry& entry = queue[static_cast<size_t>(pass.objectIndex)];
        if (entry.queue > currentQueue)
        {
            // What is pending belongs to lower queue values and has to be drawn before the
            // renderables of this one.
            batcher.Flush();
            // A renderable draws with its own state: the next pass is set up again.
            if (renderables.DrawUpTo(entry.queue))
                hasPrevious = false;
            currentQueue = entry.queue;
        }
        const VertexLightBlock& block = state.blocks[static_cast<size_t>(pass.objectIndex)];
        const RenderStateKey key = RenderStateKey::Build(entry);
        // Testing hasPrevious first also keeps previousBlock from being read while it is still
        // null.
        const bool unchanged = hasPrevious && !RenderStateKey::Differs(key, previousKey) &&
                               pass.PassIndex() == previousPass &&
                               SameVertexLights(state, block, *previousBlock);
        if (unchanged)
        {
            const bool severalPasses = (pass.data & PassEntry::kVertexLitSeveralPasses) != 0;
            // The state stays as it is, but the pending draws go out first, so this object is not
            // merged with them: a several-pass object outside a static batch, or one whose shader
            // uses the LOD fade.
            if ((entry.staticBatchMeshID == 0 && severalPasses) ||
                shaders.lightPasses->UsesLODFade(*entry.shader, key.lodFade))
                batcher.Flush();
        }
        else
        {
            // The pending draws were gathered under the old state, so they must be submitted
            // before any of it changes.
            batcher.Flush();
            hasPrevious = true;
            previousKey = key;
            previousPass = pass.PassIndex();
            previousBlock = &block;
            ApplyLODFade(device, key.lodFade);
            SetWorldTransformSign(device, entry.IsOddNegativeScale());
        }

        BaseRenderer& renderer = *entry.node->renderer;
        // The object's own transform reaches the batcher through Add, so the device itself holds
        // the identity.
        device.SetWorldMatrix(identity);
        lightmapST.Set(renderer, entry.staticBatchMeshID);
        SetLightmapMatrix(renderer, entry.staticBatchMeshID);
        if (!unchanged)
        {
            SetLightmapKeywordsAndTextures(lightmaps, entry.lightmapIndices);
            if (lighting != nullptr)
                lighting->SetVertexLights(block.count, state.LightsOf(block));
            // The result outlives this iteration: unchanged draws that follow reuse it without
            // setting the pass again.
            setup = shaders.passes->SetPassWithSubshader(*entry.material, *entry.shader,
                                                         entry.GetSubShaderIndex(), pass.PassIndex());
        }
        // Without channels the object is not drawn, and followers with the same state are skipped
        // too, since they reuse this setup.
        if (setup.channels != nullptr)
            batcher.Add(renderer, entry.node->transformInfo, entry.subsetIndex, setup);
    }
    // The last batches must precede the remaining renderables, which have higher queue values.
    // With no passes at all, Finish draws all renderables of the phase.
    batcher.Flush();
    device.SetViewMatrix(context.worldToCamera);
    renderables.Finish();
    ExecuteCameraCommandBuffers(context.camera,
                                opaque ? kCameraEventAfterForwardOpaque : kCameraEventAfterForwardAlpha);
}
