#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/strings/PooledString.h"

#include <cstdint>
#include <vector>

// One vertex of a blend-shape frame: offsets added to a mesh vertex.
struct BlendShapeVertex
{
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    // The mesh vertex the offsets apply to.
    uint32_t index = 0;

    // Stored in 40 bytes.
    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

// One frame: a range of the blend-shape vertices and which offsets it carries besides the positions.
struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    // Stored in 12 bytes: the two counts, the two flags and alignment.
    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

// One channel: its frames are frameCount consecutive shapes from frameIndex.
struct MeshBlendShapeChannel
{
    PooledString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    // The name is stored as a string and interned when read.
    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

// The blend shapes of a mesh: the frames' vertices, the frames, the channels and, one per frame, the
// channel weight at which the frame applies fully.
struct BlendShapeData
{
    explicit BlendShapeData(MemoryLabel label) : vertices(label), shapes(label), fullWeights(label) {}

    dynamic_array<BlendShapeVertex> vertices;
    dynamic_array<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    dynamic_array<float> fullWeights;

    void Clear();
    // The first channel of the name hash, or -1.
    int32_t GetChannelIndexFromHash(uint32_t nameHash) const;
    // The first channel of the name, or -1.
    int32_t GetChannelIndex(const char* name) const;
    // The channel's name; the empty text for an index out of range.
    const char* GetChannelName(int32_t index) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};
