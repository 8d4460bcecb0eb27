/*
 * Draws objects with sub-shaders of one replacement shader instead of their own. Both entry points
 * fetch the material and shader services, feed material slots to a ReplacementDraw and then let it
 * sort and draw what it gathered. The tag is resolved once for the whole run, while
 * GetReplacementSubShader decides for each slot, and a negative answer drops the slot. Without
 * either service nothing is drawn.
 */
#include "Runtime/rendering/loop/ReplacementShader.h"

#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DepthPass.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

#include <algorithm>

namespace
{
constexpr auto kReplacementOddNegativeScale = static_cast<uint32_t>(TransformType::OddNegativeScale);

// Used in two steps: the AddSlot calls first, then one Draw. The items hold pointers to the
// caller's nodes, so the node storage must stay alive and unmoved until Draw returns.
class ReplacementDraw
{
public:
    ReplacementDraw(RenderQueueMaterialServices& materials, ShaderPassServices& shaders, Shader& replacement,
                    const char* tagName, size_t count)
        : m_Materials(materials), m_Shaders(shaders), m_Replacement(replacement),
          m_Tag(GetReplacementTagID(tagName)), m_Items(kMemTempAlloc)
    {
        // A first guess only, a quarter of the nodes or entries: 100 of them reserve room for 25
        // items, and the array grows beyond that when more slots are added.
        m_Items.reserve(count / 4);
    }

    // The slot's material (the default one when it has none) drawn with its replacement sub-shader, unless
    // the replacement has none for it.
    void AddSlot(const VisibleNode& node, int32_t slot, int32_t staticBatchMeshID, float depth)
    {
        BaseRenderer& renderer = *node.renderer;
        const int32_t materialID = renderer.GetMaterialID(slot);
        Material* material = m_Materials.FindMaterial(materialID);
        if (material == nullptr)
            material = m_Materials.GetDefaultMaterial();
        if (material == nullptr)
            return;
        // Without a tag the material is not asked. The -1 passed on has no effect then, since
        // GetReplacementSubShader returns 0 for a missing tag before it looks at the value.
        const int32_t tagValue = m_Tag != -1 ? m_Materials.GetMaterialTagValue(*material, m_Tag) : -1;
        const int32_t subShader =
            GetReplacementSubShader(m_Shaders.GetMaterialShader(*material), &m_Replacement, m_Tag, tagValue);
        if (subShader < 0)
            return;
        DepthPassItem item;
        // The key takes the slot's own material ID, even when the default material stands in for a
        // material that was not found.
        item.sortKey = MakeDepthPassSortKey(subShader, staticBatchMeshID, depth, materialID);
        item.subShader = subShader;
        item.material = material;
        item.node = &node;
        item.shader = &m_Replacement;
        item.materialSlot = slot;
        item.sortingKey = renderer.GetSortingKey();
        item.subSortOrder = renderer.GetSubSortOrder();
        m_Items.push_back(item);
    }

    void Draw(const Matrix4x4f& worldToCamera)
    {
        // The sort is stable, so items equal in all three keys are drawn in the order they were
        // added, such as two slots of one renderer with the same sub-shader and material.
        std::stable_sort(m_Items.begin(), m_Items.end(),
                         [](const DepthPassItem& a, const DepthPassItem& b)
                         {
                             if (a.sortingKey != b.sortingKey)
                                 return a.sortingKey < b.sortingKey;
                             if (a.sortKey != b.sortKey)
                                 return a.sortKey < b.sortKey;
                             return a.subSortOrder < b.subSortOrder;
                         });
        GfxDevice& device = GetGfxDevice();
        device.SetViewMatrix(worldToCamera);
        for (const DepthPassItem& item : m_Items)
        {
            const VisibleNode& node = *item.node;
            ApplyLODFade(device, node.lodFade);
            SetWorldTransformSign(device,
                                  (node.transformInfo.transformType & kReplacementOddNegativeScale) != 0);
            const int32_t passCount = m_Shaders.GetPassCount(m_Replacement, item.subShader);
            for (int32_t pass = 0; pass < passCount; ++pass)
            {
                const ShaderPassServices::PassSetup setup =
                    m_Shaders.SetPassWithSubshader(*item.material, m_Replacement, item.subShader, pass);
                // No channels means there is nothing to draw for this pass; the remaining passes
                // of the item still run.
                if (setup.channels == nullptr)
                    continue;
                SetWorldMatrixFromNode(device, node);
                // The item carries the material slot, so the renderer translates it into the mesh
                // subset at the draw.
                node.renderer->Render(node.renderer->GetSubsetIndex(item.materialSlot), *setup.channels);
            }
        }
    }

private:
    RenderQueueMaterialServices& m_Materials;
    ShaderPassServices& m_Shaders;
    Shader& m_Replacement;
    int32_t m_Tag;
    dynamic_array<DepthPassItem> m_Items;
};
} // namespace

int32_t GetReplacementSubShader(Shader* shader, Shader* replacement, int32_t tagID, int32_t tagValue)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (shaders == nullptr)
        return -1;
    if (replacement == nullptr)
        return shader != nullptr ? shaders->GetActiveSubShader(*shader) : -1;
    // Decided before the object's shader is looked at, so without a tag even an object with a null
    // shader is drawn.
    if (tagID == -1)
        return 0;
    // The material's own value wins: with a value of 7 the shader is not consulted and the
    // replacement is searched for 7. Only -1 falls back to the active sub-shader, and a second -1
    // leaves nothing to match by, so the object is not drawn.
    if (tagValue == -1)
    {
        if (shader == nullptr)
            return -1;
        tagValue = shaders->GetSubShaderTagValue(*shader, shaders->GetActiveSubShader(*shader), tagID);
        if (tagValue == -1)
            return -1;
    }
    return shaders->FindSubShaderByTag(*replacement, tagID, tagValue);
}

int32_t GetReplacementTagID(const char* tagName)
{
    if (tagName == nullptr || tagName[0] == '\0')
        return -1;
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    // A missing service gives the same -1 as an empty name, which callers treat as having no tag.
    return shaders != nullptr ? shaders->GetShaderTagID(tagName) : -1;
}

void RenderWithReplacement(const dynamic_array<VisibleNode>& nodes, Shader& replacement, const char* tagName,
                           const Matrix4x4f& worldToCamera)
{
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (materials == nullptr || shaders == nullptr)
        return;
    ReplacementDraw draw(*materials, *shaders, replacement, tagName, nodes.size());
    for (const VisibleNode& node : nodes)
    {
        if (node.renderer == nullptr)
            continue;
        // The view-space z of the bounds centre, taken once for the node, so its slots all sort
        // with the same depth.
        const float depth = worldToCamera.MultiplyPoint3(node.transformInfo.worldAABB.m_Center).z;
        const int32_t count = node.renderer->GetMaterialCount();
        for (int32_t slot = 0; slot < count; ++slot)
            draw.AddSlot(node, slot, node.renderer->GetStaticBatchMeshID(), depth);
    }
    draw.Draw(worldToCamera);
}

void RenderWithReplacementList(const dynamic_array<RenderQueueEntry>& entries, Shader& replacement,
                               const char* tagName, const Matrix4x4f& worldToCamera)
{
    RenderQueueMaterialServices* materials = ServiceSlot<RenderQueueMaterialServices>::Get();
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (materials == nullptr || shaders == nullptr)
        return;
    ReplacementDraw draw(*materials, *shaders, replacement, tagName, entries.size());
    // An entry stands for a single slot, so only the slots present in the queue are drawn, unlike
    // the node version, which goes through all slots of a renderer.
    for (const RenderQueueEntry& entry : entries)
        if (entry.node != nullptr && entry.node->renderer != nullptr)
            draw.AddSlot(*entry.node, entry.materialSlot, entry.staticBatchMeshID, entry.sortDistance);
    draw.Draw(worldToCamera);
}
