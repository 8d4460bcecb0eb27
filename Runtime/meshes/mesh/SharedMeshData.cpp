/*
 * Builds the bulk record empty or as a full copy; copying first delegates to the empty
 * constructor, which sets the memory labels, then fills each field.
 */
#include "Runtime/meshes/mesh/SharedMeshData.h"

SharedMeshData::SharedMeshData(MemoryLabel arraysLabel)
    : ThreadSharedObject(kMemVertexData), m_IndexBuffer(kMemVertexData), m_SubMeshes(kMemGeometry),
      m_BindPose(arraysLabel), m_Skin(arraysLabel), m_Skin2(arraysLabel), m_Skin1(arraysLabel)
{
}

SharedMeshData::SharedMeshData(MemoryLabel arraysLabel, const SharedMeshData& source)
    : SharedMeshData(arraysLabel)
{
    const VertexData& vertices = source.m_VertexData;
    if (vertices.GetData() != nullptr && vertices.GetVertexCount() != 0)
    {
        // Built as a local and swapped in, so the empty vertex data leaves with the local.
        VertexData copy(vertices, vertices.GetCurrentChannels());
        m_VertexData.Swap(copy);
    }
    else
    {
        // A record whose block was dropped keeps its layout and vertex count without a block.
        m_VertexData.CreateStreams(vertices.GetVertexCount(), vertices.GetCurrentChannels(), 0,
                                   vertices.GetStreamMasks(), vertices.GetChannelFormats());
    }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_BindPose = source.m_BindPose;
    m_Skin = source.m_Skin;
    // The derived skins are copied beside their source, so forms already built carry over.
    m_Skin2 = source.m_Skin2;
    m_Skin1 = source.m_Skin1;
}
