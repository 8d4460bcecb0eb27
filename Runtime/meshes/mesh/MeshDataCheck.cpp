/*
 * Holds mesh data against the rules its readers depend on and answers a fixed message for the
 * first one broken. The vertex count is bounded first, then the channels are measured against the
 * vertex block, and the skin, sub-mesh ranges and indices are checked last. The data is only read.
 */
#include "Runtime/meshes/mesh/MeshDataCheck.h"

#include "Runtime/meshes/mesh/SharedMeshData.h"

#include <cstring>

namespace
{
constexpr uint8_t kMaxDimension = 4;
constexpr uint8_t kStreamCount = 4;

const char* FindCorruptChannel(const VertexData& vertices)
{
    const uint64_t vertexCount = vertices.GetVertexCount();
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        if (info.dimension == 0)
            continue;
        if (info.dimension > kMaxDimension || info.format >= kChannelFormatCount ||
            info.stream >= kStreamCount)
            return "a channel's dimension, format or stream is out of range";
        // Without vertices there are no bytes to cover, and vertexCount - 1 below would wrap.
        if (vertexCount == 0)
            continue;
        // Where the last vertex's element ends, summed in 64 bits so that large offsets cannot
        // wrap. In a stream at offset 0, 3 vertices of stride 24 with a 12-byte element at offset
        // 12 end at 12 + 2 * 24 + 12 = 72.
        const uint64_t end = uint64_t(vertices.GetStream(info.stream).offset) + info.offset +
                             (vertexCount - 1) * vertices.GetChannelStride(channel) + GetChannelSize(info);
        if (vertices.GetData() == nullptr || end > vertices.GetDataSize())
            return "the vertex block is shorter than its vertices";
    }
    return nullptr;
}
} // namespace

const char* FindCorruptMeshData(const SharedMeshData& data)
{
    if (data.m_VertexData.GetVertexCount() > kMaxStoredVertexCount)
        return "more vertices than 16-bit indices address";
    if (const char* failure = FindCorruptChannel(data.m_VertexData))
        return failure;
    const uint32_t vertexCount = data.m_VertexData.GetVertexCount();
    if (!data.m_Skin.empty() && data.m_Skin.size() != vertexCount)
        return "the skin does not hold one entry a vertex";
    const uint64_t indexBytes = data.m_IndexBuffer.size();
    for (const SubMesh& subMesh : data.m_SubMeshes)
        if (subMesh.firstByte % 2 != 0 || subMesh.firstByte + 2 * uint64_t(subMesh.indexCount) > indexBytes)
            return "a sub-mesh's index range is odd or passes the index buffer";
    for (size_t position = 0; position + 1 < indexBytes; position += 2)
    {
        uint16_t index;
        std::memcpy(&index, data.m_IndexBuffer.data() + position, sizeof(index));
        if (index >= vertexCount)
            return "an index is not below the vertex count";
    }
    return nullptr;
}
