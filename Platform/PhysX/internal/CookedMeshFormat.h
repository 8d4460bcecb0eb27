#pragma once
#include "Platform/PhysX/PxIO.h"
#include "Platform/PhysX/PxMath.h"

#include <vector>

// The kit's cooked mesh format, little-endian:
//   "OXCM", u32 format version (1), u32 kind (1 convex hull, 2 triangle mesh), u32 vertex count,
//   u32 triangle count, vertex count x 3 float positions, triangle count x 3 u32 vertex indices, and for a
//   triangle mesh triangle count x u32 source triangle indices.
// A convex hull has at most 256 vertices and 508 triangles, a triangle mesh at most 2^24 of either; every
// position is finite and every index names a vertex.
namespace physx::kit
{
struct CookedMesh
{
    bool convex = false;
    std::vector<PxVec3> vertices;
    std::vector<PxU32> triangles;
    // One per triangle of a triangle mesh: the source triangle it came from.
    std::vector<PxU32> remap;
};

bool WriteCookedMesh(const CookedMesh& mesh, PxOutputStream& stream);
// False for bytes that are not a well-formed cooked mesh of the asked kind; reads no more than the stream
// gives and sizes nothing by the counts before their bytes arrived.
bool ReadCookedMesh(PxInputStream& stream, bool convex, CookedMesh& mesh);
} // namespace physx::kit
