/*
 * Lends out mapped buffer memory for geometry built on the fly, then draws what was written there.
 * The order is GetChunk, ReleaseChunk, DrawChunk, and a released chunk can be drawn repeatedly.
 * Stride, kind and counts are kept in the object and not read back from the chunk, so a single
 * chunk is current at a time and the next GetChunk replaces it.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"

// A small dynamic vertex buffer for tests and benchmarks, over one vertex and one index buffer of the device:
// a chunk of another size than the one before re-specifies them at its size (usage 1); each chunk maps them
// whole and is drawn from their start with the kind it was asked for.
class DeviceDynamicVBO : public DynamicVBO
{
public:
    explicit DeviceDynamicVBO(GfxDevice& device) : m_Device(device) {}
    ~DeviceDynamicVBO() override
    {
        if (m_Vertices != nullptr)
            m_Device.DeleteVertexBuffer(m_Vertices);
        if (m_Indices != nullptr)
            m_Device.DeleteIndexBuffer(m_Indices);
    }

    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override
    {
        m_Stride = vertexStride;
        m_Kind = kind;
        m_Indexed = indexCount != 0;
        if (m_Vertices == nullptr)
            m_Vertices = m_Device.CreateVertexBuffer();
        // The index buffer is made even for a chunk without indices, so failing to create it fails
        // that chunk too.
        if (m_Indices == nullptr)
            m_Indices = m_Device.CreateIndexBuffer();
        // Cleared before the first return, so a caller never sees pointers left from an earlier
        // chunk.
        chunk.vertices = nullptr;
        chunk.indices = nullptr;
        if (m_Vertices == nullptr || m_Indices == nullptr)
            return false;
        const size_t vertexBytes = static_cast<size_t>(vertexStride) * vertexCount;
        // With stride 16, a chunk of 4 vertices needs 64 bytes; another of 64 reuses the storage,
        // while one of 3 vertices (48 bytes) re-specifies it, smaller though it is.
        if (m_Vertices->size != vertexBytes)
            m_Device.UpdateVertexBuffer(m_Vertices, 1, 0, vertexBytes, nullptr);
        chunk.vertices = m_Device.BeginVertexBufferWrite(m_Vertices, 0, vertexBytes);
        if (m_Indexed)
        {
            const size_t indexBytes = sizeof(uint16_t) * indexCount;
            if (m_Indices->size != indexBytes)
                m_Device.UpdateIndexBuffer(m_Indices, 1, 0, indexBytes, nullptr);
            chunk.indices = m_Device.BeginIndexBufferWrite(m_Indices, 0, indexBytes);
        }
        // A chunk without indices succeeds with chunk.indices null.
        return chunk.vertices != nullptr && (!m_Indexed || chunk.indices != nullptr);
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t verticesWritten, uint32_t indicesWritten) override
    {
        // The counts actually written, which may be below those asked for, decide what DrawChunk
        // draws.
        m_VertexCount = verticesWritten;
        m_IndexCount = indicesWritten;
        m_Device.EndVertexBufferWrite(m_Vertices, static_cast<size_t>(verticesWritten) * m_Stride);
        if (m_Indexed)
            m_Device.EndIndexBufferWrite(m_Indices, sizeof(uint16_t) * indicesWritten);
    }
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap& channels, VertexDeclaration* declaration,
                   const DynamicVBODrawArguments&) override
    {
        // An indexed chunk needs both vertices and indices to draw; one without indices needs only
        // vertices.
        if (m_VertexCount == 0 || (m_Indexed && m_IndexCount == 0))
            return;
        const VertexStream stream = {m_Vertices, m_Stride};
        DrawRange range;
        range.topology = m_Kind;
        // Without indices the range carries an index count of 0 and the draw gets a null index
        // buffer, leaving vertexCount to set its length.
        range.indexCount = m_Indexed ? static_cast<int32_t>(m_IndexCount) : 0;
        range.vertexCount = static_cast<int32_t>(m_VertexCount);
        range.instanceCount = 1;
        m_Device.DrawBuffers(m_Indexed ? m_Indices : nullptr, &stream, 1, &range, 1, declaration, channels);
    }

private:
    // Held by reference and used by the destructor, so the device must outlive this object.
    GfxDevice& m_Device;
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    uint32_t m_Stride = 0;
    PrimitiveKind m_Kind = kPrimitiveTriangles;
    bool m_Indexed = false;
    uint32_t m_VertexCount = 0;
    uint32_t m_IndexCount = 0;
};
