/*
 * Turns a mesh's CPU data into device buffers and hands them out for drawing. Vertices and indices
 * carry dirty marks; GetMeshBuffers or the load step uploads what is marked and clears the marks.
 * The index upload also notes in the sub-meshes where the triangle lists made from strips and
 * quads lie, and GetSubMeshForDraw reads those notes later. Skin buffers are made on demand and
 * dropped by an upload. After loading, the CPU copy can be released once the device holds the
 * data.
 */
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshTriangulation.h"
#include "Runtime/meshes/vertex/DefaultVertexStreams.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"

#include <cstring>

namespace
{
// The skin buffer slot and the bytes of one element for a number of bones a vertex; -1 for other counts.
int32_t SkinBufferSlot(int32_t bonesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 4:
        return 0;
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return -1;
    }
}

// Indexed by the slot from SkinBufferSlot, so the order is four bones, two bones, one bone.
constexpr uint32_t kSkinElementSizes[3] = {sizeof(BoneInfluence), sizeof(BoneInfluence2), sizeof(uint32_t)};

// Clears the caller's pointer even when no device exists any more, so a member is not left
// pointing at a buffer that is gone.
void DeleteVertexBuffer(VertexBuffer*& buffer)
{
    if (buffer != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteVertexBuffer(buffer);
    buffer = nullptr;
}
} // namespace

// Without a device this returns with the dirty marks still set, which PostLoadUpload takes as the
// sign that the CPU copy must stay. The shared record is acquired for the length of the upload and
// given back through the device.
void Mesh::UploadMeshData()
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    SharedMeshData* data = AcquireSharedMeshData();
    const VertexData& vertices = data->m_VertexData;
    if (m_VerticesDirty)
    {
        DeleteSkinBuffers();
        for (size_t stream = 0; stream < m_VertexBuffers.size(); ++stream)
        {
            const StreamInfo& info = vertices.GetStream(static_cast<int32_t>(stream));
            VertexBuffer*& buffer = m_VertexBuffers[stream];
            // A stream with no channels or no vertices keeps no buffer, and its stride goes to
            // zero with it.
            if (info.channelMask == 0 || vertices.GetVertexCount() == 0)
            {
                DeleteVertexBuffer(buffer);
                m_VertexBufferStrides[stream] = 0;
                continue;
            }
            if (buffer == nullptr)
                buffer = device.CreateVertexBuffer();
            if (buffer == nullptr)
                continue;
            // The stream offset may only be added to a real block; a null block stays null. The
            // size is the vertex count times the stride, so 100 vertices of 32 bytes make 3200.
            const uint8_t* bytes = vertices.GetData() != nullptr ? vertices.GetData() + info.offset : nullptr;
            device.UpdateVertexBuffer(buffer, 0, 0,
                                      static_cast<size_t>(vertices.GetVertexCount()) * info.stride, bytes);
            device.SetVertexBufferName(buffer, GetName());
            m_VertexBufferStrides[stream] = info.stride;
        }
        m_VertexFormat = &GetMeshVertexFormatManager().GetVertexFormat(vertices.GetChannels());
    }
    if (m_IndicesDirty)
        UploadIndices(device, *data);
    device.ReleaseSharedMeshData(data);
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    // The skin buffers hold one element a vertex of the former data; GetSkinBuffer fills them
    // again when asked.
    DeleteSkinBuffers();
}

// Sends the stored bytes as they are unless some sub-mesh is a strip or quads. In that case
// triangle lists are appended behind the stored indices, which keep their places, so the
// sub-meshes' own ranges stay valid beside the new ones. A buffer too short for one index deletes
// the device buffer.
void Mesh::UploadIndices(GfxDevice& device, SharedMeshData& data)
{
    const dynamic_array<uint8_t>& bytes = data.m_IndexBuffer;
    if (bytes.size() < sizeof(uint16_t))
    {
        if (m_IndexBuffer != nullptr)
            device.DeleteIndexBuffer(m_IndexBuffer);
        m_IndexBuffer = nullptr;
        return;
    }
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = device.CreateIndexBuffer();
    if (m_IndexBuffer == nullptr)
        return;
    bool triangulate = false;
    for (const SubMesh& subMesh : data.m_SubMeshes)
        triangulate =
            triangulate || subMesh.topology == kPrimitiveTriangleStrip || subMesh.topology == kPrimitiveQuads;
    if (!triangulate)
        device.UpdateIndexBuffer(m_IndexBuffer, 0, 0, bytes.size(), bytes.data());
    else
    {
        // The stored indices, then the triangle lists of the strips and quads; the sub-meshes note where
        // theirs lie. These draw-side fields are written and read on the main thread only.
        const size_t storedCount = bytes.size() / sizeof(uint16_t);
        dynamic_array<uint16_t> indices(kMemTempAlloc);
        indices.resize(storedCount);
        std::memcpy(indices.data(), bytes.data(), storedCount * sizeof(uint16_t));
        for (SubMesh& subMesh : data.m_SubMeshes)
        {
            // A strip gives its first triangle at three indices, quads at four.
            const bool strip = subMesh.topology == kPrimitiveTriangleStrip && subMesh.indexCount > 2;
            const bool quads = subMesh.topology == kPrimitiveQuads && subMesh.indexCount > 3;
            if ((!strip && !quads) ||
                subMesh.firstByte / 2 + static_cast<size_t>(subMesh.indexCount) > storedCount)
                continue;
            // The list starts where the array now ends: behind 100 stored indices the first one
            // lies at byte 200. Its length is measured after the append instead of being worked
            // out beforehand.
            const size_t before = indices.size();
            // Reads from the stored bytes and not from the growing array, whose elements can move
            // while triangles are appended.
            const uint16_t* source = reinterpret_cast<const uint16_t*>(bytes.data() + subMesh.firstByte);
            if (strip)
                AppendStripTriangles(source, subMesh.indexCount, indices);
            else
                AppendQuadTriangles(source, subMesh.indexCount, indices);
            subMesh.triangulatedFirstByte = static_cast<uint32_t>(2 * before);
            subMesh.triangulatedIndexCount = static_cast<uint32_t>(indices.size() - before);
        }
        device.UpdateIndexBuffer(m_IndexBuffer, 0, 0, indices.size() * sizeof(uint16_t), indices.data());
    }
    device.SetIndexBufferName(m_IndexBuffer, GetName());
}

// Collects the index buffer, the streams and the vertex declaration for a draw, uploading dirty
// data first. With append set, the streams go behind those already in buffers, and the index
// buffer, default streams and declaration are left as the earlier call set them. A mesh without a
// vertex format or vertices resets buffers and answers false, also when appending.
bool Mesh::GetMeshBuffers(MeshBuffers& buffers, uint32_t wantedChannels, const Mesh* additionalStreams,
                          bool append)
{
    if ((m_IsReadable || m_KeepVertices) && (m_VerticesDirty || m_IndicesDirty))
        UploadMeshData();
    if (m_VertexFormat == nullptr || GetVertexCount() == 0)
    {
        buffers = MeshBuffers();
        return false;
    }
    if (!append)
    {
        buffers.indexBuffer = m_IndexBuffer;
        buffers.streamCount = 0;
    }
    auto addStreams = [&buffers](const Mesh& mesh)
    {
        bool added = false;
        // Stops at the first stream without a buffer, or when buffers has no room left.
        for (size_t stream = 0;
             stream < mesh.m_VertexBuffers.size() && mesh.m_VertexBuffers[stream] != nullptr &&
             buffers.streamCount < MeshBuffers::kMaxStreams;
             ++stream)
        {
            buffers.streams[static_cast<size_t>(buffers.streamCount++)] = {
                mesh.m_VertexBuffers[stream], mesh.m_VertexBufferStrides[stream]};
            added = true;
        }
        return added;
    };
    addStreams(*this);
    uint32_t availableChannels = GetAvailableChannels();
    const VertexFormat* secondFormat = nullptr;
    // The additional mesh's channels and format count only if it gave at least one stream.
    if (additionalStreams != nullptr && addStreams(*additionalStreams))
    {
        availableChannels |= additionalStreams->GetAvailableChannels();
        secondFormat = additionalStreams->m_VertexFormat;
    }
    if (!append)
    {
        // The mesh's four streams and the additional mesh's four leave room for the two default streams.
        AddDefaultVertexStreams(buffers.streams.data(), buffers.streamCount,
                                static_cast<int32_t>(GetVertexCount()), wantedChannels, availableChannels);
        buffers.vertexDeclaration = m_VertexFormat->GetVertexDeclaration(wantedChannels, secondFormat);
    }
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

// Describes the CPU vertex block by pointer, stream offsets, strides and channel records without
// copying vertices, so the view must not outlive a change to that block.
MeshVertexView Mesh::GetBatchVertexSource() const
{
    const VertexData& vertices = GetVertexData();
    MeshVertexView view;
    view.data = vertices.GetData();
    for (size_t stream = 0; stream < vertices.GetStreams().size(); ++stream)
    {
        view.streamOffsets[stream] = vertices.GetStreams()[stream].offset;
        view.streamStrides[stream] = vertices.GetStreams()[stream].stride;
    }
    view.channels = vertices.GetChannels();
    return view;
}

// Gives the range to draw for one sub-mesh. The flag picks which topology is replaced by its
// triangle list: strips when true, quads when false. The replacement range is the one
// UploadIndices noted, so the indices must have been uploaded before. The vertex range stays the
// same, because the lists name the same vertices.
DrawRange Mesh::GetSubMeshForDraw(uint32_t subMeshIndex, bool stripsAsLists) const
{
    const SubMesh& subMesh = GetSubMesh(subMeshIndex);
    DrawRange range;
    range.topology = subMesh.topology;
    range.firstIndexByte = static_cast<int32_t>(subMesh.firstByte);
    range.indexCount = static_cast<int32_t>(subMesh.indexCount);
    range.firstVertex = static_cast<int32_t>(subMesh.firstVertex);
    range.vertexCount = static_cast<int32_t>(subMesh.vertexCount);
    const PrimitiveKind asList = stripsAsLists ? kPrimitiveTriangleStrip : kPrimitiveQuads;
    if (subMesh.topology == asList)
    {
        range.topology = kPrimitiveTriangles;
        range.firstIndexByte = static_cast<int32_t>(subMesh.triangulatedFirstByte);
        range.indexCount = static_cast<int32_t>(subMesh.triangulatedIndexCount);
    }
    return range;
}

// Answers the skin in the layout for four, two or one bone a vertex, null for other counts or an
// empty skin. The four-bone form is the stored skin itself. The smaller forms are built on the
// first request and kept in the shared record; a form that is not empty is taken as current, so
// ClearSkinCache has to empty them when the skin changes.
const void* Mesh::GetSkinForm(int32_t bonesPerVertex)
{
    const dynamic_array<BoneInfluence>& skin = m_SharedData->m_Skin;
    if (skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return skin.data();
    case 2:
    {
        dynamic_array<BoneInfluence2>& form = m_SharedData->m_Skin2;
        if (form.empty())
        {
            form.resize(skin.size());
            for (size_t vertex = 0; vertex < skin.size(); ++vertex)
            {
                const BoneInfluence& influence = skin[vertex];
                // The two kept weights are scaled to add up to one again: 0.5 and 0.3 become 0.625
                // and 0.375.
                const float sum = influence.weight[0] + influence.weight[1];
                // Two zero weights would divide by zero: the vertex follows its first bone.
                form[vertex].weight[0] = sum != 0.0f ? influence.weight[0] / sum : 1.0f;
                form[vertex].weight[1] = sum != 0.0f ? influence.weight[1] / sum : 0.0f;
                form[vertex].boneIndex[0] = influence.boneIndex[0];
                form[vertex].boneIndex[1] = influence.boneIndex[1];
            }
        }
        return form.data();
    }
    case 1:
    {
        // With one bone the weight is dropped and just the first bone's index is kept.
        dynamic_array<uint32_t>& form = m_SharedData->m_Skin1;
        if (form.empty())
        {
            form.resize(skin.size());
            for (size_t vertex = 0; vertex < skin.size(); ++vertex)
                form[vertex] = skin[vertex].boneIndex[0];
        }
        return form.data();
    }
    default:
        return nullptr;
    }
}

VertexBuffer* Mesh::GetSkinBuffer(int32_t bonesPerVertex)
{
    const int32_t slot = SkinBufferSlot(bonesPerVertex);
    if (slot < 0 || m_SharedData->m_Skin.empty())
        return nullptr;
    MeshBuffers buffers;
    // Called for its upload: pending vertex changes go up now, and that deletes old skin buffers
    // before the slot is looked at. A missing index buffer means there is nothing to draw.
    GetMeshBuffers(buffers, GetAvailableChannels(), nullptr, false);
    if (buffers.indexBuffer == nullptr)
        return nullptr;
    // The slot is held by reference, so a buffer created here stays for later calls until
    // DeleteSkinBuffers clears it.
    VertexBuffer*& buffer = m_SkinBuffers[static_cast<size_t>(slot)];
    if (buffer == nullptr)
    {
        GfxDevice& device = GetGfxDevice();
        buffer = device.CreateVertexBuffer();
        if (buffer != nullptr)
            device.UpdateVertexBuffer(buffer, 0, 0,
                                      static_cast<size_t>(GetVertexCount()) * kSkinElementSizes[slot],
                                      GetSkinForm(bonesPerVertex));
    }
    return buffer;
}

void Mesh::DeleteDeviceBuffers()
{
    if (m_IndexBuffer != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteIndexBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
    for (VertexBuffer*& buffer : m_VertexBuffers)
        DeleteVertexBuffer(buffer);
    m_VertexBufferStrides = {};
}

void Mesh::DeleteSkinBuffers()
{
    for (VertexBuffer*& buffer : m_SkinBuffers)
        DeleteVertexBuffer(buffer);
}

// Finishes loading: settles the vertex formats, uploads, then frees the CPU copy if nothing needs
// it. The formats must be converted before the upload, or the device would get a layout it cannot
// read. A readable mesh, a skinned one, or one whose upload did not happen keeps its CPU data.
void Mesh::PostLoadUpload(bool dropCpuCopy)
{
    if (dropCpuCopy)
        m_IsReadable = false;
    ClearSkinCache();
    ConvertUnsupportedVertexFormats();
    if (m_VerticesDirty || m_IndicesDirty)
        UploadMeshData();
    // Without a device nothing was uploaded, and the CPU copy is all the mesh has.
    if (m_IsReadable || !m_SharedData->m_Skin.empty() || m_VerticesDirty || m_IndicesDirty)
        return;
    // The record may still be shared with a reader, so the mesh takes its own before the bytes are
    // freed.
    UnshareMeshData();
    if (!m_KeepVertices)
        GetVertexData().Deallocate();
    if (!m_KeepIndices)
    {
        // Clearing alone may keep the capacity; shrinking asks for the memory back.
        m_SharedData->m_IndexBuffer.clear();
        m_SharedData->m_IndexBuffer.shrink_to_fit();
    }
}
