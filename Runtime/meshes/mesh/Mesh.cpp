/*
 * Handles a mesh's life from construction through loading to clean-up, the sharing of its data
 * record, and the news of changes to its users. An edit first calls UnshareMeshData, then writes,
 * then reports through SetChannelsDirty or the bounds methods, which mark derived data stale and
 * notify users. Object users get engine messages, intermediate users direct calls. After clean-up
 * the record is gone and the mesh can only be destroyed.
 */
#include "Runtime/meshes/mesh/Mesh.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/mesh/MeshIDPool.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"

namespace
{
// The fixed streams of a skinned mesh: what skinning rewrites in stream 0, the rest in stream 1.
constexpr StreamMasks kSkinnedStreamMasks = {0x83, 0x7C, 0, 0};
} // namespace

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SharedData(OXLEN_NEW(SharedMeshData, kMemVertexData, label)),
      m_Shapes(label), m_BoneNameHashes(label), m_CachedBonesAABB(label)
{
    // GetSubMesh(0) is therefore valid on a new mesh.
    m_SharedData->m_SubMeshes.push_back(SubMesh());
}

Mesh::~Mesh()
{
    m_CollisionMesh.Release();
    // A mesh destroyed without its clean-up still holds its record.
    if (m_SharedData != nullptr)
        m_SharedData->Release();
}

void Mesh::CleanupBeforeDestroy()
{
    // Users are told first, while the record, buffers and id still exist. Each list is unlinked
    // after its notice, so nothing below reaches them.
    NotifyObjectUsers(Messages::OnDidModifyMeshDelete);
    m_ObjectUsers.UnlinkAll();
    m_IntermediateUsers.ForEach([](MeshIntermediateUser& user) { user.OnMeshDeleted(); });
    m_IntermediateUsers.UnlinkAll();
    m_CollisionMesh.Release();
    DeleteDeviceBuffers();
    m_VertexFormat = nullptr;
    DeleteSkinBuffers();
    m_VerticesDirty = true;
    m_IndicesDirty = true;
    if (m_SharedData != nullptr)
        m_SharedData->Release();
    // Null tells the destructor that this reference is already given up. Accessors such as
    // GetVertexCount dereference the pointer unchecked and must not be called after this.
    m_SharedData = nullptr;
    if (m_InternalMeshID != 0)
        FreeMeshID(m_InternalMeshID);
    m_InternalMeshID = 0;
    Super::CleanupBeforeDestroy();
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PostLoadUpload(!m_IsReadable);
    // 0 means no id yet; a mesh loaded again keeps the one it has.
    if (m_InternalMeshID == 0)
        m_InternalMeshID = AllocateMeshID();
}

void Mesh::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_CollisionMesh.Prebuild(*this, m_MeshUsageFlags);
}

SharedMeshData* Mesh::AcquireSharedMeshData()
{
    // The extra reference makes the next UnshareMeshData copy the record, so the caller's data
    // stays as it was.
    m_SharedData->AddReference();
    return m_SharedData;
}

void Mesh::UnshareMeshData()
{
    if (m_SharedData->ReferenceCount() == 1)
        return;
    // The copy comes before the release, because the other holder might then drop the last
    // reference and free the source. With a count of 2, the old record falls to 1 and the mesh
    // goes on with its copy. Channel and index pointers taken earlier still point into the old
    // record, so fetch them after this call.
    SharedMeshData* copy = OXLEN_NEW(SharedMeshData, kMemVertexData, GetMemoryLabel(), *m_SharedData);
    m_SharedData->Release();
    m_SharedData = copy;
}

StreamMasks Mesh::GetStreamsLayout() const
{
    if (!m_SharedData->m_Skin.empty() || !m_Shapes.channels.empty())
        return kSkinnedStreamMasks;
    StreamMasks masks = GetVertexData().GetStreamMasks();
    // Stream 0 also takes channels the mesh lacks, so one added later has a place. If masks[1] is
    // 0x7C and the next two are 0, stream 0 gets every channel but those five.
    masks[0] = kAllShaderChannels & ~(masks[1] | masks[2] | masks[3]);
    return masks;
}

void Mesh::NotifyObjectUsers(const EngineMessage& message)
{
    m_ObjectUsers.ForEach(
        [this, &message](MeshObjectUser& user)
        {
            if (Component* component = DynamicCast<Component>(user.GetOwner()))
            {
                MessageData data(static_cast<Object*>(this), ClassID::Mesh);
                SendMessageToComponent(component, message, data);
            }
        });
}

void Mesh::NotifyBoundsChanged()
{
    RecalculateBounds();
    NotifyBoundsUsers();
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsUsers();
}

void Mesh::NotifyBoundsUsers()
{
    NotifyObjectUsers(Messages::OnDidModifyMeshBounds);
    m_IntermediateUsers.ForEach([](MeshIntermediateUser& user) { user.OnMeshBoundsChanged(); });
}

void Mesh::SetChannelsDirty(uint32_t vertexChannels, bool indices)
{
    if (vertexChannels != 0)
        m_VerticesDirty = true;
    if (indices)
        m_IndicesDirty = true;
    // Collision meshes and bone boxes do not depend on colours or normals, so such edits keep
    // them. Emptying the boxes makes GetCachedBonesAABB rebuild them, as their count no longer
    // matches the bind poses.
    if ((vertexChannels & ChannelBit(kShaderChannelVertex)) != 0 || indices)
    {
        m_CollisionMesh.MarkDirty();
        m_CachedBonesAABB.clear();
    }
    NotifyObjectUsers(Messages::OnDidModifyMesh);
}

int32_t Mesh::GetPrimitiveCount() const
{
    int32_t count = 0;
    // The leading :: picks the free function for one sub-mesh; without it the name would find this
    // member.
    for (const SubMesh& subMesh : m_SharedData->m_SubMeshes)
        count += ::GetPrimitiveCount(subMesh);
    return count;
}

MeshChannelView<uint8_t> Mesh::GetChannelBytes(int32_t channel, uint8_t format, uint8_t minDimension) const
{
    const VertexData& vertices = GetVertexData();
    const ChannelInfo& info = vertices.GetChannel(channel);
    // Presence is tested before format, so a missing channel gives stride 1 even when the format
    // differs too.
    if (vertices.GetData() == nullptr || info.dimension == 0)
        return {nullptr, 1};
    if (info.format != format || info.dimension < minDimension)
        return {nullptr, 0};
    // The view is writable although the method is const, so a caller that writes must unshare the
    // record first.
    return {const_cast<uint8_t*>(vertices.GetChannelData(channel)), vertices.GetChannelStride(channel)};
}

const uint16_t* Mesh::GetSubMeshIndexPointer(uint32_t index) const
{
    const dynamic_array<uint8_t>& indices = m_SharedData->m_IndexBuffer;
    if (indices.empty() || index >= GetSubMeshCount())
        return nullptr;
    // This is a byte offset, added before the cast: 12 leads to the seventh 16-bit index.
    const uint32_t firstByte = GetSubMesh(index).firstByte;
    if (firstByte >= indices.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(indices.data() + firstByte);
}

void RegisterMeshClass()
{
    RegisterClassOf<Mesh>();
}
