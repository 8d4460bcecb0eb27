#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

class Mesh;

// The cooking input made from a mesh for one cook (temporary memory): the welded positions, three 16-bit
// indices per triangle over all sub-meshes in order, and for each vertex before welding its index after.
struct CollisionMeshCookData
{
    CollisionMeshCookData();

    dynamic_array<Vector3f> vertices;
    dynamic_array<uint16_t> indices;
    dynamic_array<uint16_t> remap;
};

// Fills the data from the mesh: an empty mesh answers false silently; a mesh without CPU vertex data, a
// sub-mesh without indices and a sub-mesh that is neither triangles nor a strip answer false with an error
// that names the sub-mesh and describes the mesh (its context). Strips become triangle lists (odd
// triangles with their first two corners swapped, degenerate ones skipped); the vertices are welded.
bool ExtractCollisionMeshData(const Mesh& mesh, CollisionMeshCookData& data);
