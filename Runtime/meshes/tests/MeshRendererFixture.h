#pragma once
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/meshes/tests/MeshTestObjects.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <string>
#include <vector>

// A dynamic vertex buffer in memory: every chunk is granted, and its draw is noted by the device.
class MemoryDynamicVBO final : public DynamicVBO
{
public:
    explicit MemoryDynamicVBO(std::vector<std::string>& events) : m_Events(events) {}

    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind,
                  DynamicVBOChunk& chunk) override
    {
        m_Vertices.assign(static_cast<size_t>(stride) * vertexCount, 0);
        m_Indices.assign(indexCount, 0);
        chunk.vertices = m_Vertices.data();
        chunk.indices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t vertices, uint32_t indices) override
    {
        m_Written = {vertices, indices};
    }
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap&, VertexDeclaration*,
                   const DynamicVBODrawArguments&) override
    {
        m_Events.push_back("chunk " + std::to_string(m_Written.first) + " " +
                           std::to_string(m_Written.second));
    }
    void EndFrame() override {}

    // The bytes of the last chunk.
    const std::vector<uint8_t>& Vertices() const { return m_Vertices; }
    const std::vector<uint16_t>& Indices() const { return m_Indices; }

private:
    std::vector<std::string>& m_Events;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    std::pair<uint32_t, uint32_t> m_Written;
};

// A buffer-keeping device that notes, in `events`, what list drawing does: "world <type>" for a world matrix,
// "draw <topology>/<first byte>/<count> ..." per buffer draw (one item a range), "batch <channels> <stride>
// <vertices> <indices> <topology>" when a dynamic batch begins, "mesh <vertices> <indices> <flags>" per mesh
// added, "chunk <vertices> <indices>" when the batch is drawn and "stats <primitives> <vertices> <draws>" for
// a static batch. It can refuse to make index buffers.
class MeshDrawDevice final : public BufferKeepingDevice
{
public:
    MeshDrawDevice() { answers.dynamicVBO = OXLEN_NEW(MemoryDynamicVBO, kMemGfxDevice, events); }

    IndexBuffer* CreateIndexBuffer() override
    {
        return refuseIndexBuffers ? nullptr : BufferKeepingDevice::CreateIndexBuffer();
    }
    void SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType) override
    {
        events.push_back("world " + std::to_string(transformType));
        BufferKeepingDevice::SetWorldMatrixAndType(matrix, transformType);
    }
    void DrawBuffers(IndexBuffer*, const VertexStream*, int32_t, const DrawRange* ranges, int32_t rangeCount,
                     VertexDeclaration*, const VertexInputMap&) override
    {
        std::string line = "draw";
        for (int32_t index = 0; index < rangeCount; ++index)
            line += " " + std::to_string(ranges[index].topology) + "/" +
                    std::to_string(ranges[index].firstIndexByte) + "/" +
                    std::to_string(ranges[index].indexCount);
        events.push_back(line);
    }
    void AddBatchStats(int32_t primitives, int32_t vertices, int32_t draws) override
    {
        events.push_back("stats " + std::to_string(primitives) + " " + std::to_string(vertices) + " " +
                         std::to_string(draws));
        BufferKeepingDevice::AddBatchStats(primitives, vertices, draws);
    }
    bool BeginDynamicBatching(const VertexInputMap& inputs, uint32_t channelMask, uint32_t vertexStride,
                              VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                              PrimitiveKind kind) override
    {
        events.push_back("batch " + std::to_string(channelMask) + " " + std::to_string(vertexStride) + " " +
                         std::to_string(maxVertices) + " " + std::to_string(maxIndices) + " " +
                         std::to_string(kind));
        return BufferKeepingDevice::BeginDynamicBatching(inputs, channelMask, vertexStride, declaration,
                                                         maxVertices, maxIndices, kind);
    }
    void DynamicBatchMesh(const Matrix4x4f& matrix, const MeshVertexView& vertices, int32_t firstVertex,
                          int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                          uint32_t transformFlags) override
    {
        events.push_back("mesh " + std::to_string(vertexCount) + " " + std::to_string(indexCount) + " " +
                         std::to_string(transformFlags));
        BufferKeepingDevice::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, indexCount,
                                              transformFlags);
    }

    std::vector<std::string> events;
    bool refuseIndexBuffers = false;
};

// Serialization, the object model with the mesh, renderer, mesh filter, mesh renderer, sprite and sprite
// renderer classes, the device current and the meshes library started.
template <typename Device> class RendererTestOn : public MeshTestOn<Device>
{
protected:
    void SetUp() override
    {
        StartSerialization();
        MeshTestOn<Device>::SetUp();
    }
    void TearDown() override
    {
        MeshTestOn<Device>::TearDown();
        StopSerialization();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
        RegisterSpriteClass();
        RegisterSpriteRendererClass();
    }

    static GameObject& NewGameObject() { return NewActiveGameObject(); }
    // A node of the renderer at the identity with the transform type.
    static BatchedDraw Node(BaseRenderer& renderer, int32_t subsetIndex = 0, uint32_t transformType = 0)
    {
        BatchedDraw node;
        node.worldMatrix.SetIdentity();
        node.renderer = &renderer;
        node.subsetIndex = subsetIndex;
        node.transformType = transformType;
        return node;
    }
};

// The renderer fixture on the drawing device.
class MeshRendererTest : public RendererTestOn<MeshDrawDevice>
{
protected:
    // A mesh renderer on a new game object, drawing the mesh with the number of material slots.
    static MeshRenderer& NewMeshRenderer(Mesh* mesh, int32_t slots = 1)
    {
        MeshRenderer* renderer = Produce<MeshRenderer>();
        NewGameObject().AddComponentInternal(renderer);
        renderer->SetMaterialCount(slots);
        renderer->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
        return *renderer;
    }
    // A mesh of the vertex count whose positions run along x, with the channels of the mask beyond the
    // position (normal, colour, texture coordinates, tangent) and one sub-mesh per entry of `indexCounts`:
    // triangles over vertices 0, 1, 2 of that many indices, the last triangle reaching the last vertex so
    // that each sub-mesh spans every vertex.
    Mesh* MakeBatchMesh(uint32_t vertexCount, uint32_t channels, const std::vector<uint32_t>& indexCounts,
                        PrimitiveKind topology = kPrimitiveTriangles)
    {
        Mesh* mesh = MakeMesh(vertexCount);
        const std::vector<Vector4f> values(vertexCount, Vector4f(0.0f, 1.0f, 0.0f, 1.0f));
        const std::vector<float> uvs(vertexCount * 2, 0.5f);
        const std::vector<ColorRGBA32> colors(vertexCount, ColorRGBA32(255, 255, 255, 255));
        std::vector<Vector3f> normals(vertexCount, Vector3f(0.0f, 1.0f, 0.0f));
        if ((channels & ChannelBit(kShaderChannelNormal)) != 0)
            mesh->SetNormals(normals.data(), vertexCount);
        if ((channels & ChannelBit(kShaderChannelColor)) != 0)
            mesh->SetColors32(colors.data(), vertexCount);
        for (int32_t set = 0; set < 4; ++set)
            if ((channels & ChannelBit(kShaderChannelTexCoord0 + set)) != 0)
                mesh->SetUv(set, uvs.data(), vertexCount, 2);
        if ((channels & ChannelBit(kShaderChannelTangent)) != 0)
            mesh->SetTangents(values.data(), vertexCount);
        mesh->SetSubMeshCount(static_cast<uint32_t>(indexCounts.size()), false);
        for (size_t subMesh = 0; subMesh < indexCounts.size(); ++subMesh)
        {
            std::vector<uint32_t> indices(indexCounts[subMesh]);
            for (size_t index = 0; index < indices.size(); ++index)
                indices[index] = static_cast<uint32_t>(index % 3);
            indices.back() = vertexCount - 1;
            EXPECT_TRUE(mesh->SetTriangles(static_cast<uint32_t>(subMesh), indices.data(),
                                           static_cast<uint32_t>(indices.size()), topology));
        }
        return mesh;
    }
};
