#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/helpers/PositionColorUVLayout.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A dynamic vertex buffer in memory that keeps what was asked of it: the last chunk's request, the vertices
// written into it (as 24-byte position, colour, uv vertices, and as bytes) and the draws of its chunks.
class CapturingDynamicVBO : public DynamicVBO
{
public:
    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override
    {
        requestedStride = vertexStride;
        requestedVertices = vertexCount;
        requestedKind = kind;
        m_Bytes.assign(static_cast<size_t>(vertexStride) * vertexCount, 0);
        m_Indices.assign(indexCount, 0);
        chunk.vertices = m_Bytes.data();
        chunk.indices = m_Indices.data();
        return grantChunks;
    }
    void ReleaseChunk(DynamicVBOChunk&, uint32_t verticesWritten, uint32_t) override
    {
        const auto* first = reinterpret_cast<const PositionColorUVVertex*>(m_Bytes.data());
        written.assign(first, first + verticesWritten);
        writtenBytes.assign(m_Bytes.begin(),
                            m_Bytes.begin() + static_cast<ptrdiff_t>(verticesWritten) * requestedStride);
    }
    void DrawChunk(const DynamicVBOChunk&, const VertexInputMap&, VertexDeclaration*,
                   const DynamicVBODrawArguments&) override
    {
        ++draws;
    }

    // The written vertices as records of another layout of the requested stride.
    template <typename Vertex> std::vector<Vertex> WrittenAs() const
    {
        const auto* first = reinterpret_cast<const Vertex*>(writtenBytes.data());
        return std::vector<Vertex>(first, first + writtenBytes.size() / sizeof(Vertex));
    }

    bool grantChunks = true;
    uint32_t requestedStride = 0;
    uint32_t requestedVertices = 0;
    PrimitiveKind requestedKind = kPrimitiveTriangles;
    std::vector<PositionColorUVVertex> written;
    std::vector<uint8_t> writtenBytes;
    int32_t draws = 0;

private:
    std::vector<uint8_t> m_Bytes;
    std::vector<uint16_t> m_Indices;
};

// The recording device drawing from a capturing dynamic vertex buffer (which the device owns), the process's
// device while it lives.
struct CapturingDevice
{
    CapturingDevice()
    {
        ResetGfxCaps();
        device.answers.dynamicVBO = buffer;
        SetGfxDevice(&device);
    }
    ~CapturingDevice()
    {
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }
    CapturingDevice(const CapturingDevice&) = delete;
    CapturingDevice& operator=(const CapturingDevice&) = delete;

    RecordingGfxDevice device;
    CapturingDynamicVBO* buffer = OXLEN_NEW(CapturingDynamicVBO, kMemGfxDevice);
};
