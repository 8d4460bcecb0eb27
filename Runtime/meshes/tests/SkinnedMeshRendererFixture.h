#pragma once
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/gfx_device/GPUSkinPoseBuffer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/meshes/tests/MeshTestObjects.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <string>
#include <vector>

class TestPoseBuffer final : public GPUSkinPoseBuffer
{
public:
    int32_t BoneCount() const override { return 0; }
};

// A buffer-keeping device that maps vertex buffers onto their kept bytes and notes what skinning asks of it:
// the entry count of each ExecuteAsync call, each GPU skinning ("gpu <vertices> <bones> <last>"), each pose
// upload and the stream-0 buffer of each draw.
class SkinningDevice final : public BufferKeepingDevice
{
public:
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        std::vector<uint8_t>& bytes = contents[buffer];
        if (bytes.size() < offset + size)
            bytes.resize(offset + size);
        return bytes.data() + offset;
    }
    void EndVertexBufferWrite(VertexBuffer*, size_t) override { ++writesEnded; }
    void ExecuteAsync(JobFunction function, AsyncJobRequest* const* requests, int32_t count) override
    {
        executeCounts.push_back(count);
        GfxDevice::ExecuteAsync(function, requests, count);
    }
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override { return &pose; }
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int32_t count) override
    {
        poseUploads.push_back(count);
    }
    void SkinOnGPU(const VertexStream&, VertexBuffer*, GPUSkinPoseBuffer*, VertexBuffer*, int32_t vertexCount,
                   int32_t bonesPerVertex, uint32_t, bool last) override
    {
        gpuSkins.push_back("gpu " + std::to_string(vertexCount) + " " + std::to_string(bonesPerVertex) + " " +
                           std::to_string(last));
    }
    void DrawBuffers(IndexBuffer*, const VertexStream* streams, int32_t, const DrawRange*, int32_t,
                     VertexDeclaration*, const VertexInputMap&) override
    {
        drawnStream0.push_back(streams[0].buffer);
    }

    TestPoseBuffer pose;
    std::vector<int32_t> executeCounts;
    std::vector<int32_t> poseUploads;
    std::vector<std::string> gpuSkins;
    std::vector<const VertexBuffer*> drawnStream0;
    int32_t writesEnded = 0;
};

// Serialization, the object model with the mesh, renderer, skinned mesh renderer and player settings classes,
// the skinning device current and the meshes library started; the settings allow GPU skinning only when a
// test asks.
class SkinnedMeshRendererTest : public MeshTestOn<SkinningDevice>
{
protected:
    void SetUp() override
    {
        StartSerialization();
        MeshTestOn<SkinningDevice>::SetUp();
        settings = Produce<PlayerSettings>();
        SetManagerInSlot(kPlayerSettingsSlot, settings);
    }
    void TearDown() override
    {
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        MeshTestOn<SkinningDevice>::TearDown();
        StopSerialization();
    }
    void RegisterClasses() override { RegisterSkinningClasses(); }
    void AllowGPUSkinning()
    {
        settings->SetGPUSkinning(true);
        GetGfxCaps().hasTransformFeedback = true;
    }

    static Transform& NewTransform(const Vector3f& position)
    {
        Transform& transform = *NewActiveGameObject().GetTransformComponent();
        transform.SetPosition(position);
        return transform;
    }
    // A renderer of the mesh on a new active game object, woken, with one material slot and the given
    // bones per vertex.
    static SkinnedMeshRenderer& NewRenderer(Mesh* mesh, int32_t quality = 1)
    {
        auto* renderer = Produce<SkinnedMeshRenderer>();
        NewActiveGameObject().AddComponentInternal(renderer);
        renderer->SetMaterialCount(1);
        renderer->SetQuality(quality);
        renderer->SetSharedMesh(mesh);
        renderer->AwakeFromLoad(kAwakePlain);
        return *renderer;
    }
    static void SetBones(SkinnedMeshRenderer& renderer, const std::vector<Transform*>& bones)
    {
        std::vector<int32_t> ids;
        for (Transform* bone : bones)
            ids.push_back(bone != nullptr ? bone->GetInstanceID() : 0);
        renderer.SetBones(ids.data(), ids.size());
    }
    // A quad of four vertices along x (0 to 3), with normals, one triangle pair, two bind poses (the
    // identity) with name hashes 0 and 1, and vertex i bound fully to bone i / 2.
    Mesh* MakeSkinnedMesh(int32_t blendShapeChannels = 0)
    {
        Mesh* mesh = MakeMesh(4);
        const std::vector<Vector3f> normals(4, Vector3f(0.0f, 0.0f, 1.0f));
        mesh->SetNormals(normals.data(), 4);
        const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
        EXPECT_TRUE(mesh->SetTriangles(0, indices, 6, kPrimitiveTriangles));
        BindFourVerticesToTwoBones(*mesh);
        const uint32_t hashes[] = {0, 1};
        mesh->SetBoneNameHashes(hashes, 2);
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        for (int32_t channel = 0; channel < blendShapeChannels; ++channel)
        {
            shapes.shapes.push_back(MeshBlendShape{});
            MeshBlendShapeChannel entry;
            entry.frameIndex = channel;
            entry.frameCount = 1;
            shapes.channels.push_back(entry);
            shapes.fullWeights.push_back(100.0f);
        }
        return mesh;
    }
    // The positions of the renderer's output buffer.
    std::vector<Vector3f> OutputPositions(const SkinnedMeshRenderer& renderer, const Mesh& mesh)
    {
        const std::vector<uint8_t>& bytes = device->contents.at(renderer.GetOutputBuffer());
        const uint32_t stride = mesh.GetSharedMeshData().m_VertexData.GetStream(0).stride;
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        for (size_t vertex = 0; vertex < positions.size(); ++vertex)
            std::memcpy(&positions[vertex], bytes.data() + vertex * stride, sizeof(Vector3f));
        return positions;
    }

    PlayerSettings* settings = nullptr;
};
