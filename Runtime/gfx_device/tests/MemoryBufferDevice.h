/*
 * Provides a device double that keeps vertex and index buffers in plain memory, so that tests can
 * check what a draw really read. Updates size and fill a buffer, writes hand out pointers straight
 * into it, and a draw copies out the bytes it uses. Each of these calls also adds a line to the
 * list inherited from the recording device, which CallsOf filters by name. Buffers are made with
 * new here and freed by the matching delete call, which the destructor sets off for those the base
 * resources still hold.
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
    // A copy of the data as it was at the time of the draw. Later batches reuse the same buffer
    // from its start, so a pointer into it would show their vertices instead.
    struct Draw
    {
        DrawRange range;
        uint32_t stride = 0;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };

    ~MemoryBufferDevice() override
    {
        // Has to happen here and not in the base destructor: once this destructor has finished,
        // virtual calls no longer reach the overrides below, and the buffers would not be deleted
        // by the class that made them.
        ReleaseBaseResources();
        DestroyDynamicVBO();
    }

    VertexBuffer* CreateVertexBuffer() override
    {
        calls.push_back("CreateVertexBuffer");
        return new MemoryVertexBuffer;
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t, size_t size,
                            const void* data) override
    {
        calls.push_back("UpdateVertexBuffer " + std::to_string(usage) + " " + std::to_string(size) +
                        (data != nullptr ? " data" : " none"));
        // Replaces the whole contents, which may move the bytes; a pointer from an earlier
        // BeginVertexBufferWrite must not be used after it.
        Fill(static_cast<MemoryVertexBuffer*>(buffer)->bytes, size, data);
        buffer->size = size;
    }
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        calls.push_back("BeginVertexBufferWrite " + std::to_string(offset) + " " + std::to_string(size));
        // Points into the stored bytes, so what the caller writes is in place at once and the end
        // call has nothing to copy. The buffer must have been sized by an update first; the range
        // is recorded, not checked.
        return static_cast<MemoryVertexBuffer*>(buffer)->bytes.data() + offset;
    }
    void EndVertexBufferWrite(VertexBuffer*, size_t size) override
    {
        calls.push_back("EndVertexBufferWrite " + std::to_string(size));
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override
    {
        calls.push_back("DeleteVertexBuffer");
        delete buffer;
    }
    IndexBuffer* CreateIndexBuffer() override
    {
        calls.push_back("CreateIndexBuffer");
        return new MemoryIndexBuffer;
    }
    void UpdateIndexBuffer(IndexBuffer* buffer, int32_t usage, int32_t, size_t size,
                           const void* data) override
    {
        calls.push_back("UpdateIndexBuffer " + std::to_string(usage) + " " + std::to_string(size) +
                        (data != nullptr ? " data" : " none"));
        Fill(static_cast<MemoryIndexBuffer*>(buffer)->bytes, size, data);
        buffer->size = size;
    }
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override
    {
        calls.push_back("BeginIndexBufferWrite " + std::to_string(offset) + " " + std::to_string(size));
        return static_cast<MemoryIndexBuffer*>(buffer)->bytes.data() + offset;
    }
    void EndIndexBufferWrite(IndexBuffer*, size_t size) override
    {
        calls.push_back("EndIndexBufferWrite " + std::to_string(size));
    }
    void DeleteIndexBuffer(IndexBuffer* buffer) override
    {
        calls.push_back("DeleteIndexBuffer");
        delete buffer;
    }
    // "DrawBuffers <indexed or none> stride topology indexCount vertexCount" for one stream and one range.
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t, const DrawRange* ranges,
                     int32_t, VertexDeclaration*, const VertexInputMap&) override
    {
        // Only the first range and the first stream are looked at; the counts of both are ignored.
        const DrawRange& range = ranges[0];
        calls.push_back("DrawBuffers " + std::string(indexBuffer != nullptr ? "indexed" : "none") + " " +
                        std::to_string(streams[0].stride) + " " + std::to_string(range.topology) + " " +
                        std::to_string(range.indexCount) + " " + std::to_string(range.vertexCount));
        Draw draw{range, streams[0].stride, {}, {}};
        const auto& bytes = static_cast<MemoryVertexBuffer*>(streams[0].buffer)->bytes;
        // Takes vertexCount x stride bytes from the start of the buffer: 4 vertices of 88 bytes
        // are 352 bytes. The buffer must hold at least that many.
        draw.vertices.assign(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(range.vertexCount) *
                                                                static_cast<ptrdiff_t>(streams[0].stride));
        if (indexBuffer != nullptr)
        {
            // The indices are read as 16-bit values, also from the start of the buffer, so 6
            // indices are 12 bytes.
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
        // A prefix match, so the arguments after the name do not matter; a name that is the start
        // of a longer one would find both. The lines keep the order of the calls.
        for (const std::string& line : calls)
            if (line.compare(0, name.size(), name) == 0)
                found.push_back(line);
        return found;
    }

    std::vector<Draw> draws;

private:
    struct MemoryVertexBuffer : VertexBuffer
    {
        std::vector<uint8_t> bytes;
    };
    struct MemoryIndexBuffer : IndexBuffer
    {
        std::vector<uint8_t> bytes;
    };
    static void Fill(std::vector<uint8_t>& bytes, size_t size, const void* data)
    {
        // Zeroes the bytes first, so a buffer made without data has known contents instead of
        // those of an earlier update.
        bytes.assign(size, 0);
        if (data != nullptr)
            std::memcpy(bytes.data(), data, size);
    }
};
