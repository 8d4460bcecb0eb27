#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <array>
#include <cstdint>

class GfxDevice;
class VertexDeclaration;
struct VertexInputMap;

// Memory of one chunk of the dynamic vertex buffer: where to write vertices and indices, and the handle
// that names the chunk.
struct DynamicVBOChunk
{
    void* vertices = nullptr;
    void* indices = nullptr;
    uint64_t handle = 0;
};
static_assert(sizeof(DynamicVBOChunk) == 24);

// The five 32-bit values of a chunk's draw, passed through as the drawing buffer defines them.
using DynamicVBODrawArguments = std::array<uint32_t, 5>;

// The device's per-frame dynamic vertex buffer: geometry written on the CPU into a chunk and drawn from it.
// The device owns it and frees it under its own memory label.
class DynamicVBO
{
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // True when memory for the vertices (and indices) was granted into the chunk.
    virtual bool GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount,
                          PrimitiveKind kind, DynamicVBOChunk& chunk) = 0;
    virtual void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten) = 0;
    virtual void DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                           VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments) = 0;
    virtual void EndFrame() {}
    // A handle for a chunk record that has none.
    virtual uint64_t CreateChunkHandle() { return 0; }
};
