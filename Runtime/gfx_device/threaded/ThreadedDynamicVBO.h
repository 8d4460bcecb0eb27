#pragma once
#include "Runtime/gfx_device/DynamicVBO.h"

#include <cstddef>
#include <cstdint>

class GfxDeviceClient;

// The client's dynamic vertex buffer. While the client writes commands, a chunk's vertices and indices are
// written into staging memory of the client's own and cross to the worker at the release in 4,096-byte
// pieces (so a chunk larger than the ring streams through); the worker fills a chunk of the real device's
// dynamic buffer with them and draws it. While the client calls the real device itself, everything goes to
// the real device's dynamic buffer unchanged.
class ThreadedDynamicVBO final : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}
    ~ThreadedDynamicVBO() override;

    bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount, PrimitiveKind kind,
                  DynamicVBOChunk& chunk) override;
    // Nothing to draw (no vertices, or no indices where some were asked for) writes nothing.
    void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten) override;
    void DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                   VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments) override;

private:
    // The staging block holding at least `bytes`, 32-byte aligned; null for none.
    static uint8_t* Stage(uint8_t*& staging, size_t& capacity, size_t bytes);
    void FreeStaging();

    GfxDeviceClient& m_Client;
    uint8_t* m_VertexStaging = nullptr;
    size_t m_VertexCapacity = 0;
    uint8_t* m_IndexStaging = nullptr;
    size_t m_IndexCapacity = 0;
    uint32_t m_Stride = 0;
    PrimitiveKind m_Kind = kPrimitiveTriangles;
    uint32_t m_VerticesWritten = 0;
    uint32_t m_IndicesWritten = 0;
    bool m_IndicesRequested = false;
    bool m_ChunkOpen = false;
    bool m_Drawable = false;
    // The open chunk is the real dynamic buffer's (the client called the real device when it was taken).
    bool m_Direct = false;
};
