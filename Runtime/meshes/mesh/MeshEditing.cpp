/*
 * Edits a mesh's vertices, skin and bind poses on the CPU side and marks what changed for a later
 * upload. The channel setters meet in SetChannel, which fits the stored format to the supplied
 * array and then copies it into the interleaved block. Changes of vertex count, channel set or
 * format go through ResizeVertices or the vertex data's own Resize. Code that writes shared data
 * first calls UnshareMeshData, so that other holders of the record keep what they read, and
 * addresses into the block are fetched after the last resize.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/meshes/batch/CalculateNormals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/vertex/CopyChannels.h"
#include "Runtime/meshes/vertex/UnalignedValues.h"
#include "Runtime/objects/messages/EngineMessages.h"

#include <cstring>

namespace
{
// A full mesh has 65534 as its highest index, which fits the 16-bit index buffer.
constexpr uint32_t kMaxVertexCount = 65535;
constexpr uint32_t kPositionBit = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kNormalBit = ChannelBit(kShaderChannelNormal);

// Scales the vector to unit length; a zero vector stays zero.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : v;
}

// Copies count elements of Size bytes into a channel of the stride; a size known to the compiler lets each
// copy be a plain move instead of a call.
template <size_t Size>
void CopyIntoChannel(uint8_t* destination, uint32_t stride, const uint8_t* source, uint32_t count)
{
    for (uint32_t index = 0; index < count; ++index)
        std::memcpy(destination + static_cast<size_t>(index) * stride,
                    source + static_cast<size_t>(index) * Size, Size);
}
} // namespace

// Brings the vertex block to a count and a set of channels, working out which channels to add and
// which to drop. With channels 0011 present and 0101 wanted, 0100 is added and 0010 removed.
// Forced channels are passed as added even when present, which is how a change of format gets
// through.
void Mesh::ResizeVertices(uint32_t vertexCount, uint32_t wantedChannels, uint32_t forcedChannels,
                          const ChannelFormats& formats)
{
    const uint32_t current = GetAvailableChannels();
    // A forced channel rules out this shortcut, since a new format leaves both the count and the
    // channel set as they were.
    if (vertexCount == GetVertexCount() && wantedChannels == current && forcedChannels == 0)
        return;
    UnshareMeshData();
    GetVertexData().Resize(vertexCount, forcedChannels | (wantedChannels & ~current),
                           current & ~wantedChannels, GetStreamsLayout(), formats);
    // A skin that exists must keep one entry a vertex.
    if (!m_SharedData->m_Skin.empty())
        m_SharedData->m_Skin.resize(vertexCount);
    m_VerticesDirty = true;
}

// Starts from the present formats, so the other channels keep theirs, and forces this one because
// it may already exist in another format.
void Mesh::SetChannelFormat(int32_t channel, uint8_t format, uint8_t dimension)
{
    ChannelFormats formats = GetVertexData().GetChannelFormats();
    formats[static_cast<size_t>(channel)] = {format, dimension};
    ResizeVertices(GetVertexCount(), GetAvailableChannels() | ChannelBit(channel), ChannelBit(channel),
                   formats);
}

void Mesh::RemoveChannel(int32_t channel)
{
    ResizeVertices(GetVertexCount(), GetAvailableChannels() & ~ChannelBit(channel));
}

// Does nothing when the channel already has this format and dimension. A channel that is absent
// has dimension 0, so it differs from a real request and gets created.
void Mesh::EnsureChannel(int32_t channel, uint8_t format, uint8_t dimension)
{
    const ChannelInfo& info = GetVertexData().GetChannel(channel);
    if (info.format != format || info.dimension != dimension)
        SetChannelFormat(channel, format, dimension);
}

// Spreads a packed array over the channel's places in the interleaved block. With 12-byte elements
// and a stride of 32, element 2 goes from source byte 24 to byte 64 of the channel. The array must
// hold one element a vertex and elementSize must be the channel's own size, or the copy would run
// into neighbouring channels. Callers unshare the data and settle the format first.
void Mesh::WriteChannel(int32_t channel, const void* elements, uint32_t elementSize)
{
    VertexData& vertices = GetVertexData();
    uint8_t* destination = vertices.GetChannelData(channel);
    if (destination == nullptr)
        return;
    const uint32_t stride = vertices.GetChannelStride(channel);
    const auto* source = static_cast<const uint8_t*>(elements);
    const uint32_t count = vertices.GetVertexCount();
    switch (elementSize)
    {
    case 4:
        CopyIntoChannel<4>(destination, stride, source, count);
        return;
    case 8:
        CopyIntoChannel<8>(destination, stride, source, count);
        return;
    case 12:
        CopyIntoChannel<12>(destination, stride, source, count);
        return;
    case 16:
        CopyIntoChannel<16>(destination, stride, source, count);
        return;
    default:
        for (uint32_t index = 0; index < count; ++index)
            std::memcpy(destination + static_cast<size_t>(index) * stride,
                        source + static_cast<size_t>(index) * elementSize, elementSize);
    }
}

// The common path of the setters for normals, tangents, texture coordinates and colors. A null or
// empty array removes the channel; an array of another length than the vertex count is reported
// and changes nothing. The word is the property name shown in that message.
void Mesh::SetChannel(int32_t channel, uint8_t format, uint8_t dimension, const char* word,
                      const void* elements, uint32_t count, uint32_t elementSize)
{
    if (elements == nullptr || count == 0)
    {
        RemoveChannel(channel);
        m_Changes.CountChannel(channel);
        SetChannelsDirty(ChannelBit(channel), false);
        return;
    }
    if (count != GetVertexCount())
    {
        ErrorStringObject(
            Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                   "Mesh.vertices array.",
                   word)
                .c_str(),
            GetInstanceID());
        return;
    }
    UnshareMeshData();
    // The format comes before the copy, because changing it can rebuild the block that
    // WriteChannel writes into.
    EnsureChannel(channel, format, dimension);
    WriteChannel(channel, elements, elementSize);
    m_Changes.CountChannel(channel);
    SetChannelsDirty(ChannelBit(channel), false);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetChannel(kShaderChannelNormal, kChannelFormatFloat, 3, "normals", normals, count, sizeof(Vector3f));
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetChannel(kShaderChannelTangent, kChannelFormatFloat, 4, "tangents", tangents, count, sizeof(Vector4f));
}

// The four texture coordinate channels follow one another, so index 2 is the channel two after the
// first. The dimension is the number of floats a vertex: 2 gives elements of 8 bytes. An index or
// dimension out of range is ignored without a message.
void Mesh::SetUv(int32_t index, const float* uvs, uint32_t count, int32_t dimension)
{
    if (index < 0 || index > 3 || dimension < 1 || dimension > 4)
        return;
    SetChannel(kShaderChannelTexCoord0 + index, kChannelFormatFloat, static_cast<uint8_t>(dimension),
               index == 1 ? "uv2" : "uv", uvs, count, static_cast<uint32_t>(dimension) * sizeof(float));
}

void Mesh::SetColors(const ColorRGBA* colors, uint32_t count)
{
    SetChannel(kShaderChannelColor, kChannelFormatFloat, 4, "colors", colors, count, sizeof(ColorRGBA));
}

// Writes the same channel as SetColors but in the packed color format, so calling one after the
// other changes the stored format.
void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    SetChannel(kShaderChannelColor, kChannelFormatColor, 4, "colors", colors, count, sizeof(ColorRGBA32));
}

// Sets the positions and with them the vertex count of the mesh. Shrinking is refused while a
// stored index names a vertex that would go: from 8 vertices to 4, an index of 4 is enough. So a
// count of 0 needs an empty index buffer. These checks run before anything is changed. With null
// positions the mesh is resized and no positions are written.
void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (count > kMaxVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.",
                          GetInstanceID());
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount)
    {
        const dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
        for (size_t offset = 0; offset + 1 < bytes.size(); offset += 2)
        {
            uint16_t index;
            std::memcpy(&index, bytes.data() + offset, sizeof(index));
            if (index >= count)
            {
                ErrorStringObject(
                    "Mesh.vertices is too small. The supplied vertex array has less vertices than "
                    "are referenced by the triangles array.",
                    GetInstanceID());
                return;
            }
        }
    }
    UnshareMeshData();
    const uint32_t current = GetAvailableChannels();
    if (count != oldCount)
    {
        ResizeVertices(count, current | kPositionBit);
        const uint32_t others = current & ~kPositionBit;
        // Vertices added to existing ones get default values in the other channels, since the
        // caller supplies positions alone.
        if (count > oldCount && oldCount != 0 && others != 0)
            GetVertexData().FillDefaultValues(oldCount, count - oldCount, others);
    }
    // The positions are copied as three floats, so a channel stored in another format is changed
    // first.
    EnsureChannel(kShaderChannelVertex, kChannelFormatFloat, 3);
    if (positions != nullptr)
        WriteChannel(kShaderChannelVertex, positions, sizeof(Vector3f));
    m_Changes.CountChannel(kShaderChannelVertex);
    SetChannelsDirty(kPositionBit, false);
    if (count != oldCount)
        NotifyBoundsChanged();
}

// Replaces the skin; null or a count of 0 removes it. The cached forms are cleared even if the
// length is then refused, which costs only their rebuilding, as they derive from the stored skin.
bool Mesh::SetBoneWeights(const BoneInfluence* influences, uint32_t count)
{
    ClearSkinCache();
    if (influences == nullptr)
        count = 0;
    if (count != 0 && count != GetVertexCount())
    {
        ErrorStringObject(
            "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
            "Mesh.vertices array.",
            GetInstanceID());
        return false;
    }
    UnshareMeshData();
    m_SharedData->m_Skin.assign(influences, influences + count);
    m_Changes.Count(kMeshChangeBoneWeights);
    if (count != 0)
        NotifyObjectUsers(Messages::OnDidModifyMesh);
    // Runs after the new skin is stored, so that the stream layout it asks for is that of the mesh
    // as it now stands.
    ConvertUnsupportedVertexFormats();
    return true;
}

// Null is taken as an empty list, whatever the count says.
void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    UnshareMeshData();
    if (matrices == nullptr)
        count = 0;
    m_SharedData->m_BindPose.assign(matrices, matrices + count);
    m_Changes.Count(kMeshChangeBindposes);
}

// Rebuilds the vertex block when the device cannot read half floats or when the channels do not
// lie in the streams the mesh wants. If neither holds, the shared record is left untouched.
void Mesh::ConvertUnsupportedVertexFormats()
{
    const VertexData& vertices = GetVertexData();
    ChannelFormats formats = vertices.GetChannelFormats();
    uint32_t converted = 0;
    if (!GetGfxCaps().hasHalfFloatVertex)
    {
        for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        {
            ChannelFormat& format = formats[static_cast<size_t>(channel)];
            if (format.dimension == 0 || format.format != kChannelFormatFloat16)
                continue;
            format.format = kChannelFormatFloat;
            // Normals come out with three components, the form in which RecalculateNormals and
            // CopyTransformed handle them. A half-float normal of four components, 8 bytes, thus
            // becomes 12 bytes and not 16.
            if (channel == kShaderChannelNormal)
                format.dimension = 3;
            converted |= ChannelBit(channel);
        }
    }
    const StreamMasks layout = GetStreamsLayout();
    // The wanted layout may name channels this mesh does not have; they are masked out, or the
    // comparison below would see a difference that is none.
    StreamMasks wanted = layout;
    for (uint32_t& mask : wanted)
        mask &= vertices.GetCurrentChannels();
    if (converted == 0 && wanted == vertices.GetStreamMasks())
        return;
    UnshareMeshData();
    GetVertexData().Resize(GetVertexCount(), converted, 0, layout, formats);
    m_VerticesDirty = true;
}

// Computes normals from the triangles, adding the position and normal channels if they are
// missing. Strips and quads take part as triangle lists, while sub-meshes of lines or points add
// nothing but an error message. The change is counted and announced even for a mesh without
// vertices.
void Mesh::RecalculateNormals()
{
    if (GetVertexCount() != 0)
    {
        UnshareMeshData();
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | kPositionBit | kNormalBit);
        // CalculateNormals gets bare addresses and strides, so both channels must be three floats
        // before it runs.
        EnsureChannel(kShaderChannelVertex, kChannelFormatFloat, 3);
        EnsureChannel(kShaderChannelNormal, kChannelFormatFloat, 3);
        dynamic_array<uint32_t> triangles(kMemTempAlloc);
        GetTriangles(triangles);
        VertexData& vertices = GetVertexData();
        if (vertices.GetData() != nullptr)
            CalculateNormals(vertices.GetChannelData(kShaderChannelVertex),
                             vertices.GetChannelStride(kShaderChannelVertex), triangles.data(),
                             static_cast<int32_t>(GetVertexCount()),
                             static_cast<int32_t>(triangles.size() / 3),
                             vertices.GetChannelData(kShaderChannelNormal),
                             vertices.GetChannelStride(kShaderChannelNormal));
    }
    m_Changes.CountChannel(kShaderChannelNormal);
    m_VerticesDirty = true;
    NotifyObjectUsers(Messages::OnDidModifyMesh);
}

// Empties the geometry but leaves one empty sub-mesh, so sub-mesh 0 can be filled again at once.
// Keeping the layout retains the streams and formats with no vertices; otherwise the vertex data
// is swapped for a fresh one and the old goes with the local variable.
void Mesh::Clear(bool keepVertexLayout)
{
    UnshareMeshData();
    // Read before the channels can vanish, because the change report at the end needs them.
    const uint32_t formerChannels = GetAvailableChannels();
    m_SharedData->m_SubMeshes.clear();
    m_SharedData->m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_SharedData->m_IndexBuffer.clear();
    VertexData& vertices = GetVertexData();
    if (GetVertexCount() != 0)
    {
        if (keepVertexLayout)
            vertices.Resize(0, 0, 0, vertices.GetStreamMasks(), vertices.GetChannelFormats());
        else
        {
            VertexData empty;
            vertices.Swap(empty);
        }
    }
    m_SharedData->m_Skin.clear();
    ClearSkinCache();
    m_Changes.Count(kMeshChangeClear);
    SetChannelsDirty(formerChannels, true);
}

// Drops what is derived from the skin: bone boxes, the one- and two-bone forms, the highest bone
// index and the device buffers. It must run when the skin changes, since GetSkinForm reuses a form
// that is not empty.
void Mesh::ClearSkinCache()
{
    m_CachedBonesAABB.clear();
    // The derived forms live in the shared record: a record a job still reads keeps them.
    if (!m_SharedData->m_Skin2.empty() || !m_SharedData->m_Skin1.empty())
    {
        UnshareMeshData();
        m_SharedData->m_Skin2.clear();
        m_SharedData->m_Skin1.clear();
    }
    m_MaxBoneIndex = -1;
    DeleteSkinBuffers();
}

// Takes over the source's vertices, indices, sub-meshes and skin, then transforms positions,
// normals and tangents in place. The source is only read.
void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    UnshareMeshData();
    const VertexData& from = source.GetVertexData();
    VertexData copy;
    if (from.GetData() != nullptr && from.GetVertexCount() != 0)
    {
        VertexData full(from, from.GetCurrentChannels());
        // A source without a vertex block still passes on its count, channels, streams and
        // formats.
        copy.Swap(full);
    }
    else
        copy.CreateStreams(from.GetVertexCount(), from.GetCurrentChannels(), 0, from.GetStreamMasks(),
                           from.GetChannelFormats());
    GetVertexData().Swap(copy);

    const uint32_t count = GetVertexCount();
    const auto positions = GetChannelBegin<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    if (positions.pointer != nullptr)
        for (uint32_t index = 0; index < count; ++index)
        {
            uint8_t* position =
                reinterpret_cast<uint8_t*>(positions.pointer) + static_cast<size_t>(index) * positions.stride;
            // An element need not lie at an address aligned for floats, so it is loaded and stored
            // through the unaligned helpers.
            StoreUnaligned(position, matrix.MultiplyPoint3(LoadUnaligned<Vector3f>(position)));
        }
    Matrix3x3f normalMatrix(matrix);
    // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x turns the
    // surface direction (1, 1, 0) into (2, 1, 0); the normal (1, -1, 0) becomes (0.5, -1, 0),
    // still at a right angle, where the plain matrix would give (2, -1, 0).
    normalMatrix.InvertTranspose();
    const auto normals = GetChannelBegin<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    if (normals.pointer != nullptr)
        for (uint32_t index = 0; index < count; ++index)
        {
            uint8_t* normal =
                reinterpret_cast<uint8_t*>(normals.pointer) + static_cast<size_t>(index) * normals.stride;
            StoreUnaligned(normal,
                           NormalizeOrZero(normalMatrix.MultiplyVector3(LoadUnaligned<Vector3f>(normal))));
        }
    const auto tangents = GetChannelBegin<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4);
    if (tangents.pointer != nullptr)
        for (uint32_t index = 0; index < count; ++index)
        {
            uint8_t* address =
                reinterpret_cast<uint8_t*>(tangents.pointer) + static_cast<size_t>(index) * tangents.stride;
            const Vector4f tangent = LoadUnaligned<Vector4f>(address);
            // Tangents lie along the surface and so take the matrix itself. The fourth component
            // is a sign for the bitangent and no part of the direction, so it is carried over.
            const Vector3f direction =
                NormalizeOrZero(matrix.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z)));
            StoreUnaligned(address, Vector4f(direction.x, direction.y, direction.z, tangent.w));
        }

    m_SharedData->m_IndexBuffer = source.m_SharedData->m_IndexBuffer;
    m_SharedData->m_SubMeshes = source.m_SharedData->m_SubMeshes;
    m_SharedData->m_Skin = source.m_SharedData->m_Skin;
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionMesh.MarkDirty();
    SetChannelsDirty(from.GetCurrentChannels(), true);
    // The forms built from the former skin no longer fit the one just copied.
    ClearSkinCache();
}

void Mesh::ExtractVertexArray(Vector3f* positions) const
{
    CopyChannelToArray(GetVertexData(), kShaderChannelVertex, kChannelFormatFloat, 3, positions);
}

// Asks for the packed color format; ExtractColorArrayConverting reads the same channel as four
// floats.
void Mesh::ExtractColorArray(ColorRGBA32* colors) const
{
    CopyChannelToArray(GetVertexData(), kShaderChannelColor, kChannelFormatColor, 4, colors);
}

void Mesh::ExtractColorArrayConverting(ColorRGBA* colors) const
{
    CopyChannelToArray(GetVertexData(), kShaderChannelColor, kChannelFormatFloat, 4, colors);
}

// Writes dimension floats a vertex, so the array must be sized for that. An index or dimension out
// of range leaves it untouched.
void Mesh::ExtractUvArray(int32_t index, int32_t dimension, float* uvs) const
{
    if (index < 0 || index > 3 || dimension < 1 || dimension > 4)
        return;
    CopyChannelToArray(GetVertexData(), kShaderChannelTexCoord0 + index, kChannelFormatFloat,
                       static_cast<uint8_t>(dimension), uvs);
}
