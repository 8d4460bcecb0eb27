#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// One sub-mesh: a range of the mesh's 16-bit index buffer drawn with one topology.
struct SubMesh
{
    PrimitiveKind topology = kPrimitiveTriangles;
    // Byte offset of the first index in the index buffer (always even).
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    // The smallest vertex the indices reference and the span up to the largest; both 0 without indices.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    // Where the triangle-list form of a strip or quads sub-mesh lies in the device's index buffer (filled
    // at upload).
    uint32_t triangulatedFirstByte = 0;
    uint32_t triangulatedIndexCount = 0;
    // Bounds of the vertices the indices reference.
    AABB localAABB;
};

// The primitives the sub-mesh's indices make (a strip of fewer than three indices makes none).
inline int32_t GetPrimitiveCount(const SubMesh& subMesh)
{
    const int32_t count = PrimitiveCountOf(subMesh.topology, static_cast<int32_t>(subMesh.indexCount));
    return count > 0 ? count : 0;
}
