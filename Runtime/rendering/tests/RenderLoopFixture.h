#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// A renderer whose material slots, sub-meshes, type and settings the test chooses; its draws are logged into
// the fixture's log ("Render B 1": name and subset; "RenderMultiple 3": the batch's item count).
class LoopTestRenderer final : public BaseRenderer
{
public:
    LoopTestRenderer(std::string name, std::vector<int32_t> materials, std::vector<std::string>& log,
                     RendererType type = kRendererMesh)
        : BaseRenderer(type), name(std::move(name)), materials(std::move(materials)), m_Log(log)
    {
    }

    void Render(int32_t subsetIndex, const VertexInputMap&) override
    {
        m_Log.push_back("Render " + name + " " + std::to_string(subsetIndex));
    }
    bool SupportsRenderMultiple() const override { return batchable; }
    void RenderMultiple(const BatchedDrawList& batch, const VertexInputMap&) override
    {
        m_Log.push_back("RenderMultiple " + std::to_string(batch.count));
    }
    int32_t GetLayer() const override { return 0; }
    float GetSortDepthBias() const override { return depthBias; }
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(materials.size()); }
    int32_t GetMaterialID(int32_t slot) const override { return materials[static_cast<size_t>(slot)]; }
    // Slots beyond the last sub-mesh draw the last one.
    int32_t GetSubsetIndex(int32_t slot) const override
    {
        return slot < subMeshCount ? slot : subMeshCount - 1;
    }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

    void SetLightmapIndices(uint16_t staticIndex, uint16_t realtimeIndex)
    {
        m_LightmapIndex = staticIndex;
        m_LightmapIndexDynamic = realtimeIndex;
    }

    std::string name;
    std::vector<int32_t> materials;
    int32_t subMeshCount = 1;
    float depthBias = 0.0f;
    bool batchable = false;

private:
    std::vector<std::string>& m_Log;
};

// The recording device as the current device, the shader and texture doubles installed, and renderers with
// their visible nodes in cull results.
class RenderLoopTest : public ::testing::Test
{
protected:
    RenderLoopTest()
    {
        SetGfxDevice(&device);
        context.worldToCamera.SetIdentity();
    }
    ~RenderLoopTest() override { SetGfxDevice(nullptr); }

    // A material of the instance ID with its name, drawn with the shader.
    FakeShaderServices::FakeMaterial& AddMaterial(int32_t materialID, const std::string& name,
                                                  size_t shader = 0)
    {
        FakeShaderServices::FakeMaterial& material = shaders.materials[materialID];
        material.name = name;
        material.shader = shader;
        material.instanceID = materialID;
        return material;
    }
    size_t AddShader(const FakeShaderServices::FakeShader& shader)
    {
        shaders.shaders.push_back(shader);
        return shaders.shaders.size() - 1;
    }
    // A renderer with a visible node whose bounds centre is the point.
    LoopTestRenderer& AddRenderer(const std::string& name, std::vector<int32_t> materialIDs,
                                  const Vector3f& center = Vector3f(0.0f, 0.0f, -5.0f),
                                  RendererType type = kRendererMesh)
    {
        renderers.push_back(std::make_unique<LoopTestRenderer>(name, std::move(materialIDs), log, type));
        VisibleNode node;
        node.renderer = renderers.back().get();
        node.transformInfo.worldMatrix.SetIdentity();
        node.transformInfo.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
        results.visibleNodes.push_back(node);
        return *renderers.back();
    }
    // The names of the queue's renderers, in order, with their queue values ("A:2000").
    static std::vector<std::string> QueueOf(const dynamic_array<RenderQueueEntry>& queue)
    {
        std::vector<std::string> names;
        for (const RenderQueueEntry& entry : queue)
            names.push_back(static_cast<const LoopTestRenderer*>(entry.node->renderer)->name + ":" +
                            std::to_string(entry.queue));
        return names;
    }

    RecordingGfxDevice device;
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LoopTestRenderer>> renderers;
    CullResults results;
    RenderLoopContext context{nullptr};
};
