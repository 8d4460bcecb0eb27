/*
 * Copies a mesh's vertices to a destination and adds the weighted offsets of its blend shapes
 * there. Each channel's weight selects one frame or blends two neighbouring ones, and ApplyFrame
 * adds a frame's sparse offsets to the vertices they name. Channels accumulate, so the copy must
 * come first.
 */
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/meshes/mesh/BlendShapeData.h"
#include "Runtime/meshes/skinning/SkinMesh.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kMinimumWeight = 0.0001f;

void AddScaled(uint8_t* at, const Vector3f& offset, float weight)
{
    // The copies through a local value avoid assuming that the vertex bytes are aligned for
    // floats.
    Vector3f value;
    std::memcpy(&value, at, sizeof(value));
    value = value + offset * weight;
    std::memcpy(at, &value, sizeof(value));
}

// Adds one frame with the weight (limited to 1) to the destination vertices.
void ApplyFrame(const SkinMeshInfo& info, const BlendShapeData& shapes, size_t frame, float weight,
                uint8_t* destination)
{
    if (weight <= kMinimumWeight || frame >= shapes.shapes.size())
        return;
    weight = std::min(weight, 1.0f);
    const MeshBlendShape& shape = shapes.shapes[frame];
    const bool normals = info.hasNormals && shape.hasNormals;
    // Tangents are changed only along with normals, so both sides must have both.
    const bool tangents = info.hasNormals && info.hasTangents && shape.hasNormals && shape.hasTangents;
    const size_t first = std::min<size_t>(shape.firstVertex, shapes.vertices.size());
    // The range is cut to the stored offsets, so a shape reaching past the end applies only the
    // part that exists.
    const size_t last = std::min<size_t>(first + shape.vertexCount, shapes.vertices.size());
    for (size_t index = first; index < last; ++index)
    {
        const BlendShapeVertex& offsets = shapes.vertices[index];
        if (offsets.index >= static_cast<uint32_t>(info.vertexCount))
            continue;
        uint8_t* vertex =
            destination + static_cast<size_t>(offsets.index) * static_cast<size_t>(info.inStride);
        AddScaled(vertex, offsets.vertex, weight);
        if (normals)
            AddScaled(vertex + info.normalOffset, offsets.normal, weight);
        if (tangents)
            AddScaled(vertex + info.tangentOffset, offsets.tangent, weight);
    }
}
} // namespace

void ApplyBlendShapes(const SkinMeshInfo& info, void* destination)
{
    auto* vertices = static_cast<uint8_t*>(destination);
    // The whole stride is copied, so attributes without offsets arrive unchanged. The destination
    // needs vertexCount * inStride bytes and must not overlap the input.
    std::memcpy(vertices, info.inVertices,
                static_cast<size_t>(info.vertexCount) * static_cast<size_t>(info.inStride));
    if (info.blendShapes == nullptr)
        return;
    const BlendShapeData& shapes = *info.blendShapes;
    const size_t channelCount =
        std::min<size_t>(static_cast<size_t>(info.blendShapeWeightCount), shapes.channels.size());
    for (size_t channelIndex = 0; channelIndex < channelCount; ++channelIndex)
    {
        const float weight = info.blendShapeWeights[channelIndex];
        const MeshBlendShapeChannel& channel = shapes.channels[channelIndex];
        if (weight <= kMinimumWeight || channel.frameIndex < 0 || channel.frameCount <= 0 ||
            static_cast<size_t>(channel.frameIndex) + static_cast<size_t>(channel.frameCount) >
                shapes.fullWeights.size())
            continue;
        const size_t first = static_cast<size_t>(channel.frameIndex);
        const float* fullWeights = shapes.fullWeights.data();
        // Below the first full weight the frame fades in from nothing: weight 25 of 100 applies
        // 0.25. A single frame at 150 gives 1.5, which ApplyFrame limits to 1.
        if (channel.frameCount == 1 || weight < fullWeights[first])
        {
            ApplyFrame(info, shapes, first, weight / fullWeights[first], vertices);
            continue;
        }
        // The pair of frames around the weight; above the last full weight the last pair.
        size_t lower = first;
        // At least two frames remain here, so the subtraction stays at or above first. With full
        // weights 30, 60 and 100, a weight of 80 picks 60 and 100 and applies each at 0.5. A
        // weight of 120 gives t = 1.5: the lower frame's -0.5 is skipped and the upper one is
        // limited to 1.
        const size_t nextToLast = first + static_cast<size_t>(channel.frameCount) - 2;
        while (lower < nextToLast && fullWeights[lower + 1] < weight)
            ++lower;
        const size_t upper = lower + 1;
        const float span = fullWeights[upper] - fullWeights[lower];
        // Two frames of one full weight: the upper one applies fully.
        const float t = span > 0.0f ? (weight - fullWeights[lower]) / span : 1.0f;
        ApplyFrame(info, shapes, lower, 1.0f - t, vertices);
        ApplyFrame(info, shapes, upper, t, vertices);
    }
}
