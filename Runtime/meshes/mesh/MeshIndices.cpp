/*
 * Stores, resizes and reads a mesh's 16-bit index buffer, which its sub-meshes divide among
 * themselves as byte ranges lying one behind another. SetIndices replaces one range, shifts those
 * after it and refreshes the sub-mesh's vertex range and bounds. Readers go through GetIndexRange,
 * which cuts a range to the bytes that exist, and widen the indices to 32 bits. The functions that
 * recalculate bounds and vertex ranges read the same ranges, so they must run after the indices
 * are stored.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/mesh/MeshTriangulation.h"
#include "Runtime/meshes/vertex/UnalignedValues.h"
#include "Runtime/objects/messages/EngineMessages.h"

#include <algorithm>
#include <cstring>

namespace
{
// The sub-mesh's indices as far as they lie inside the index buffer.
struct IndexRange
{
    // Points into the index buffer, so it is valid only until the buffer is resized or replaced.
    const uint16_t* indices;
    uint32_t count;
};

// Cuts the count to what the buffer holds: in a buffer of 20 bytes, a sub-mesh at byte 12 with 6
// indices gets 4. A start at or past the end gives null and 0, on which the callers' loops and
// copies do nothing.
IndexRange GetIndexRange(const SharedMeshData& data, const SubMesh& subMesh)
{
    const size_t size = data.m_IndexBuffer.size();
    if (subMesh.firstByte >= size)
        return {nullptr, 0};
    const size_t available = (size - subMesh.firstByte) / 2;
    return {reinterpret_cast<const uint16_t*>(data.m_IndexBuffer.data() + subMesh.firstByte),
            static_cast<uint32_t>(std::min<size_t>(subMesh.indexCount, available))};
}

// The largest of the indices, read as 16- or 32-bit values; each width is a loop of its own, with four
// running maxima over interleaved indices so that the compares do not wait on one another (one running
// maximum is a chain of dependent compares, most of the cost of checking a text mesh's indices).
template <typename Index> uint32_t LargestIndexOfWidth(const Index* indices, uint32_t count)
{
    Index first = 0;
    Index second = 0;
    Index third = 0;
    Index fourth = 0;
    uint32_t position = 0;
    for (; position + 4 <= count; position += 4)
    {
        first = std::max(first, indices[position]);
        second = std::max(second, indices[position + 1]);
        third = std::max(third, indices[position + 2]);
        fourth = std::max(fourth, indices[position + 3]);
    }
    // The up to three indices left over go into the first maximum: of 10 indices, two rounds take
    // 8 and this loop takes 2. An empty list answers 0.
    for (; position < count; ++position)
        first = std::max(first, indices[position]);
    return std::max(std::max(first, second), std::max(third, fourth));
}

// 32-bit indices are compared at full width, so 65536 is seen as too large and not as the 0 it
// would become in 16 bits.
uint32_t LargestIndexOf(const void* indices, bool sixteenBit, uint32_t count)
{
    if (sixteenBit)
        return LargestIndexOfWidth(static_cast<const uint16_t*>(indices), count);
    return LargestIndexOfWidth(static_cast<const uint32_t*>(indices), count);
}

// Turns corners into center and half size: from 0 to 4 gives 2 and 2. When nothing was added the
// corners mean nothing, so the default box is answered.
AABB BoxOf(const MinMaxAABB& box, bool empty)
{
    if (empty)
        return AABB();
    return AABB((box.m_Max + box.m_Min) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

// Replaces the indices of one sub-mesh, given as 16- or 32-bit values. The checks come before
// UnshareMeshData, so a refused call leaves the mesh as it was. With kMeshIndicesOnlySize the
// range is merely resized and the pointer is not read. The other flags decide how the vertex
// range, the bounds and the collision mesh follow.
bool Mesh::SetIndices(uint32_t subMeshIndex, const void* indices, uint32_t count, PrimitiveKind topology,
                      uint32_t flags)
{
    const bool onlySize = (flags & kMeshIndicesOnlySize) != 0;
    if (indices == nullptr && count != 0 && !onlySize)
    {
        ErrorString("failed setting triangles. triangles is NULL");
        return false;
    }
    if (subMeshIndex >= GetSubMeshCount())
    {
        ErrorString("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorString(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    const bool sixteenBit = (flags & kMeshIndices16Bit) != 0;
    if (!onlySize)
    {
        const uint32_t vertexCount = GetVertexCount();
        // An empty list must skip this test, since its largest index counts as 0 and would fail on
        // a mesh without vertices.
        if (count != 0 && LargestIndexOf(indices, sixteenBit, count) >= vertexCount)
        {
            ErrorStringObject(Format("Failed setting triangles. Some indices are referencing out of bounds "
                                     "vertices. IndexCount: %d, VertexCount: %d",
                                     static_cast<int>(count), static_cast<int>(vertexCount))
                                  .c_str(),
                              GetInstanceID());
            return false;
        }
    }

    UnshareMeshData();
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    SubMesh& subMesh = subMeshes[subMeshIndex];
    // The range is opened or closed in place. With three sub-meshes of 6 indices, giving the
    // middle one 9 has first 12, oldEnd 24, newEnd 30 and a tail of 12 bytes: the buffer grows
    // from 36 to 42 and the tail moves from 24 to 30.
    const size_t first = std::min<size_t>(subMesh.firstByte, bytes.size());
    const size_t oldEnd = std::min<size_t>(first + 2 * static_cast<size_t>(subMesh.indexCount), bytes.size());
    const size_t newEnd = first + 2 * static_cast<size_t>(count);
    const size_t tail = bytes.size() - oldEnd;
    if (newEnd > oldEnd)
    {
        // Growing makes room before the tail moves up; shrinking below moves the tail down before
        // the end is cut off. The other order would write past the buffer or lose the tail.
        bytes.resize(bytes.size() + (newEnd - oldEnd));
        std::memmove(bytes.data() + newEnd, bytes.data() + oldEnd, tail);
        // Only a change of size keeps the new room's zeros; otherwise the indices are written over them.
        if (onlySize)
            std::memset(bytes.data() + oldEnd, 0, newEnd - oldEnd);
    }
    else if (newEnd < oldEnd)
    {
        std::memmove(bytes.data() + newEnd, bytes.data() + oldEnd, tail);
        bytes.resize(bytes.size() - (oldEnd - newEnd));
    }
    // Stored before the loop below, which places each later sub-mesh at the end of the one before
    // it.
    subMesh.firstByte = static_cast<uint32_t>(first);
    subMesh.indexCount = count;
    subMesh.topology = topology;
    for (size_t later = subMeshIndex + 1; later < subMeshes.size(); ++later)
        subMeshes[later].firstByte = subMeshes[later - 1].firstByte + 2 * subMeshes[later - 1].indexCount;
    // An empty list copies nothing (its pointer may be null, and so may the emptied buffer's).
    if (!onlySize && count > 0)
    {
        auto* stored = reinterpret_cast<uint16_t*>(bytes.data() + first);
        if (sixteenBit)
            std::memmove(stored, indices, size_t(count) * sizeof(uint16_t));
        else
            for (uint32_t position = 0; position < count; ++position)
                stored[position] = static_cast<uint16_t>(static_cast<const uint32_t*>(indices)[position]);
    }

    // The whole-range flag spares the scan of the indices: the sub-mesh is taken to use all
    // vertices and the mesh's own box. Otherwise the vertex range is read from the new indices,
    // and the box too unless the caller keeps it.
    if ((flags & kMeshIndicesWholeRange) != 0)
    {
        subMesh.firstVertex = 0;
        subMesh.vertexCount = GetVertexCount();
        subMesh.localAABB = m_LocalAABB;
    }
    else
    {
        RecalculateSubMeshVertexRange(subMeshIndex);
        if ((flags & kMeshIndicesKeepSubMeshBounds) == 0)
        {
            RecalculateSubMeshBounds(subMeshIndex);
            NotifyObjectUsers(Messages::OnDidModifyMeshBounds);
            m_IntermediateUsers.ForEach([](MeshIntermediateUser& user) { user.OnMeshBoundsChanged(); });
        }
    }
    if ((flags & kMeshIndicesMarkCollisionDirty) != 0)
        m_CollisionMesh.MarkDirty();
    m_Changes.Count(kMeshChangeIndices);
    SetChannelsDirty(0, true);
    return true;
}

bool Mesh::SetTriangles(uint32_t subMesh, const uint32_t* indices, uint32_t count, PrimitiveKind topology)
{
    return SetIndices(subMesh, indices, count, topology, kMeshIndicesMarkCollisionDirty);
}

// Adds empty sub-meshes at the end or drops the last ones together with their indices. A count of
// 0 clears both arrays.
void Mesh::SetSubMeshCount(uint32_t count, bool recomputeBounds)
{
    UnshareMeshData();
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    dynamic_array<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    if (count == 0)
    {
        bytes.clear();
        subMeshes.clear();
        return;
    }
    if (count < subMeshes.size())
    {
        // The buffer is cut where the first dropped sub-mesh begins, which relies on the ranges
        // lying in order: with starts 0, 12 and 24, a count of 1 keeps 12 bytes.
        bytes.resize(std::min<size_t>(subMeshes[count].firstByte, bytes.size()));
        subMeshes.resize(count);
    }
    else if (count > subMeshes.size())
    {
        while (subMeshes.size() < count)
        {
            SubMesh added;
            // Starts at the end of the buffer with no indices, where SetIndices can later open its
            // range.
            added.firstByte = static_cast<uint32_t>(bytes.size());
            subMeshes.push_back(added);
        }
        if (recomputeBounds)
            NotifyBoundsChanged();
    }
}

// Answers the indices as stored, not turned into triangles. The output is cleared first, so a
// sub-mesh out of range leaves it empty.
void Mesh::GetIndices(uint32_t subMesh, dynamic_array<uint32_t>& indices) const
{
    indices.clear();
    if (subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const IndexRange range = GetIndexRange(*m_SharedData, GetSubMesh(subMesh));
    indices.assign(range.indices, range.indices + range.count);
}

// Adds to what the array already holds, which lets GetTriangles join the sub-meshes. Lines and
// points have no triangles: they are reported and add nothing.
void Mesh::AppendTriangles(uint32_t subMesh, dynamic_array<uint32_t>& triangles) const
{
    if (subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& record = GetSubMesh(subMesh);
    const IndexRange range = GetIndexRange(*m_SharedData, record);
    switch (record.topology)
    {
    case kPrimitiveTriangles:
        triangles.insert(triangles.end(), range.indices, range.indices + range.count);
        break;
    case kPrimitiveTriangleStrip:
        AppendStripTriangles(range.indices, range.count, triangles);
        break;
    case kPrimitiveQuads:
        AppendQuadTriangles(range.indices, range.count, triangles);
        break;
    default:
        ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        break;
    }
}

void Mesh::GetTriangles(dynamic_array<uint32_t>& triangles) const
{
    triangles.clear();
    for (uint32_t subMesh = 0; subMesh < GetSubMeshCount(); ++subMesh)
        AppendTriangles(subMesh, triangles);
}

// Numbers run on across the sub-meshes in order. Triangle 2 needs at least 9 indices and takes
// those at 6 to 8. The whole list is built for each call, so GetTriangles suits a loop better.
bool Mesh::GetTriangle(uint32_t number, uint32_t triangle[3]) const
{
    dynamic_array<uint32_t> triangles(kMemTempAlloc);
    GetTriangles(triangles);
    // Widened before adding one, so the largest number cannot wrap to 0 and pass.
    if (triangles.size() < 3 * (static_cast<size_t>(number) + 1))
        return false;
    std::copy_n(triangles.data() + 3 * static_cast<size_t>(number), 3, triangle);
    return true;
}

// Turns the byte order of the stored 16-bit indices: bytes 12 34 become 34 12. A second call
// restores them.
void Mesh::SwapIndexBytes()
{
    UnshareMeshData();
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    for (size_t offset = 0; offset + 1 < bytes.size(); offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
}

// The mesh's box covers all vertices, referenced or not, and also where each blend shape vertex
// would move its base vertex: a base at y 1 with an offset of 2 extends the box to 3. Without
// positions the box is the default one. The sub-mesh boxes follow.
void Mesh::RecalculateBounds()
{
    UnshareMeshData();
    const uint32_t vertexCount = GetVertexCount();
    const auto positions = GetChannelBegin<const Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    MinMaxAABB box;
    bool empty = true;
    if (positions.pointer != nullptr && vertexCount != 0)
    {
        const auto* base = reinterpret_cast<const uint8_t*>(positions.pointer);
        auto position = [&](uint32_t index)
        { return LoadUnaligned<Vector3f>(base + static_cast<size_t>(index) * positions.stride); };
        for (uint32_t index = 0; index < vertexCount; ++index)
            box.Encapsulate(position(index));
        for (const BlendShapeVertex& shapeVertex : m_Shapes.vertices)
            if (shapeVertex.index < vertexCount)
                box.Encapsulate(position(shapeVertex.index) + shapeVertex.vertex);
        empty = false;
    }
    m_LocalAABB = BoxOf(box, empty);
    for (uint32_t subMesh = 0; subMesh < GetSubMeshCount(); ++subMesh)
        RecalculateSubMeshBounds(subMesh);
    m_Changes.Count(kMeshChangeBounds);
}

// Encloses only the vertices this sub-mesh's indices name, skipping indices past the vertex count.
// If none remain, the box is the default one. The sub-mesh number must be valid, as it is used
// unchecked.
void Mesh::RecalculateSubMeshBounds(uint32_t subMesh)
{
    UnshareMeshData();
    SubMesh& record = m_SharedData->m_SubMeshes[subMesh];
    const IndexRange range = GetIndexRange(*m_SharedData, record);
    const uint32_t vertexCount = GetVertexCount();
    const auto positions = GetChannelBegin<const Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    MinMaxAABB box;
    bool empty = true;
    if (positions.pointer != nullptr)
    {
        const auto* base = reinterpret_cast<const uint8_t*>(positions.pointer);
        for (uint32_t position = 0; position < range.count; ++position)
        {
            const uint32_t index = range.indices[position];
            if (index >= vertexCount)
                continue;
            box.Encapsulate(LoadUnaligned<Vector3f>(base + static_cast<size_t>(index) * positions.stride));
            empty = false;
        }
    }
    record.localAABB = BoxOf(box, empty);
}

// The range runs from the smallest to the largest index used, with unused vertices between them
// included: indices from 10 to 17 give first 10 and count 8.
void Mesh::RecalculateSubMeshVertexRange(uint32_t subMesh)
{
    UnshareMeshData();
    SubMesh& record = m_SharedData->m_SubMeshes[subMesh];
    const IndexRange range = GetIndexRange(*m_SharedData, record);
    // Without indices there is no smallest or largest element to read below.
    if (range.count == 0)
    {
        record.firstVertex = 0;
        record.vertexCount = 0;
        return;
    }
    const auto [smallest, largest] = std::minmax_element(range.indices, range.indices + range.count);
    record.firstVertex = *smallest;
    record.vertexCount = static_cast<uint32_t>(*largest - *smallest) + 1;
}
