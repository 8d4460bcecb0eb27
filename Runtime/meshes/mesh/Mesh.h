#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/meshes/mesh/BlendShapeData.h"
#include "Runtime/meshes/mesh/CollisionMeshData.h"
#include "Runtime/meshes/mesh/MeshChanges.h"
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/messages/EngineMessage.h"

#include <array>
#include <cstdint>

class GfxDevice;
class TypeTreeReadTransfer;
class VertexDeclaration;
class VertexFormat;

// Flags of Mesh::SetIndices.
enum MeshSetIndicesFlags : uint32_t
{
    // The indices are 16-bit (else 32-bit, stored truncated to 16 bits).
    kMeshIndices16Bit = 1,
    kMeshIndicesMarkCollisionDirty = 4,
    // Only size the sub-mesh's range: nothing copied, indices not checked.
    kMeshIndicesOnlySize = 8,
    // The sub-mesh takes the whole vertex range and the mesh's bounds.
    kMeshIndicesWholeRange = 16,
    kMeshIndicesKeepSubMeshBounds = 32,
};

// A channel inside the vertex block: the first element and the distance between elements.
template <typename T> struct MeshChannelView
{
    T* pointer = nullptr;
    uint32_t stride = 0;
};

// What a draw gets from a mesh: the index buffer, the vertex streams (the mesh's four, up to four of an
// additional-streams mesh and two default streams) and the device's vertex declaration.
struct MeshBuffers
{
    static constexpr int32_t kMaxStreams = 10;

    IndexBuffer* indexBuffer = nullptr;
    int32_t streamCount = 0;
    std::array<VertexStream, kMaxStreams> streams = {};
    VertexDeclaration* vertexDeclaration = nullptr;
};

// The geometry asset: vertex channels in up to four streams, sub-meshes over one 16-bit index buffer, blend
// shapes, bind poses and bone influences, its bounds and the device buffers made from them. The bulk data
// lives in a reference-counted SharedMeshData that jobs and the device read through their own reference;
// every edit first makes the mesh's record private (UnshareMeshData), so a record with more than one
// reference never changes. Only the main thread changes a mesh.
class Mesh : public NamedObject
{
    OXLEN_CLASS(Mesh, NamedObject)

public:
    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;

    // Object operations: see docs/meshes.md for the order of the clean-up.
    void CleanupBeforeDestroy() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool IgnoreInUnusedAssetScan() const override { return true; }

    // The stored form (MeshTransfer.cpp): version 8, the geometry plain or compressed by the compression
    // level; every read ends with the check of the geometry (a corrupt one is reported and dropped).
    OXLEN_DECLARE_TRANSFER

    // Shared data.
    const SharedMeshData& GetSharedMeshData() const { return *m_SharedData; }
    // One more reference to the record; the caller releases it (ThreadSharedObject::Release or the device's
    // ReleaseSharedMeshData).
    SharedMeshData* AcquireSharedMeshData();
    void UnshareMeshData();
    // The stream of every channel: the fixed skinning split (0x83, 0x7C) when the mesh has bone influences
    // or blend-shape channels, else the current streams with stream 0 taking the rest.
    StreamMasks GetStreamsLayout() const;

    // Users and notifications.
    void AddObjectUser(MeshObjectUser& user) { m_ObjectUsers.Append(user); }
    void AddIntermediateUser(MeshIntermediateUser& user) { m_IntermediateUsers.Append(user); }
    // Sends the message with the mesh as its parameter to every object user that is a component.
    void NotifyObjectUsers(const EngineMessage& message);
    // Recomputes the bounds, sends "OnDidModifyMeshBounds" and tells the intermediate users.
    void NotifyBoundsChanged();
    // Sets the bounds as given (the sub-meshes keep theirs) and tells the users as NotifyBoundsChanged does.
    void SetBounds(const AABB& bounds);
    void SetChannelsDirty(uint32_t vertexChannels, bool indices);

    // Queries.
    uint32_t GetSubMeshCount() const { return static_cast<uint32_t>(m_SharedData->m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SharedData->m_SubMeshes[index]; }
    uint32_t GetVertexCount() const { return m_SharedData->m_VertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_SharedData->m_VertexData.GetCurrentChannels(); }
    bool GetIsReadable() const { return m_IsReadable; }
    // Whether scripts may read and write the geometry (kept in memory after the upload).
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    uint32_t GetInternalMeshID() const { return m_InternalMeshID; }
    int32_t GetPrimitiveCount() const;
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }
    // What the setters, the clear and the recalculations changed since the mesh was made.
    const MeshChanges& GetChanges() const { return m_Changes; }
    int32_t GetMaxBoneIndex() const { return m_MaxBoneIndex; }
    // The largest bone index of the skin (0 for an empty skin, -2 when one is negative), computed on the
    // first request after the skin cache was cleared (MeshBones.cpp).
    int32_t CalculateMaxBoneIndex();
    // One box per bind pose around the bind-pose positions of the vertices the bone influences (with their
    // blend-shape positions); made on the first request after a change. Empty, with a report, when a bone
    // index is not below the bind pose count.
    const dynamic_array<MinMaxAABB>& GetCachedBonesAABB();
    const CollisionMeshData& GetCollisionMeshData() const { return m_CollisionMesh; }
    // 0 stores the geometry plainly; 1 to 3 compress it with the row of MeshCompressionSettings (levels
    // above 3 with row 3).
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    const dynamic_array<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    void SetBoneNameHashes(const uint32_t* hashes, size_t count)
    {
        m_BoneNameHashes.assign(hashes, hashes + count);
    }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }

    // The channel when it has exactly the format and at least the dimension: (null, 0) otherwise, (null, 1)
    // without a vertex block or without the channel.
    template <typename T>
    MeshChannelView<T> GetChannelBegin(int32_t channel, uint8_t format, uint8_t minDimension) const
    {
        const MeshChannelView<uint8_t> bytes = GetChannelBytes(channel, format, minDimension);
        return {reinterpret_cast<T*>(bytes.pointer), bytes.stride};
    }
    // Past the last vertex of GetChannelBegin's view.
    template <typename T>
    MeshChannelView<T> GetChannelEnd(int32_t channel, uint8_t format, uint8_t minDimension) const
    {
        MeshChannelView<uint8_t> bytes = GetChannelBytes(channel, format, minDimension);
        if (bytes.pointer != nullptr)
            bytes.pointer += static_cast<size_t>(GetVertexCount()) * bytes.stride;
        return {reinterpret_cast<T*>(bytes.pointer), bytes.stride};
    }
    // The first index of the sub-mesh; null when the index buffer is empty or the range starts past it.
    const uint16_t* GetSubMeshIndexPointer(uint32_t index) const;

    // The physics module's collision meshes of this mesh, built on the first request.
    PhysicsCollisionMesh* GetSharedTriangleMesh() { return m_CollisionMesh.GetTriangleMesh(*this); }
    PhysicsCollisionMesh* GetSharedConvexMesh() { return m_CollisionMesh.GetConvexMesh(*this); }

    // Vertex count and layout (MeshEditing.cpp). Nothing happens when the count and the channels are
    // already as asked and nothing is forced; else the channels are laid out again (GetStreamsLayout) with
    // the forced channels and the wanted ones the mesh lacks in the given formats, and the skin follows the
    // count (new entries zero).
    void ResizeVertices(uint32_t vertexCount, uint32_t wantedChannels, uint32_t forcedChannels = 0,
                        const ChannelFormats& formats = kDefaultChannelFormats);
    void SetChannelFormat(int32_t channel, uint8_t format, uint8_t dimension);
    void RemoveChannel(int32_t channel);

    // Setters of one channel: null or a count of 0 removes the channel; a count other than the vertex count
    // is reported and changes nothing.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    // Index 0 to 3 and dimension 1 to 4; anything else does nothing.
    void SetUv(int32_t index, const float* uvs, uint32_t count, int32_t dimension);
    void SetColors(const ColorRGBA* colors, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    bool SetBoneWeights(const BoneInfluence* influences, uint32_t count);
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    const dynamic_array<Matrix4x4f>& GetBindposes() const { return m_SharedData->m_BindPose; }
    // Converts the channels the device cannot read to floats, then lays the streams out again.
    void ConvertUnsupportedVertexFormats();

    // Indices (MeshIndices.cpp).
    bool SetIndices(uint32_t subMesh, const void* indices, uint32_t count, PrimitiveKind topology,
                    uint32_t flags);
    bool SetTriangles(uint32_t subMesh, const uint32_t* indices, uint32_t count, PrimitiveKind topology);
    void SetSubMeshCount(uint32_t count, bool recomputeBounds);
    void GetIndices(uint32_t subMesh, dynamic_array<uint32_t>& indices) const;
    void GetTriangles(dynamic_array<uint32_t>& triangles) const;
    // Appends the sub-mesh's triangle list (strips and quads as triangles).
    void AppendTriangles(uint32_t subMesh, dynamic_array<uint32_t>& triangles) const;
    bool GetTriangle(uint32_t number, uint32_t triangle[3]) const;
    void SwapIndexBytes();

    // Bounds.
    void RecalculateBounds();
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void RecalculateSubMeshVertexRange(uint32_t subMesh);

    void RecalculateNormals();
    void Clear(bool keepVertexLayout);
    void ClearSkinCache();
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // Readers of one channel into an array of vertex-count elements, converting formats.
    void ExtractVertexArray(Vector3f* positions) const;
    void ExtractColorArray(ColorRGBA32* colors) const;
    void ExtractColorArrayConverting(ColorRGBA* colors) const;
    void ExtractUvArray(int32_t index, int32_t dimension, float* uvs) const;

    // Device buffers (MeshDeviceBuffers.cpp).
    void UploadMeshData();
    bool GetMeshBuffers(MeshBuffers& buffers, uint32_t wantedChannels, const Mesh* additionalStreams,
                        bool append);
    // The draw range of the sub-mesh: with stripsAsLists a strip as its triangle list, else quads as theirs.
    DrawRange GetSubMeshForDraw(uint32_t subMesh, bool stripsAsLists) const;
    // The skin in the form for 1, 2 or 4 bones a vertex (other counts none), made on the first request.
    VertexBuffer* GetSkinBuffer(int32_t bonesPerVertex);
    const void* GetSkinForm(int32_t bonesPerVertex);
    void DeleteDeviceBuffers();
    void DeleteSkinBuffers();
    // The step after loading: drops the CPU copy of a mesh that is neither readable nor skinned after
    // uploading it (dropCpuCopy clears the readable flag first).
    void PostLoadUpload(bool dropCpuCopy);
    IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    VertexBuffer* GetVertexBuffer(int32_t stream) const
    {
        return m_VertexBuffers[static_cast<size_t>(stream)];
    }
    const VertexFormat* GetVertexFormat() const { return m_VertexFormat; }
    // The CPU vertex data as a dynamic batch reads it: the block, its streams and its channels.
    MeshVertexView GetBatchVertexSource() const;

private:
    // The decoder writes the index buffer, the channels and the skin in place.
    friend struct CompressedMesh;

    MeshChannelView<uint8_t> GetChannelBytes(int32_t channel, uint8_t format, uint8_t minDimension) const;
    // Sends "OnDidModifyMeshBounds" and tells the intermediate users.
    void NotifyBoundsUsers();
    VertexData& GetVertexData() { return m_SharedData->m_VertexData; }
    const VertexData& GetVertexData() const { return m_SharedData->m_VertexData; }
    // What the channel setters share: empty input removes the channel, a count other than the vertex count
    // is reported with the word, else the channel is made to exist in the format and the elements (of the
    // size) are copied in.
    void SetChannel(int32_t channel, uint8_t format, uint8_t dimension, const char* word,
                    const void* elements, uint32_t count, uint32_t elementSize);
    // Copies the vertex count of elements of the size into the channel.
    void WriteChannel(int32_t channel, const void* elements, uint32_t elementSize);
    // Makes the channel exist in the format and dimension (laying the data out again when it differs).
    void EnsureChannel(int32_t channel, uint8_t format, uint8_t dimension);
    void UploadIndices(GfxDevice& device, SharedMeshData& data);

    // The stored form's members (MeshTransfer.cpp).
    template <typename TransferFunction> void TransferGeometry(TransferFunction& transfer, bool plain);
    template <typename TransferFunction>
    void TransferCompressedGeometry(TransferFunction& transfer, bool plain);
    template <typename TransferFunction> void TransferBakedCollisionMeshes(TransferFunction& transfer);
    // The separate arrays of layouts up to version 5 instead of "m_VertexData".
    void ReadOlderVertexArrays(TypeTreeReadTransfer& transfer);
    void TransferRemap(ReferenceRemapTransfer& transfer);
    // After every read: the derived skin forms and bounds are stale, the device buffers out of date, and
    // geometry that would make a reader leave its arrays is reported and dropped.
    void FinishRead();

    SharedMeshData* m_SharedData;
    AABB m_LocalAABB;
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    // 2 asks for the convex collision mesh, 4 for the triangle one, built on the loading thread.
    int32_t m_MeshUsageFlags = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    MeshChanges m_Changes;

    IndexBuffer* m_IndexBuffer = nullptr;
    std::array<VertexBuffer*, 4> m_VertexBuffers = {};
    std::array<uint32_t, 4> m_VertexBufferStrides = {};
    VertexFormat* m_VertexFormat = nullptr;
    // Skin buffers of 4, 2 and 1 bones a vertex.
    std::array<VertexBuffer*, 3> m_SkinBuffers = {};

    dynamic_array<MinMaxAABB> m_CachedBonesAABB;
    // -1 not computed, -2 a negative bone index was found, else the largest bone index.
    int32_t m_MaxBoneIndex = -1;
    CollisionMeshData m_CollisionMesh;
    uint32_t m_InternalMeshID = 0;
    MeshUserList<MeshObjectUser> m_ObjectUsers;
    MeshUserList<MeshIntermediateUser> m_IntermediateUsers;
};

void RegisterMeshClass();
