#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstdint>

// What the device asks of the meshes subsystem when it builds geometry on the CPU (immediate mode and dynamic
// batching). Each service is a seam (ServiceSlot) the meshes subsystem installs at start-up; without one the
// device draws nothing of what needs it and nothing fails.

class GfxDevice;
class IndexBuffer;
class TreeBillboardBatch;

// A mesh's vertices as a dynamic batch reads them: the vertex data, where each of its four streams starts
// and how far apart its vertices are, and the channels' places in them.
struct MeshVertexView
{
    const uint8_t* data = nullptr;
    uint32_t streamOffsets[4] = {};
    uint32_t streamStrides[4] = {};
    ChannelLayout channels = {};
};

// One vertex of a sprite's geometry (20 bytes): position and texture coordinate.
struct SpriteVertex
{
    Vector3f position;
    Vector2f uv;
};
static_assert(sizeof(SpriteVertex) == 20);

// The vertex declaration of a channel layout for the channels of a mask, made through the current device and
// kept by the meshes subsystem's vertex formats (one per layout).
class VertexFormats
{
public:
    virtual ~VertexFormats() = default;
    virtual VertexDeclaration* GetVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask) = 0;
    // The same made by the device that executes the calls (GetRealGfxDevice): the declaration a device's own
    // immediate mode draws with, which behind a threaded client is not the global device's.
    virtual VertexDeclaration* GetRealVertexDeclaration(const ChannelLayout& layout,
                                                        uint32_t channelMask) = 0;
};

// The index buffer that draws quads as triangles: 1,152 16-bit indices, for each quad of four vertices from v
// the indices v+1, v+2, v, v+2, v+3, v. Made and filled through the device, which owns it afterwards.
class QuadIndexBuffers
{
public:
    virtual ~QuadIndexBuffers() = default;
    virtual IndexBuffer* CreateQuadIndexBuffer(GfxDevice& device) = 0;
};

// The vertex writers of a dynamic batch, one seam each. Each writes tightly packed vertices in channel order
// at the destination.

// A mesh's vertices. Per vertex i, from positions + i x source stride: the position transformed by the
// matrix; the normal at the normal offset and the tangent at the tangent offset (-1: none) transformed as
// directions (the normal by the inverse transpose with transform flag 16); copy size bytes from copy source +
// i x copy stride (no copy source: none) between normal and tangent.
class MeshBatchWriter
{
public:
    virtual ~MeshBatchWriter() = default;
    virtual void TransformVerticesForBatch(uint8_t* destination, const Matrix4x4f& matrix,
                                           int32_t vertexCount, const uint8_t* positions,
                                           int32_t normalOffset, int32_t tangentOffset, uint32_t sourceStride,
                                           const uint8_t* copySource, uint32_t copySize, uint32_t copyStride,
                                           uint32_t transformFlags) = 0;
};

// A sprite's vertices transformed by the matrix with the colour, and a normal and a tangent when asked.
class SpriteBatchWriter
{
public:
    virtual ~SpriteBatchWriter() = default;
    virtual void TransformSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                                         const SpriteVertex* vertices, ColorRGBA32 color, bool writeNormal,
                                         bool writeTangent) = 0;
};

// A batch of tree billboards: writes the vertices and indices (raised by the base vertex); answers how many
// billboards it wrote.
class TreeBillboardBatchWriter
{
public:
    virtual ~TreeBillboardBatchWriter() = default;
    virtual int32_t WriteTreeBillboards(uint8_t* vertices, uint16_t* indices, int32_t baseVertex,
                                        const TreeBillboardBatch& batch) = 0;
};
