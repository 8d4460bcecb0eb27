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

    // The stored form, version 2, 44 bytes: the range, the topology, the vertex range and the bounds (the
    // triangulated range is draw data, never stored). Version 1 held "isTriStrip" instead of the topology: a
    // strip when it is not 0, else (and when it is absent) a triangle list.
    static const char* GetTypeString() { return "SubMesh"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        int32_t storedTopology = topology;
        transfer.Transfer(storedTopology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
        if (transfer.IsOldVersion(1))
        {
            uint32_t isTriStrip = 0;
            transfer.Transfer(isTriStrip, "isTriStrip");
            storedTopology = isTriStrip != 0 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
        }
        if constexpr (TransferFunction::IsReading())
            topology = static_cast<PrimitiveKind>(storedTopology);
    }
};

// The primitives the sub-mesh's indices make (a strip of fewer than three indices makes none).
inline int32_t GetPrimitiveCount(const SubMesh& subMesh)
{
    const int32_t count = PrimitiveCountOf(subMesh.topology, static_cast<int32_t>(subMesh.indexCount));
    return count > 0 ? count : 0;
}
