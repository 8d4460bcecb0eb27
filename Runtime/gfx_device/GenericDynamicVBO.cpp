/*
 * Hands out write memory for per-frame geometry and draws it from ordinary device buffers.
 * GetChunk picks buffer space through PlaceBytes and begins the writes; the caller fills the
 * memory; ReleaseChunk ends the writes and fixes the chunk's byte offsets; DrawChunk turns those
 * offsets into a draw range. The two buffer lists hold the shared write positions, which advance
 * at release, so a chunk must be released before the next one is requested. EndFrame rewinds the
 * lists but keeps their buffers for reuse.
 */
#include "Runtime/gfx_device/GenericDynamicVBO.h"

#include "Runtime/gfx_device/DynamicVBOChunkPool.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"

#include <algorithm>
#include <bit>

namespace
{
// Mode 2 packs a frame's chunks into buffers that only grow; the other modes give each chunk a buffer.
constexpr int32_t kPackedMode = 2;

DynamicVBOChunkState* StateOf(const DynamicVBOChunk& chunk)
{
    return reinterpret_cast<DynamicVBOChunkState*>(static_cast<uintptr_t>(chunk.handle));
}

// The device's operations of one buffer kind.
VertexBuffer* CreateBuffer(GfxDevice& device, VertexBuffer*)
{
    return device.CreateVertexBuffer();
}
// The unnamed pointer just selects the overload; PlaceBytes passes a null of its own buffer type.
IndexBuffer* CreateBuffer(GfxDevice& device, IndexBuffer*)
{
    return device.CreateIndexBuffer();
}
// Passes no data, just a new size. PlaceBytes reads the buffer's size afterwards to learn whether
// the device provided the storage.
void Respecify(GfxDevice& device, VertexBuffer* buffer, int32_t usage, size_t size)
{
    device.UpdateVertexBuffer(buffer, usage, 0, size, nullptr);
}
void Respecify(GfxDevice& device, IndexBuffer* buffer, int32_t usage, size_t size)
{
    device.UpdateIndexBuffer(buffer, usage, 0, size, nullptr);
}
void* BeginWrite(GfxDevice& device, VertexBuffer* buffer, size_t offset, size_t size)
{
    return device.BeginVertexBufferWrite(buffer, offset, size);
}
void* BeginWrite(GfxDevice& device, IndexBuffer* buffer, size_t offset, size_t size)
{
    return device.BeginIndexBufferWrite(buffer, offset, size);
}
void Delete(GfxDevice& device, VertexBuffer* buffer)
{
    device.DeleteVertexBuffer(buffer);
}
void Delete(GfxDevice& device, IndexBuffer* buffer)
{
    device.DeleteIndexBuffer(buffer);
}

// Works for strides that are no power of two: position 100 with multiple 24 gives 123 / 24 = 5, so
// 120. A multiple of zero returns the position unchanged instead of dividing by zero.
uint32_t RoundUp(uint32_t position, uint32_t multiple)
{
    return multiple == 0 ? position : (position + multiple - 1) / multiple * multiple;
}
} // namespace

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBufferSize,
                                     uint32_t minimumIndexBufferSize)
    : m_Device(device), m_BufferMode(bufferMode), m_QuadIndices(kMemGfxDevice)
{
    m_VertexBuffers.buffers.set_memory_label(kMemGfxDevice);
    m_IndexBuffers.buffers.set_memory_label(kMemGfxDevice);
    m_VertexBuffers.minimumSize = minimumVertexBufferSize;
    m_IndexBuffers.minimumSize = minimumIndexBufferSize;
    DynamicVBOChunkPool::Create();
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    for (VertexBuffer* buffer : m_VertexBuffers.buffers)
        Delete(m_Device, buffer);
    for (IndexBuffer* buffer : m_IndexBuffers.buffers)
        Delete(m_Device, buffer);
    DynamicVBOChunkPool::ReleaseAll();
    DynamicVBOChunkPool::Destroy();
}

uint64_t GenericDynamicVBO::CreateChunkHandle()
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(DynamicVBOChunkPool::Acquire()));
}

bool GenericDynamicVBO::GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount,
                                 PrimitiveKind kind, DynamicVBOChunk& chunk)
{
    // A chunk that already has a handle keeps its state record, whose counts and layout are
    // overwritten below.
    if (chunk.handle == 0)
        chunk.handle = CreateChunkHandle();
    DynamicVBOChunkState* state = StateOf(chunk);
    chunk.vertices = nullptr;
    chunk.indices = nullptr;
    m_LastChunkGranted = false;
    if (state == nullptr)
        return false;
    state->stride = vertexStride;
    state->topology = kind;
    state->vertexCount = vertexCount;
    state->indexCount = indexCount;
    state->indexed = indexCount != 0;

    const uint32_t vertexBytes = vertexStride * vertexCount;
    bool granted = true;
    // A chunk without vertex bytes takes no buffer space and still counts as granted, with a null
    // vertex pointer.
    if (vertexBytes != 0)
    {
        chunk.vertices = AllocateVertexSpace(vertexBytes, *state);
        granted = chunk.vertices != nullptr;
    }
    // The device cannot draw these quads, so their indices go to ordinary memory for ReleaseChunk
    // to read back and expand. Index space in a device buffer is taken there, once the number of
    // quads written is known.
    if (kind == kPrimitiveQuads && !GetGfxCaps().hasNativeQuads)
    {
        m_QuadIndices.resize(indexCount);
        chunk.indices = m_QuadIndices.data();
    }
    else if (granted && indexCount != 0)
    {
        chunk.indices = AllocateIndexSpace(2 * indexCount, *state);
        granted = chunk.indices != nullptr;
    }
    if (!granted)
    {
        // Index space can fail after the vertex write has begun. Releasing with zero counts ends
        // that write and leaves both list positions where they were.
        ReleaseChunkInternal(*state, 0, 0);
        chunk.vertices = nullptr;
        chunk.indices = nullptr;
        return false;
    }
    state->frameStamp = DynamicVBOChunkPool::GetFrame();
    m_LastChunkGranted = true;
    return true;
}

void GenericDynamicVBO::ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten,
                                     uint32_t indicesWritten)
{
    DynamicVBOChunkState* state = StateOf(chunk);
    if (state == nullptr)
        return;
    // The written counts replace the requested ones, so in packed mode the next chunk starts after
    // what was really written and reuses the rest.
    state->vertexCount = verticesWritten;
    state->indexCount = indicesWritten;
    if (state->topology == kPrimitiveQuads && !GetGfxCaps().hasNativeQuads)
    {
        // Four corners make one quad and a remainder is dropped: 10 corners give 2 quads, 12
        // triangle indices and 24 bytes of index space.
        const uint32_t quadCount = (state->indexed ? indicesWritten : verticesWritten) / 4;
        if ((state->indexed ? indicesWritten : verticesWritten) != 0)
        {
            const uint32_t triangleIndices = quadCount * 6;
            uint16_t* out = nullptr;
            if (quadCount != 0)
                out = static_cast<uint16_t*>(AllocateIndexSpace(2 * triangleIndices, *state));
            for (uint32_t quad = 0; out != nullptr && quad < quadCount; ++quad)
            {
                // Without indices the corners are consecutive vertices: quad 1 has 4, 5, 6, 7 and
                // becomes the triangles 4, 5, 6 and 4, 6, 7. Both keep the quad's winding.
                uint16_t corner[4];
                for (uint32_t k = 0; k < 4; ++k)
                    corner[k] =
                        state->indexed ? m_QuadIndices[4 * quad + k] : static_cast<uint16_t>(4 * quad + k);
                const uint16_t triangles[6] = {corner[0], corner[1], corner[2],
                                               corner[0], corner[2], corner[3]};
                for (uint32_t k = 0; k < 6; ++k)
                    out[6 * quad + k] = triangles[k];
            }
            // From here on DrawChunk takes the indexed path, even for a chunk written without
            // indices. One to three corners hold no whole quad, so out stays null and the index
            // count is zero.
            state->indexed = true;
            state->topology = kPrimitiveTriangles;
            // Space that could not be taken draws nothing.
            state->indexCount = out != nullptr ? triangleIndices : 0;
        }
        // Emptied, its storage kept for the next quads chunk: no allocation per chunk.
        m_QuadIndices.clear();
    }
    // Must follow the quad expansion, because it records the index position and ends the index
    // write begun there.
    ReleaseChunkInternal(*state, state->vertexCount, state->indexCount);
}

void GenericDynamicVBO::DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                                  VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments)
{
    const DynamicVBOChunkState* state = StateOf(chunk);
    if (state == nullptr)
        return;
    const uint32_t stride = arguments[0] != 0 ? arguments[0] : state->stride;
    const uint32_t firstVertex = arguments[1];
    const uint32_t vertexCount = arguments[2] != 0 ? arguments[2] : state->vertexCount;
    const uint32_t firstIndexByte = arguments[3];
    const uint32_t indexCount = arguments[4] != 0 ? arguments[4] : state->indexCount;
    // An indexed chunk with no indices draws nothing, while an unindexed one needs just vertices.
    if ((state->indexed && indexCount == 0) || vertexCount == 0)
        return;

    DrawRange range;
    range.topology = static_cast<PrimitiveKind>(state->topology);
    range.vertexCount = static_cast<int32_t>(vertexCount);
    range.instanceCount = 1;
    // Chunks packed into one buffer are addressed from the buffer's start in whole vertices.
    const uint32_t vertexOffset = RoundUp(state->vertexByteOffset, stride) / (stride != 0 ? stride : 1);
    // PlaceBytes aligned the chunk to its own stride, so byte offset 128 at stride 32 is vertex 4.
    // Adding it as the base vertex lets the indices stay relative to the chunk; unindexed draws
    // add it to the first vertex.
    if (state->indexed)
    {
        range.firstIndexByte = static_cast<int32_t>(firstIndexByte + state->indexByteOffset);
        range.indexCount = static_cast<int32_t>(indexCount);
        range.baseVertex = static_cast<int32_t>(firstVertex + (stride != 0 ? vertexOffset : 0));
    }
    else
        range.firstVertex = static_cast<int32_t>(firstVertex + (stride != 0 ? vertexOffset : 0));
    const VertexStream stream = {state->vertexBuffer, stride};
    m_Device.DrawBuffers(state->indexed ? state->indexBuffer : nullptr, &stream, 1, &range, 1, declaration,
                         channels);
}

void GenericDynamicVBO::EndFrame()
{
    // The states are released under the current frame number, so this has to come before
    // AdvanceFrame.
    DynamicVBOChunkPool::ReleaseUpTo(DynamicVBOChunkPool::GetFrame());
    // PlaceBytes steps to the next buffer before use in the other modes, so they restart at -1 to
    // land on buffer 0. Packed mode continues in the current buffer and restarts at 0. A list not
    // used yet stays at -1.
    const int32_t firstIndex = m_BufferMode == kPackedMode ? 0 : -1;
    for (int32_t* current : {&m_VertexBuffers.current, &m_IndexBuffers.current})
        if (*current != -1)
            *current = firstIndex;
    m_VertexBuffers.position = 0;
    m_IndexBuffers.position = 0;
    DynamicVBOChunkPool::AdvanceFrame();
}

void* GenericDynamicVBO::AllocateVertexSpace(uint32_t bytes, DynamicVBOChunkState& state)
{
    VertexBuffer* buffer = PlaceBytes(m_VertexBuffers, bytes, state.stride);
    if (buffer == nullptr)
        return nullptr;
    state.vertexBuffer = buffer;
    return BeginWrite(m_Device, buffer, m_VertexBuffers.position, bytes);
}

void* GenericDynamicVBO::AllocateIndexSpace(uint32_t bytes, DynamicVBOChunkState& state)
{
    // Index positions are rounded to the vertex stride as well, not to the index size.
    IndexBuffer* buffer = PlaceBytes(m_IndexBuffers, bytes, state.stride);
    if (buffer == nullptr)
        return nullptr;
    state.indexBuffer = buffer;
    return BeginWrite(m_Device, buffer, m_IndexBuffers.position, bytes);
}

template <typename Buffer>
Buffer* GenericDynamicVBO::PlaceBytes(BufferList<Buffer>& list, uint32_t bytes, uint32_t stride)
{
    if (m_BufferMode != kPackedMode)
    {
        ++list.current;
        list.position = 0;
    }
    else if (list.current == -1)
        list.current = 0;
    else
    {
        list.position = RoundUp(list.position, stride);
        const Buffer* current = list.buffers[static_cast<size_t>(list.current)];
        // The sum is taken in 64 bits so that it cannot wrap. A chunk that would exactly fill the
        // buffer also moves on: position 4000 plus 96 bytes in a buffer of 4096 starts the next
        // one.
        if (uint64_t(list.position) + bytes >= current->size)
        {
            ++list.current;
            list.position = 0;
        }
    }
    if (static_cast<size_t>(list.current) >= list.buffers.size())
    {
        Buffer* made = CreateBuffer(m_Device, static_cast<Buffer*>(nullptr));
        if (made == nullptr)
        {
            // Steps back so that the index names an existing buffer again, or -1, and the next
            // request can retry.
            --list.current;
            return nullptr;
        }
        list.buffers.push_back(made);
    }
    Buffer* buffer = list.buffers[static_cast<size_t>(list.current)];
    // With a minimum of 4096, a chunk of 1000 bytes needs 4096. The other modes then resize a
    // buffer of 8192 down to 4096, while packed mode leaves it alone. A need of 5000 grows a
    // smaller packed buffer to 8192.
    const uint64_t needed = std::max<uint64_t>(bytes, list.minimumSize);
    uint64_t newSize = 0;
    if (m_BufferMode != kPackedMode)
        newSize = needed != buffer->size ? needed : 0;
    else if (buffer->size < needed)
        newSize = std::bit_ceil(needed);
    if (newSize != 0)
        Respecify(m_Device, buffer, m_BufferMode, static_cast<size_t>(newSize));
    // Reached with too little storage when the device did not provide the requested size; the null
    // makes GetChunk refuse the chunk.
    if (buffer->size < needed)
        return nullptr;
    return buffer;
}

void GenericDynamicVBO::ReleaseChunkInternal(DynamicVBOChunkState& state, uint32_t vertices, uint32_t indices)
{
    // The position still marks where this chunk's write began, so the offset has to be stored
    // before the position advances. The state keeps its buffer pointers for DrawChunk.
    state.vertexByteOffset = m_VertexBuffers.position;
    m_VertexBuffers.position += vertices * state.stride;
    state.indexByteOffset = m_IndexBuffers.position;
    m_IndexBuffers.position += 2 * indices;
    if (state.vertexBuffer != nullptr)
        m_Device.EndVertexBufferWrite(state.vertexBuffer, static_cast<size_t>(vertices) * state.stride);
    if (state.indexBuffer != nullptr)
        m_Device.EndIndexBufferWrite(state.indexBuffer, 2 * static_cast<size_t>(indices));
}
