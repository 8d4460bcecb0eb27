/*
 * Flattens the visible nodes into queue entries, one for each material slot that can be drawn.
 * Values that belong to the renderer, such as sort distance, mirroring and lightmap indices, are
 * worked out once per node and copied into each of its entries; material, shader and queue are
 * resolved per slot. The queue value then decides between the opaque and the transparent list.
 * Nothing is sorted here.
 */
#include "Runtime/rendering/loop/RenderQueueBuilding.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/ReplacementShader.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

namespace
{
constexpr uint8_t kShadowsOnly = 3;
constexpr auto kOddNegativeScale = static_cast<uint32_t>(TransformType::OddNegativeScale);

// The material's custom queue when it has one (0 or more); else the chosen replacement sub-shader's queue,
// or the shader's.
int32_t EntryQueue(RenderQueueMaterialServices& materials, Material& material, Shader* shader,
                   const ShaderReplacement& replacement, int32_t subShader)
{
    const int32_t custom = materials.GetCustomRenderQueue(material);
    if (custom >= 0)
        return custom;
    if (replacement.shader != nullptr)
        return materials.GetSubShaderQueue(*replacement.shader, subShader);
    // A slot without a shader gets 2000, which is within the opaque limit of 2500.
    return shader != nullptr ? materials.GetShaderQueue(*shader) : 2000;
}
} // namespace

void BuildRenderQueues(RenderLoopContext& context, const CullResults& results)
{
    const ShaderReplacement& replacement = results.replacement;
    // Emptied before the services are checked, so a missing service leaves empty queues rather
    // than last frame's entries, whose node pointers may no longer hold.
    context.opaqueQueue.resize(0);
    context.transparentQueue.resize(0);
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (materials == nullptr || shaders == nullptr)
        return;
    for (const VisibleNode& node : results.visibleNodes)
    {
        if (node.renderer == nullptr)
            continue;
        BaseRenderer& renderer = *node.renderer;
        if (renderer.GetCastShadows() == kShadowsOnly)
            continue;
        const Vector3f center = node.transformInfo.worldAABB.m_Center;
        const float z = context.worldToCamera.MultiplyPoint3(center).z;
        // Both forms grow towards the camera. A centre 5 units away gives -25 and one 3 away gives
        // -9, so ascending order puts the farther one first; along the view, z is negative in
        // front of the camera and behaves alike.
        const float baseDistance = context.sortAlongView ? z : -SqrMagnitude(center - context.cameraPosition);
        // A positive bias makes an object count as farther: -9 with a bias of 2 becomes -11 and
        // moves towards the back.
        const float sortDistance = baseDistance - renderer.GetSortDepthBias();
        const uint16_t oddNegativeScale = (node.transformInfo.transformType & kOddNegativeScale) != 0
                                              ? RenderQueueEntry::kOddNegativeScaleBit
                                              : 0;
        // Static index 2 with realtime index 0xFFFF packs to 0xFFFF0002, the layout
        // SetLightmapKeywordsAndTextures takes apart again.
        const uint32_t lightmapIndices = static_cast<uint32_t>(renderer.GetLightmapIndex()) |
                                         (static_cast<uint32_t>(renderer.GetLightmapIndexDynamic()) << 16);
        const int32_t count = renderer.GetMaterialCount();
        for (int32_t slot = 0; slot < count; ++slot)
        {
            Material* material = materials->FindMaterial(renderer.GetMaterialID(slot));
            if (material == nullptr)
                material = materials->GetDefaultMaterial();
            if (material == nullptr)
                continue;
            Shader* shader = shaders->GetMaterialShader(*material);
            int32_t subShader = RenderQueueEntry::kSubShaderNotChosen;
            if (replacement.shader != nullptr)
            {
                // A tag ID of -1 means the replacement goes by no tag, so the material is not
                // asked for a value.
                const int32_t tagValue = replacement.tagID != -1
                                             ? materials->GetMaterialTagValue(*material, replacement.tagID)
                                             : -1;
                subShader = GetReplacementSubShader(shader, replacement.shader, replacement.tagID, tagValue);
                // No sub-shader of the replacement fits, so this slot is not drawn at all; the
                // renderer's other slots are still tried.
                if (subShader < 0)
                    continue;
            }
            const int32_t queue = EntryQueue(*materials, *material, shader, replacement, subShader);

            // Filled in place: an entry built aside and copied in is read back in wide loads from the
            // narrow stores just made, which stalls on each.
            dynamic_array<RenderQueueEntry>& target =
                queue <= kOpaqueQueueLimit ? context.opaqueQueue : context.transparentQueue;
            // The reference taken next is valid only until the array grows again, so it must not
            // be kept past this slot.
            target.emplace_back();
            RenderQueueEntry& entry = target.back();
            entry.material = material;
            entry.queue = static_cast<int16_t>(queue);
            entry.subsetIndex = static_cast<int16_t>(renderer.GetSubsetIndex(slot));
            // Sub-shader 2 on a mirrored node becomes 0x8002, and a sub-shader not yet chosen
            // becomes 0xFFFF. Compare through GetSubShaderIndex, which masks the mirror bit off.
            entry.subShader = static_cast<uint16_t>(static_cast<uint16_t>(subShader) | oddNegativeScale);
            entry.materialSlot = static_cast<uint16_t>(slot);
            entry.lightmapIndices = lightmapIndices;
            entry.staticBatchMeshID = renderer.GetStaticBatchMeshID();
            entry.sortDistance = sortDistance;
            // Always the depth along the view, without the bias and whatever the sort mode, so it
            // can differ in order from sortDistance.
            entry.viewDepth = -z;
            // Points into the results' node list, so the entries hold only as long as that list is
            // neither freed nor resized.
            entry.node = &node;
            entry.shader = replacement.shader != nullptr ? replacement.shader : shader;
            entry.subSortOrder = renderer.GetSubSortOrder();
            entry.sortingKey = renderer.GetSortingKey();
        }
    }
}
