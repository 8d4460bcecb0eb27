// Dynamic batching of the device's base: small meshes, sprites and billboards written to world space with
// re-based indices into one chunk of the dynamic vertex buffer, drawn by one call. One batch in the process.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/AbsoluteTime.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/VertexChannelFormatSize.h"

#include <algorithm>

namespace
{
constexpr int32_t kChannelPosition = 0;
constexpr int32_t kChannelNormal = 1;
constexpr int32_t kChannelTangent = 7;
// Colour and texture coordinates: the channels copied unchanged.
constexpr int32_t kFirstCopiedChannel = 2;
constexpr int32_t kLastCopiedChannel = 6;

// The batch being built.
struct DynamicBatchState
{
    bool active = false;
    uint64_t startTime = 0;
    VertexInputMap inputs;
    uint32_t channelMask = 0;
    uint32_t vertexStride = 0;
    VertexDeclaration* declaration = nullptr;
    int32_t maxVertices = 0;
    int32_t maxIndices = 0;
    PrimitiveKind kind = kPrimitiveTriangles;
    DynamicVBOChunk chunk;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    int32_t verticesWritten = 0;
    int32_t indicesWritten = 0;
    int32_t objectsMerged = 0;
    // The meshes subsystem's mesh writer the batch began with.
    MeshBatchWriter* meshWriter = nullptr;
};

DynamicBatchState s_Batch;

// Bytes of one channel: its dimension times its component size.
uint32_t ChannelBytes(const ChannelInfo& channel)
{
    return channel.dimension * VertexChannelFormatSize(channel.format);
}

bool HasChannel(const MeshVertexView& vertices, uint32_t channelMask, int32_t channel)
{
    return (channelMask & (1u << channel)) != 0 &&
           vertices.channels[static_cast<size_t>(channel)].dimension != 0;
}

// Whether the chunk still has room for the vertices and indices; a batch never writes past its chunk.
bool HasRoomFor(int32_t vertices, int32_t indices)
{
    return vertices >= 0 && indices >= 0 && s_Batch.verticesWritten + vertices <= s_Batch.maxVertices &&
           s_Batch.indicesWritten + indices <= s_Batch.maxIndices;
}

// Writes the indices raised by the offset.
void WriteIndices(uint16_t* write, const uint16_t* indices, int32_t count, int32_t offset)
{
    if (offset == 0)
        std::copy(indices, indices + count, write);
    else
        for (int32_t index = 0; index < count; ++index)
            write[index] = static_cast<uint16_t>(indices[index] + offset);
}

// Writes a mesh's indices raised by the offset at the index write pointer: quads as two triangles each,
// (a, b, c) and (a, c, d), converted in a temporary array first; a bridged strip after the last index written
// and the first new one, forming degenerate triangles; an odd strip with its last index once more, so that
// the next one keeps its winding.
void WriteMeshIndices(const uint16_t* indices, int32_t indexCount, int32_t offset, bool bridged,
                      bool repeatsLast)
{
    const bool quads = s_Batch.kind == kPrimitiveQuads;
    const int32_t count = quads ? indexCount / 4 * 6 : indexCount;
    const uint16_t* source = indices;
    uint16_t* triangles = nullptr;
    if (quads && count > 0)
    {
        triangles = static_cast<uint16_t*>(OXLEN_MALLOC(kMemTempAlloc, sizeof(uint16_t) * count));
        for (int32_t quad = 0; quad < indexCount / 4; ++quad)
        {
            const uint16_t* corners = indices + quad * 4;
            uint16_t* out = triangles + quad * 6;
            out[0] = corners[0];
            out[1] = corners[1];
            out[2] = corners[2];
            out[3] = corners[0];
            out[4] = corners[2];
            out[5] = corners[3];
        }
        source = triangles;
    }
    uint16_t* write = s_Batch.indexWrite;
    if (bridged)
    {
        write[0] = write[-1];
        write[1] = static_cast<uint16_t>(source[0] + offset);
        write += 2;
    }
    WriteIndices(write, source, count, offset);
    write += count;
    if (repeatsLast)
        write[0] = write[-1];
    if (triangles != nullptr)
        OXLEN_FREE(kMemTempAlloc, triangles);
}

// Moves the write pointers past what was written.
void Advance(int32_t vertices, int32_t indices)
{
    s_Batch.vertexWrite += static_cast<size_t>(vertices) * s_Batch.vertexStride;
    s_Batch.indexWrite += indices;
    s_Batch.verticesWritten += vertices;
    s_Batch.indicesWritten += indices;
}
} // namespace

bool GfxDevice::BeginDynamicBatching(const VertexInputMap& inputs, uint32_t channelMask,
                                     uint32_t vertexStride, VertexDeclaration* declaration,
                                     int32_t maxVertices, int32_t maxIndices, PrimitiveKind kind)
{
    s_Batch.startTime = GetAbsoluteTime();
    s_Batch.inputs = inputs;
    s_Batch.channelMask = channelMask;
    s_Batch.vertexStride = vertexStride;
    s_Batch.declaration = declaration;
    s_Batch.kind = kind;
    s_Batch.maxVertices = maxVertices;
    s_Batch.maxIndices = kind == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    s_Batch.verticesWritten = 0;
    s_Batch.indicesWritten = 0;
    s_Batch.objectsMerged = 0;
    // The vertices need the meshes subsystem's mesh writer; without it nothing is batched.
    s_Batch.meshWriter = ServiceSlot<MeshBatchWriter>::Get();
    // A chunk's record belongs to the frame it was taken in: the buffer frees it when that frame ends (and
    // with the buffer), so every batch takes a record of its own.
    s_Batch.chunk = DynamicVBOChunk{};
    DynamicVBO* buffer = s_Batch.meshWriter != nullptr ? GetDynamicVBO() : nullptr;
    s_Batch.active = buffer != nullptr && maxVertices >= 0 && s_Batch.maxIndices >= 0 &&
                     buffer->GetChunk(vertexStride, static_cast<uint32_t>(maxVertices),
                                      static_cast<uint32_t>(s_Batch.maxIndices),
                                      kind == kPrimitiveQuads ? kPrimitiveTriangles : kind, s_Batch.chunk);
    s_Batch.vertexWrite = static_cast<uint8_t*>(s_Batch.chunk.vertices);
    s_Batch.indexWrite = static_cast<uint16_t*>(s_Batch.chunk.indices);
    return s_Batch.active;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const MeshVertexView& vertices,
                                 int32_t firstVertex, int32_t vertexCount, const uint16_t* indices,
                                 int32_t indexCount, uint32_t transformFlags)
{
    if (!s_Batch.active)
        return;
    const bool strip = s_Batch.kind == kPrimitiveTriangleStrip;
    const int32_t copiedCount = s_Batch.kind == kPrimitiveQuads ? indexCount / 4 * 6 : indexCount;
    const bool bridged =
        strip && s_Batch.verticesWritten > 0 && s_Batch.indicesWritten > 0 && copiedCount > 0;
    const bool repeatsLast = strip && copiedCount % 2 != 0;
    const int32_t written = copiedCount + (bridged ? 2 : 0) + (repeatsLast ? 1 : 0);
    if (!HasRoomFor(vertexCount, written))
        return;

    WriteMeshIndices(indices, indexCount, s_Batch.verticesWritten - firstVertex, bridged, repeatsLast);

    // Vertices: positions, normals and tangents transformed; colour and texture coordinates copied as one
    // block from the first of them present.
    const auto streamStart = [&](const ChannelInfo& channel)
    {
        return vertices.data + vertices.streamOffsets[channel.stream] +
               static_cast<size_t>(firstVertex) * vertices.streamStrides[channel.stream] + channel.offset;
    };
    const uint32_t mask = s_Batch.channelMask;
    const ChannelInfo& position = vertices.channels[kChannelPosition];
    const auto directionOffset = [&](int32_t channel)
    {
        const ChannelInfo& info = vertices.channels[static_cast<size_t>(channel)];
        return HasChannel(vertices, mask, channel) && info.stream == position.stream
                   ? static_cast<int32_t>(info.offset) - static_cast<int32_t>(position.offset)
                   : -1;
    };
    const uint8_t* copySource = nullptr;
    uint32_t copySize = 0;
    uint32_t copyStride = 0;
    for (int32_t channel = kFirstCopiedChannel; channel <= kLastCopiedChannel; ++channel)
    {
        if (!HasChannel(vertices, mask, channel))
            continue;
        const ChannelInfo& info = vertices.channels[static_cast<size_t>(channel)];
        if (copySource == nullptr)
        {
            copySource = streamStart(info);
            copyStride = vertices.streamStrides[info.stream];
        }
        copySize += ChannelBytes(info);
    }
    s_Batch.meshWriter->TransformVerticesForBatch(
        s_Batch.vertexWrite, matrix, vertexCount, streamStart(position), directionOffset(kChannelNormal),
        directionOffset(kChannelTangent), vertices.streamStrides[position.stream], copySource, copySize,
        copyStride, transformFlags);
    Advance(vertexCount, written);
    ++s_Batch.objectsMerged;
}

void GfxDevice::DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteVertex* vertices,
                                   int32_t vertexCount, const uint16_t* indices, int32_t indexCount,
                                   ColorRGBA32 color)
{
    // Without the sprite writer the sprite is left out rather than drawn from vertices nobody wrote.
    SpriteBatchWriter* writer = ServiceSlot<SpriteBatchWriter>::Get();
    if (!s_Batch.active || writer == nullptr || !HasRoomFor(vertexCount, indexCount))
        return;
    writer->TransformSpriteVertices(s_Batch.vertexWrite, matrix, vertexCount, vertices, color,
                                    (s_Batch.channelMask & (1u << kChannelNormal)) != 0,
                                    (s_Batch.channelMask & (1u << kChannelTangent)) != 0);
    WriteIndices(s_Batch.indexWrite, indices, indexCount, s_Batch.verticesWritten);
    Advance(vertexCount, indexCount);
    ++s_Batch.objectsMerged;
}

void GfxDevice::DynamicBatchBillboards(const TreeBillboardBatch& batch, int32_t vertexCount,
                                       int32_t indexCount)
{
    // Without the billboard writer the billboards are left out.
    TreeBillboardBatchWriter* writer = ServiceSlot<TreeBillboardBatchWriter>::Get();
    if (!s_Batch.active || writer == nullptr || !HasRoomFor(vertexCount, indexCount))
        return;
    const int32_t billboards =
        writer->WriteTreeBillboards(s_Batch.vertexWrite, s_Batch.indexWrite, s_Batch.verticesWritten, batch);
    Advance(vertexCount, indexCount);
    s_Batch.objectsMerged += billboards;
}

void GfxDevice::EndDynamicBatching(uint32_t transformType)
{
    if (!s_Batch.active)
        return;
    DynamicVBO& buffer = *GetDynamicVBO();
    buffer.ReleaseChunk(s_Batch.chunk, static_cast<uint32_t>(s_Batch.verticesWritten),
                        static_cast<uint32_t>(s_Batch.indicesWritten));
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    buffer.DrawChunk(s_Batch.chunk, s_Batch.inputs, s_Batch.declaration, DynamicVBODrawArguments{});
    AddSecondaryBatchStats(PrimitiveCountOf(s_Batch.kind, s_Batch.indicesWritten), s_Batch.verticesWritten,
                           s_Batch.objectsMerged);
    frameStats.dynamicBatchTime += static_cast<int64_t>(GetAbsoluteTime() - s_Batch.startTime);
    s_Batch.active = false;
}
