/*
 * Lets a test read back what the sky code sent to the graphics device. Draws, matrices and
 * property names are appended to public vectors in call order, and the matrix and property
 * overrides then call the base class so that its own state stays current. Nothing is cleared here:
 * a test empties a vector before the calls it wants to count.
 */
#pragma once
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <memory>
#include <vector>

// The recording device with vertex buffers of its own: it keeps each buffer's bytes, each draw's buffer and
// range, and the world and projection matrices set.
class SkyDevice : public RecordingGfxDevice
{
public:
    struct Draw
    {
        const VertexBuffer* buffer;
        uint32_t stride;
        DrawRange range;
    };

    VertexBuffer* CreateVertexBuffer() override
    {
        buffers.push_back(std::make_unique<VertexBuffer>());
        // The unique_ptr keeps the buffer at a fixed address while the vector grows, so the
        // returned pointer stays valid.
        return buffers.back().get();
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usage, int32_t, size_t size, const void*) override
    {
        buffer->usageMode = usage;
        buffer->size = size;
    }
    // The buffer is only noted, not freed, so recorded pointers can still be compared afterwards.
    void DeleteVertexBuffer(VertexBuffer* buffer) override { deleted.push_back(buffer); }
    void DrawBuffers(IndexBuffer*, const VertexStream* streams, int32_t, const DrawRange* ranges, int32_t,
                     VertexDeclaration*, const VertexInputMap&) override
    {
        // Reads the first stream and the first range, so a draw must pass at least one of each.
        draws.push_back({streams[0].buffer, streams[0].stride, ranges[0]});
    }
    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        worlds.push_back(matrix);
        RecordingGfxDevice::SetWorldMatrix(matrix);
    }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override
    {
        projections.push_back(matrix);
        RecordingGfxDevice::SetProjectionMatrix(matrix);
    }
    void SetShaderProperties(const ShaderPropertyList& properties) override
    {
        for (int32_t entry = 0; entry < properties.count; ++entry)
            propertyNames.push_back(properties.entries[entry].nameId);
        RecordingGfxDevice::SetShaderProperties(properties);
    }

    std::vector<std::unique_ptr<VertexBuffer>> buffers;
    std::vector<const VertexBuffer*> deleted;
    std::vector<Draw> draws;
    std::vector<Matrix4x4f> worlds;
    std::vector<Matrix4x4f> projections;
    std::vector<int32_t> propertyNames;
};
