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
};

// One frame: a range of the blend-shape vertices and which offsets it carries besides the positions.
struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
};

// One channel: its frames are frameCount consecutive shapes from frameIndex.
struct MeshBlendShapeChannel
{
    PooledString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;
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
};
