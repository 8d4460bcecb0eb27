#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/DynamicVBO.h"

#include <cstdint>

class GfxBuffer;
class GfxDevice;
class IndexBuffer;
class VertexBuffer;
struct DynamicVBOChunkState;

// The dynamic vertex buffer over a device's ordinary vertex and index buffers. A chunk's handle is its state
// record from the shared pool (DynamicVBOChunkPool.h), valid within the frame it was requested in.
//
// Buffer modes: 1 (and 4) give every chunk the next buffer of each list, its storage re-specified at exactly
// the size the chunk needs when that differs; 2 packs the chunks of a frame one after another into the
// current buffers (positions rounded up to the chunk's stride), moving to the next buffer of the list when a
// chunk does not fit and growing a buffer to the next power of two when it is too small. Every buffer is at
// least the minimum size of its list.
class GenericDynamicVBO final : public DynamicVBO
{
public:
    // The shared chunk state pool is made here when none exists.
    GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBufferSize,
                      uint32_t minimumIndexBufferSize);
    // Deletes every buffer through the device, returns every live state and frees the pool.
    ~GenericDynamicVBO() override;

    // Memory for the vertices and indices; quads on a device without quads write their indices into a
    // temporary array and take device index space at release. A failed allocation gives null pointers.
    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override;
    // Keeps the written counts; quads become triangle lists.
    void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten) override;
    // The arguments are stride, first vertex, vertex count, first index byte and index count; a zero stride,
    // vertex count or index count takes the chunk's own.
    void DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                   VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments) override;
    // Frees the states of the frame, starts every list at its first buffer again and advances the frame.
    void EndFrame() override;
    uint64_t CreateChunkHandle() override;

private:
    template <typename Buffer> struct BufferList
    {
        dynamic_array<Buffer*> buffers;
        int32_t current = -1;
        uint32_t position = 0;
        uint32_t minimumSize = 0;
    };

    void* AllocateVertexSpace(uint32_t bytes, DynamicVBOChunkState& state);
    void* AllocateIndexSpace(uint32_t bytes, DynamicVBOChunkState& state);
    // The place in the list's current (or next) buffer for the bytes, the buffer made or resized as the mode
    // asks; null when the buffer stays too small.
    template <typename Buffer> Buffer* PlaceBytes(BufferList<Buffer>& list, uint32_t bytes, uint32_t stride);
    void ReleaseChunkInternal(DynamicVBOChunkState& state, uint32_t vertices, uint32_t indices);

    GfxDevice& m_Device;
    int32_t m_BufferMode;
    BufferList<VertexBuffer> m_VertexBuffers;
    BufferList<IndexBuffer> m_IndexBuffers;
    // Quad indices held until the chunk's release.
    dynamic_array<uint16_t> m_QuadIndices;
    bool m_LastChunkGranted = false;
};
