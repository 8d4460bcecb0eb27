/*
 * Backs vertex and index buffers with byte vectors, so tests can check uploads and draws without a
 * GPU. The public buffer methods forward to private templates shared by both kinds, which append a
 * line to the inherited calls list and work on the bytes. DrawBuffers also copies the geometry it
 * is given into draws, so a test can compare both the sequence of calls and the data behind each
 * draw.
 */
#pragma once
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <cstring>
#include <string>
#include <vector>

// A recording device whose buffers live in memory: buffer slots and draws record a line each, and every draw
// keeps the vertex bytes and the indices it drew from.
class MemoryBufferDevice : public RecordingGfxDevice
{
public:
    // Holds copies, so a draw stays readable after its buffers are rewritten or deleted.
    struct Draw
    {
        DrawRange range;
        uint32_t stride = 0;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };

    ~MemoryBufferDevice() override
    {
        // Done here and not left to the base destructor, where virtual calls would no longer reach
        // this class's Delete overrides.
        ReleaseBaseResources();
        DestroyDynamicVBO();
    }

    VertexBuffer* CreateVertexBuffer() override { return Create<MemoryVertexBuffer>("Vertex"); }
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t, size_t size,
                            const void* data) override
    {
        Update<MemoryVertexBuffer>("Vertex", buffer, usage, size, data);
    }
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        return BeginWrite<MemoryVertexBuffer>("Vertex", buffer, offset, size);
    }
    void EndVertexBufferWrite(VertexBuffer*, size_t size) override { EndWrite("Vertex", size); }
    void DeleteVertexBuffer(VertexBuffer* buffer) override { Delete<MemoryVertexBuffer>("Vertex", buffer); }
    IndexBuffer* CreateIndexBuffer() override { return Create<MemoryIndexBuffer>("Index"); }
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t usage, int32_t, size_t size,
                           const void* data) override
    {
        Update<MemoryIndexBuffer>("Index", buffer, usage, size, data);
    }
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override
    {
        return BeginWrite<MemoryIndexBuffer>("Index", buffer, offset, size);
    }
    void EndIndexBufferWrite(IndexBuffer*, size_t size) override { EndWrite("Index", size); }
    void DeleteIndexBuffer(IndexBuffer* buffer) override { Delete<MemoryIndexBuffer>("Index", buffer); }
    // "DrawBuffers <indexed or none> stride topology indexCount vertexCount" for one stream and one range.
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t, const DrawRange* ranges,
                     int32_t, VertexDeclaration*, const VertexInputMap&) override
    {
        // Only the first range and the first stream are recorded, so callers must pass at least
        // one of each.
        const DrawRange& range = ranges[0];
        // Six indices over four vertices of stride 12 with topology value 0 give "DrawBuffers
        // indexed 12 0 6 4".
        calls.push_back("DrawBuffers " + std::string(indexBuffer != nullptr ? "indexed" : "none") + " " +
                        std::to_string(streams[0].stride) + " " + std::to_string(range.topology) + " " +
                        std::to_string(range.indexCount) + " " + std::to_string(range.vertexCount));
        Draw draw{range, streams[0].stride, {}, {}};
        const auto& bytes = static_cast<MemoryVertexBuffer*>(streams[0].buffer)->bytes;
        // Copies from the start of the buffer, which must hold at least vertexCount * stride
        // bytes: 4 vertices of stride 12 take 48.
        draw.vertices.assign(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(range.vertexCount) *
                                                                static_cast<ptrdiff_t>(streams[0].stride));
        if (indexBuffer != nullptr)
        {
            // Indices are read as 16-bit values from the start of the index buffer; a draw without
            // one leaves the list empty.
            draw.indices.resize(static_cast<size_t>(range.indexCount));
            std::memcpy(draw.indices.data(), static_cast<MemoryIndexBuffer*>(indexBuffer)->bytes.data(),
                        draw.indices.size() * sizeof(uint16_t));
        }
        draws.push_back(draw);
    }

    // The lines of the calls whose name starts with the text.
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        std::vector<std::string> found;
        // A prefix match: "Update" finds the lines of both buffer kinds, "UpdateVertex" those of
        // vertex buffers alone.
        for (const std::string& line : calls)
            if (line.compare(0, name.size(), name) == 0)
                found.push_back(line);
        return found;
    }

    // One entry for each DrawBuffers call, in call order.
    std::vector<Draw> draws;

    // The buffers the device makes: a test reads their bytes.
    struct MemoryVertexBuffer : VertexBuffer
    {
        std::vector<uint8_t> bytes;
    };
    struct MemoryIndexBuffer : IndexBuffer
    {
        std::vector<uint8_t> bytes;
    };

private:
    // Each buffer slot of a kind ("Vertex" or "Index") records "<Slot><Kind>Buffer" with its arguments.
    template <typename Memory> Memory* Create(const std::string& kind)
    {
        // The new buffer has no bytes until Update gives it a size. The caller owns it and hands
        // it back through the matching Delete.
        calls.push_back("Create" + kind + "Buffer");
        return new Memory;
    }
    template <typename Memory>
    void Update(const std::string& kind, GfxBuffer* buffer, int32_t usage, size_t size, const void* data)
    {
        // Re-specifying 64 bytes of a vertex buffer with usage 1 and no data gives
        // "UpdateVertexBuffer 1 64 none".
        calls.push_back("Update" + kind + "Buffer " + std::to_string(usage) + " " + std::to_string(size) +
                        (data != nullptr ? " data" : " none"));
        std::vector<uint8_t>& bytes = static_cast<Memory*>(buffer)->bytes;
        // Replaces the whole content, so without data the buffer reads as zeros. This can move the
        // storage, and pointers from an earlier BeginWrite must not be used afterwards.
        bytes.assign(size, 0);
        if (data != nullptr)
            std::memcpy(bytes.data(), data, size);
        // Kept equal to the byte count because callers such as DeviceDynamicVBO compare it to
        // decide whether to re-specify the buffer.
        buffer->size = size;
    }
    template <typename Memory>
    void* BeginWrite(const std::string& kind, GfxBuffer* buffer, size_t offset, size_t size)
    {
        calls.push_back("Begin" + kind + "BufferWrite " + std::to_string(offset) + " " +
                        std::to_string(size));
        // The caller writes straight into the stored bytes. The size is only recorded, so offset
        // plus size must stay within what the last Update set.
        return static_cast<Memory*>(buffer)->bytes.data() + offset;
    }
    void EndWrite(const std::string& kind, size_t size)
    {
        // Nothing is left to copy here; the size shows how much the caller says it wrote.
        calls.push_back("End" + kind + "BufferWrite " + std::to_string(size));
    }
    template <typename Memory> void Delete(const std::string& kind, GfxBuffer* buffer)
    {
        calls.push_back("Delete" + kind + "Buffer");
        // Cast back to the type Create allocated, so that the byte vector is destroyed with the
        // buffer.
        delete static_cast<Memory*>(buffer);
    }
};
