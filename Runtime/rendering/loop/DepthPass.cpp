/*
 * Draws opaque geometry with its shadow-caster passes to fill a depth target, either from visible
 * nodes or from render queue entries. Both entry points feed material slots to one collector,
 * which filters them, gives each a packed sort key, sorts them and draws them through a
 * DrawBatcher. State is set once for each run of items with equal state keys, and held draws are
 * flushed before it changes. Items keep pointers to the caller's nodes, so those must stay in
 * place until the draw ends.
 */
#include "Runtime/rendering/loop/DepthPass.h"

#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/loop/RenderStateKey.h"
#include "Runtime/rendering/loop/ReplacementShader.h"
#include "Runtime/rendering/shadows/ScreenSpaceShadows.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr uint8_t kCastShadowsOnly = 3;
constexpr int32_t kLastOpaqueDepthQueue = 2500;
constexpr int32_t kDepthPassShadowMapFormat = 3;

// Collects the items of one depth pass and draws them.
class DepthPassDraw
{
public:
    DepthPassDraw(const RenderLoopShaders& shaders, const ShaderReplacement& replacement, size_t count)
        : m_Shaders(shaders), m_Replacement(replacement), m_Items(kMemTempAlloc)
    {
        // Only a starting capacity: one node can add several items, one for each material slot
        // that passes the filters.
        m_Items.reserve(count / 2);
    }

    // The slot's material when it lives, is opaque and has a shadow-caster pass in the sub-shader it draws
    // with.
    void AddSlot(const VisibleNode& node, int32_t slot, Material* material, int32_t staticBatchMeshID,
                 float depth)
    {
        if (material == nullptr)
            return;
        Shader* materialShader = m_Shaders.passes->GetMaterialShader(*material);
        const int32_t customQueue = m_Shaders.materials->GetCustomRenderQueue(*material);
        // A custom queue of 0 or more wins over the shader's own: custom 3000 on a shader with
        // queue 2000 counts as 3000 and is left out below. A material without a shader counts as
        // queue 0, so it passes this test and is judged by the shader checks that follow.
        const int32_t queue =
            customQueue >= 0
                ? customQueue
                : (materialShader != nullptr ? m_Shaders.materials->GetShaderQueue(*materialShader) : 0);
        if (queue > kLastOpaqueDepthQueue)
            return;
        const int32_t tag = m_Replacement.tagID;
        // Without a replacement tag (-1) there is nothing to look up, and -1 is passed on as the
        // tag value.
        const int32_t tagValue = tag != -1 ? m_Shaders.materials->GetMaterialTagValue(*material, tag) : -1;
        const int32_t subShader =
            GetReplacementSubShader(materialShader, m_Replacement.shader, tag, tagValue);
        if (subShader < 0)
            return;
        Shader* shader = m_Replacement.shader != nullptr ? m_Replacement.shader : materialShader;
        // The pass is looked for in the shader that will really draw, with the sub-shader index
        // chosen above; a replacement hides the material's own shader here.
        if (shader == nullptr || !m_Shaders.lightPasses->HasShadowCasterPass(*shader, subShader))
            return;
        const BaseRenderer& renderer = *node.renderer;
        DepthPassItem item;
        item.sortKey =
            MakeDepthPassSortKey(subShader, staticBatchMeshID, depth, renderer.GetMaterialID(slot));
        item.subShader = subShader;
        item.material = material;
        // Points into the caller's storage, not to a copy.
        item.node = &node;
        item.shader = shader;
        item.materialSlot = slot;
        item.sortingKey = renderer.GetSortingKey();
        m_Items.push_back(item);
    }

    void Draw(const Matrix4x4f& worldToCamera, bool breakBatches)
    {
        // Equal keys keep the order in which the slots were added, so the draw order is the same
        // from run to run for the same input.
        std::stable_sort(m_Items.begin(), m_Items.end(),
                         [](const DepthPassItem& a, const DepthPassItem& b)
                         { return a.sortKey < b.sortKey; });
        GfxDevice& device = GetGfxDevice();
        device.SetViewMatrix(worldToCamera);
        // The shadow maps' light direction and bias stay out of the depth pass.
        device.builtinValues.vectors[kBuiltinVectorWorldSpaceLightPos0] = Vector4f();
        device.builtinValues.vectors[kBuiltinVectorLightShadowBias] = Vector4f();
        const QualitySettings* quality = FindQualitySettings();
        // Projection 0 is used when there are no quality settings.
        const int32_t projection = quality != nullptr ? quality->GetCurrent().shadowProjection : 0;
        const GfxCaps& caps = GetGfxCaps();
        ApplyShadowKeywords(*m_Shaders.globals,
                            SetShadowKeywords(0, kLightDirectional, 1, false, true, projection,
                                              caps.renderTextureFormatSupport[kDepthPassShadowMapFormat],
                                              caps.hasScreenSpaceShadows));

        DrawBatcher batcher;
        // Holds the key of the item that opened the current run, not of the last item drawn. Fades
        // are therefore compared with the run's first fade and cannot drift step by step within
        // one run.
        DepthPassStateKey previous;
        bool started = false;
        ShaderPassServices::PassSetup pass;
        for (const DepthPassItem& item : m_Items)
        {
            const VisibleNode& node = *item.node;
            BaseRenderer& renderer = *node.renderer;
            const DepthPassStateKey key = DepthPassStateKey::Of(item);
            // The started flag makes the first item set up its pass even if its key equals a
            // default one. Within a run, breakBatches flushes before each item whose renderer has
            // no static batch mesh, so that item does not join the draws held before it.
            if (!started || !DepthPassStateKey::Equal(key, previous))
            {
                // Held draws use the device state at the time they are submitted, so they must go
                // out before the fade, sign and pass change.
                batcher.Flush();
                ApplyLODFade(device, node.lodFade);
                SetWorldTransformSign(device, (node.transformInfo.transformType &
                                               static_cast<uint32_t>(TransformType::OddNegativeScale)) != 0);
                pass = m_Shaders.lightPasses->SetShadowCasterPass(item.material, item.shader, item.subShader);
                previous = key;
                started = true;
            }
            else if (breakBatches && renderer.GetStaticBatchMeshID() == 0)
                batcher.Flush();
            // A pass without channels cannot be drawn. The key is already stored, so later items
            // of the same state are skipped too, without setting up the pass again.
            if (pass.channels != nullptr)
                batcher.Add(renderer, node.transformInfo, renderer.GetSubsetIndex(item.materialSlot), pass);
        }
        // Submits the last run, which no later state change would flush.
        batcher.Flush();
    }

private:
    RenderLoopShaders m_Shaders;
    // A reference: the replacement must outlive this object, while the shader services above are
    // held by value.
    const ShaderReplacement& m_Replacement;
    dynamic_array<DepthPassItem> m_Items;
};
} // namespace

uint32_t MakeDepthPassSortKey(int32_t subShader, int32_t staticBatchMeshID, float depth, int32_t materialID)
{
    // Keeps ten bits, so nearby depths share a value: 1.0 up to just under 1.5 gives 254, 1.5
    // gives 255 and 2.0 gives 256. With the sign bit set, the value grows with the magnitude:
    // -1.0, -1.5 and -2.0 give 766, 767 and 768, so more negative depths sort later, and all of
    // them after positive ones.
    const uint32_t depthBits = std::bit_cast<uint32_t>(depth) >> 22;
    // The sub-shader weighs most, then the static batch, the depth and the material. The masked
    // fields can collide, as mesh IDs 1 and 257 or material IDs 10 and 74 do; that only affects
    // the order, since state changes are decided by DepthPassStateKey.
    return (static_cast<uint32_t>(subShader) << 27) |
           ((static_cast<uint32_t>(staticBatchMeshID) & 0xFFu) << 19) | ((depthBits & 0x3FFu) << 9) |
           (((static_cast<uint32_t>(materialID) >> 1) & 0x1Fu) << 4);
}

DepthPassStateKey DepthPassStateKey::Of(const DepthPassItem& item)
{
    // The fields not set here stay 0, so they never tell apart two keys built by this method.
    DepthPassStateKey key;
    key.lodFade = item.node->lodFade;
    key.material = item.material;
    key.shader = item.shader;
    key.subShader = item.subShader;
    return key;
}

bool DepthPassStateKey::Equal(const DepthPassStateKey& a, const DepthPassStateKey& b)
{
    // Material and shader are compared by identity. Fades need not be equal, only of one class, so
    // a whole run is drawn with the fade of its first item.
    return a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.zero == b.zero && a.propertyFlags == b.propertyFlags && !LODFadesDiffer(a.lodFade, b.lodFade);
}

void RenderDepthPass(const dynamic_array<VisibleNode>& nodes, const ShaderReplacement& replacement,
                     bool breakBatches, const Matrix4x4f& worldToCamera)
{
    const RenderLoopShaders shaders;
    if (!shaders.Installed() || !IsGfxDeviceCreated())
        return;
    DepthPassDraw draw(shaders, replacement, nodes.size());
    for (const VisibleNode& node : nodes)
    {
        if (node.renderer == nullptr || node.renderer->GetCastShadows() == kCastShadowsOnly)
            continue;
        // Camera-space z of the bounds' centre, worked out once and shared by all of the node's
        // slots.
        const float depth = worldToCamera.MultiplyPoint3(node.transformInfo.worldAABB.m_Center).z;
        const int32_t staticBatchMeshID = node.renderer->GetStaticBatchMeshID();
        const int32_t count = node.renderer->GetMaterialCount();
        // An ID that finds no material gives null, which AddSlot drops, so the remaining slots are
        // still drawn.
        for (int32_t slot = 0; slot < count; ++slot)
            draw.AddSlot(node, slot, shaders.materials->FindMaterial(node.renderer->GetMaterialID(slot)),
                         staticBatchMeshID, depth);
    }
    draw.Draw(worldToCamera, breakBatches);
}

void RenderDepthPassForQueue(const dynamic_array<RenderQueueEntry>& entries,
                             const ShaderReplacement& replacement, bool breakBatches,
                             const Matrix4x4f& worldToCamera)
{
    const RenderLoopShaders shaders;
    if (!shaders.Installed() || !IsGfxDeviceCreated())
        return;
    DepthPassDraw draw(shaders, replacement, entries.size());
    for (const RenderQueueEntry& entry : entries)
    {
        // Only entries without a node or renderer are skipped; the cast-shadows mode is not tested
        // here, unlike in RenderDepthPass.
        if (entry.node == nullptr || entry.node->renderer == nullptr)
            continue;
        Material* material =
            shaders.materials->FindMaterial(entry.node->renderer->GetMaterialID(entry.materialSlot));
        draw.AddSlot(*entry.node, entry.materialSlot, material, entry.staticBatchMeshID, entry.sortDistance);
    }
    draw.Draw(worldToCamera, breakBatches);
}
