// The stored form of a mesh, for every transfer kind: its name, sub-meshes, blend shapes, bind poses and bone
// name hashes, the compression level and the readable and keep flags, the geometry (plain, or in the
// compressed record), the bounds, the usage flags and the baked collision meshes.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/meshes/compression/CompressedMesh.h"
#include "Runtime/meshes/mesh/BoneInfluenceSerialize.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshDataCheck.h"
#include "Runtime/serialization/transfer/AlignedByteArray.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{
constexpr uint16_t kMeshVersion = 8;
// Every field of the mesh is stored with this meta flag.
constexpr TransferMetaFlags kMeshFieldFlags = 0x1;
constexpr int32_t kLastSeparateArraysVersion = 5;

// Copies the first min(vertex count, element count) elements into the channel when it is held in the format
// with at least the dimension; a channel in another format receives nothing.
template <typename Element>
void CopyIntoChannel(const Mesh& mesh, int32_t channel, uint8_t format, uint8_t minDimension,
                     const std::vector<Element>& elements)
{
    const MeshChannelView<uint8_t> view = mesh.GetChannelBegin<uint8_t>(channel, format, minDimension);
    if (view.pointer == nullptr)
        return;
    const size_t count = std::min<size_t>(mesh.GetVertexCount(), elements.size());
    for (size_t vertex = 0; vertex < count; ++vertex)
        std::memcpy(view.pointer + vertex * view.stride, &elements[vertex], sizeof(Element));
}

// The level's settings; levels above the last row use the last row.
const MeshCompressionSettings& CompressionSettingsOf(uint8_t level)
{
    constexpr int32_t kLastLevel = 3;
    return *GetMeshCompressionSettings(std::min<int32_t>(level, kLastLevel));
}
} // namespace

template <typename TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kMeshVersion);
    UnshareMeshData();
    SharedMeshData& data = *m_SharedData;

    transfer.Transfer(data.m_SubMeshes, "m_SubMeshes", kMeshFieldFlags);
    transfer.Transfer(m_Shapes, "m_Shapes", kMeshFieldFlags);
    transfer.Transfer(data.m_BindPose, "m_BindPose", kMeshFieldFlags);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMeshFieldFlags);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMeshFieldFlags);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMeshFieldFlags);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kMeshFieldFlags);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMeshFieldFlags);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMeshFieldFlags);
    transfer.Align();

    // A clone copies the plain geometry whatever the level: it never compresses.
    const bool plain = m_MeshCompression == 0 || (transfer.GetOptions() & kTransferObjectCopy) != 0;
    TransferGeometry(transfer, plain);
    transfer.Align();
    TransferCompressedGeometry(transfer, plain);

    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kMeshFieldFlags);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMeshFieldFlags);
    TransferBakedCollisionMeshes(transfer);

    if constexpr (TransferFunction::IsReading())
        FinishRead();
}

template <typename TransferFunction> void Mesh::TransferGeometry(TransferFunction& transfer, bool plain)
{
    // The compressed form writes these fields empty and reads them into scratch storage it then drops.
    dynamic_array<uint8_t> scratchIndices(kMemTempAlloc);
    dynamic_array<BoneInfluence> scratchSkin(kMemTempAlloc);
    VertexData scratchVertices;
    SharedMeshData& data = *m_SharedData;
    AlignedByteArray indices{plain ? data.m_IndexBuffer : scratchIndices};
    transfer.Transfer(indices, "m_IndexBuffer", kMeshFieldFlags);
    // Only indices just read are in the file's byte order (the guided read keeps an absent field as it was).
    if constexpr (TransferFunction::IsReading())
    {
        if (plain && transfer.IsByteSwapped() && transfer.WasLastFieldRead())
            SwapIndexBytes();
    }
    transfer.Transfer(plain ? data.m_Skin : scratchSkin, "m_Skin", kMeshFieldFlags);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
    {
        if (plain && transfer.IsVersionSmallerOrEqual(kLastSeparateArraysVersion))
        {
            ReadOlderVertexArrays(transfer);
            return;
        }
    }
    // The reads of the vertex data byte-swap its float channels themselves.
    transfer.Transfer(plain ? data.m_VertexData : scratchVertices, "m_VertexData", kMeshFieldFlags);
}

template <typename TransferFunction>
void Mesh::TransferCompressedGeometry(TransferFunction& transfer, bool plain)
{
    CompressedMesh compressed;
    if constexpr (TransferFunction::IsWriting())
    {
        if (!plain)
            compressed.Compress(*this, CompressionSettingsOf(m_MeshCompression));
    }
    transfer.Transfer(compressed, "m_CompressedMesh", kMeshFieldFlags);
    if constexpr (TransferFunction::IsReading())
    {
        // The guided read decodes only a record the data holds.
        if (!plain && transfer.WasLastFieldRead())
            compressed.Decompress(*this);
    }
}

template <typename TransferFunction> void Mesh::TransferBakedCollisionMeshes(TransferFunction& transfer)
{
    // Always written empty; the physics module turns bytes that were read into the collision meshes.
    dynamic_array<uint8_t> convexBytes(kMemTempAlloc);
    dynamic_array<uint8_t> triangleBytes(kMemTempAlloc);
    AlignedByteArray convex{convexBytes};
    AlignedByteArray triangles{triangleBytes};
    transfer.Transfer(convex, "m_BakedConvexCollisionMesh", kMeshFieldFlags);
    transfer.Transfer(triangles, "m_BakedTriangleCollisionMesh", kMeshFieldFlags);
    if constexpr (TransferFunction::IsReading())
    {
        m_CollisionMesh.CreateFromBakedData(true, convexBytes.data(), convexBytes.size());
        m_CollisionMesh.CreateFromBakedData(false, triangleBytes.data(), triangleBytes.size());
    }
}

void Mesh::ReadOlderVertexArrays(TypeTreeReadTransfer& transfer)
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<Vector4f> tangents;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    transfer.Transfer(positions, "m_Vertices", kMeshFieldFlags);
    transfer.Transfer(uv0, "m_UV", kMeshFieldFlags);
    transfer.Transfer(uv1, "m_UV1", kMeshFieldFlags);
    transfer.Transfer(tangents, "m_Tangents", kMeshFieldFlags);
    transfer.Transfer(normals, "m_Normals", kMeshFieldFlags);
    transfer.Transfer(colors, "m_Colors", kMeshFieldFlags);

    const uint32_t vertexCount = static_cast<uint32_t>(positions.size());
    uint32_t mask = 0;
    auto addIf = [&mask](bool present, int32_t channel)
    {
        if (present)
            mask |= ChannelBit(channel);
    };
    addIf(vertexCount != 0, kShaderChannelVertex);
    addIf(!normals.empty(), kShaderChannelNormal);
    addIf(!colors.empty(), kShaderChannelColor);
    addIf(!uv0.empty(), kShaderChannelTexCoord0);
    addIf(!uv1.empty(), kShaderChannelTexCoord1);
    addIf(!tangents.empty(), kShaderChannelTangent);
    ResizeVertices(vertexCount, mask);

    CopyIntoChannel(*this, kShaderChannelVertex, kChannelFormatFloat, 3, positions);
    CopyIntoChannel(*this, kShaderChannelNormal, kChannelFormatFloat, 3, normals);
    CopyIntoChannel(*this, kShaderChannelTexCoord0, kChannelFormatFloat, 2, uv0);
    CopyIntoChannel(*this, kShaderChannelTexCoord1, kChannelFormatFloat, 2, uv1);
    CopyIntoChannel(*this, kShaderChannelTangent, kChannelFormatFloat, 4, tangents);
    CopyIntoChannel(*this, kShaderChannelColor, kChannelFormatColor, 4, colors);
}

void Mesh::TransferRemap(ReferenceRemapTransfer& transfer)
{
    // A mesh refers to no other object; the visit still makes its record private as every kind does.
    Super::Transfer(transfer);
    UnshareMeshData();
}

void Mesh::FinishRead()
{
    ClearSkinCache();
    m_VerticesDirty = true;
    m_IndicesDirty = true;
    const char* failure = FindCorruptMeshData(*m_SharedData);
    if (failure == nullptr)
        return;
    ErrorStringObject(Format("Mesh '%s' has corrupt data: %s", GetName(), failure).c_str(), GetInstanceID());
    SharedMeshData& data = *m_SharedData;
    VertexData empty;
    data.m_VertexData.Swap(empty);
    data.m_IndexBuffer.clear();
    data.m_Skin.clear();
    data.m_SubMeshes.clear();
    data.m_SubMeshes.push_back(SubMesh());
}

OXLEN_DEFINE_TRANSFER_WITH(Mesh, Transfer, TransferRemap)
