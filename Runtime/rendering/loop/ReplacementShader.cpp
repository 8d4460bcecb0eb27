#include "Runtime/rendering/loop/ReplacementShader.h"

#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/services/MaterialsAndShadersServices.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr auto kOddNegativeScaleType = static_cast<uint32_t>(TransformType::OddNegativeScale);

// One material slot drawn with the replacement.
struct ReplacementItem
{
    uint32_t sortKey;
    int32_t subShader;
    Material* material;
    const VisibleNode* node;
    int32_t materialSlot;
    uint32_t sortingKey;
    uint16_t subSortOrder;
};

// Bits 27-31 the sub-shader, 19-26 the low byte of the static batch mesh ID, 9-18 the float depth's sign,
// exponent and top mantissa bit, 4-8 bits 1-5 of the material's instance ID.
uint32_t MakeSortKey(int32_t subShader, int32_t staticBatchMeshID, float depth, int32_t materialID)
{
    const uint32_t depthBits = std::bit_cast<uint32_t>(depth) >> 22;
    return (static_cast<uint32_t>(subShader) << 27) |
           ((static_cast<uint32_t>(staticBatchMeshID) & 0xFFu) << 19) | ((depthBits & 0x3FFu) << 9) |
           (((static_cast<uint32_t>(materialID) >> 1) & 0x1Fu) << 4);
}

class ReplacementDraw
{
public:
    ReplacementDraw(MaterialsAndShadersServices& shaders, Shader& replacement, const char* tagName,
                    size_t count)
        : m_Shaders(shaders), m_Replacement(replacement), m_Tag(GetReplacementTagID(tagName)),
          m_Items(kMemTempAlloc)
    {
        m_Items.reserve(count / 4);
    }

    // The slot's material (the default one when it has none) drawn with its replacement sub-shader, unless
    // the replacement has none for it.
    void AddSlot(const VisibleNode& node, int32_t slot, int32_t staticBatchMeshID, float depth)
    {
        BaseRenderer& renderer = *node.renderer;
        const int32_t materialID = renderer.GetMaterialID(slot);
        Material* material = m_Shaders.FindMaterial(materialID);
        if (material == nullptr)
            material = m_Shaders.GetDefaultMaterial();
        if (material == nullptr)
            return;
        const int32_t tagValue = m_Tag != -1 ? m_Shaders.GetMaterialTagValue(*material, m_Tag) : -1;
        const int32_t subShader =
            GetReplacementSubShader(m_Shaders.GetMaterialShader(*material), &m_Replacement, m_Tag, tagValue);
        if (subShader < 0)
            return;
        m_Items.push_back(ReplacementItem{MakeSortKey(subShader, staticBatchMeshID, depth, materialID),
                                          subShader, material, &node, slot, renderer.GetSortingKey(),
                                          renderer.GetSubSortOrder()});
    }

    void Draw(const Matrix4x4f& worldToCamera)
    {
        std::stable_sort(m_Items.begin(), m_Items.end(),
                         [](const ReplacementItem& a, const ReplacementItem& b)
                         {
                             if (a.sortingKey != b.sortingKey)
                                 return a.sortingKey < b.sortingKey;
                             if (a.sortKey != b.sortKey)
                                 return a.sortKey < b.sortKey;
                             return a.subSortOrder < b.subSortOrder;
                         });
        GfxDevice& device = GetGfxDevice();
        device.SetViewMatrix(worldToCamera);
        for (const ReplacementItem& item : m_Items)
        {
            const VisibleNode& node = *item.node;
            ApplyLODFade(device, node.lodFade);
            SetWorldTransformSign(device, (node.transformInfo.transformType & kOddNegativeScaleType) != 0);
            const int32_t passCount = m_Shaders.GetPassCount(m_Replacement, item.subShader);
            for (int32_t pass = 0; pass < passCount; ++pass)
            {
                const MaterialsAndShadersServices::PassSetup setup =
                    m_Shaders.SetPassWithSubshader(*item.material, m_Replacement, item.subShader, pass);
                if (setup.channels == nullptr)
                    continue;
                SetWorldMatrixFromNode(device, node);
                node.renderer->Render(node.renderer->GetSubsetIndex(item.materialSlot), *setup.channels);
            }
        }
    }

private:
    MaterialsAndShadersServices& m_Shaders;
    Shader& m_Replacement;
    int32_t m_Tag;
    dynamic_array<ReplacementItem> m_Items;
};
} // namespace

int32_t GetReplacementSubShader(Shader* shader, Shader* replacement, int32_t tagID, int32_t tagValue)
{
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    if (shaders == nullptr)
        return -1;
    if (replacement == nullptr)
        return shader != nullptr ? shaders->GetActiveSubShader(*shader) : -1;
    if (tagID == -1)
        return 0;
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
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    return shaders != nullptr ? shaders->GetShaderTagID(tagName) : -1;
}

void RenderWithReplacement(const dynamic_array<VisibleNode>& nodes, Shader& replacement, const char* tagName,
                           const Matrix4x4f& worldToCamera)
{
    MaterialsAndShadersServices* shaders = ServiceSlot<MaterialsAndShadersServices>::Get();
    if (shaders == nullptr)
        return;
    ReplacementDraw draw(*shaders, replacement, tagName, nodes.size());
    for (const VisibleNode& node : nodes)
    {
        if (node.renderer == nullptr)
            continue;
        const float depth = worldToCamera.MultiplyPoint3(node.transformInfo.worldAABB.m_Center).z;
        const int32_t count = node.renderer->GetMaterialCount();
        for (int32_t slot = 0; slot < count; ++slot)
            draw.AddSlot(node, slot, node.renderer->GetStaticBatchMeshID(), depth);
    }
    draw.Draw(worldToCamera);
}
