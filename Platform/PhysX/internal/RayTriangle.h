#pragma once
#include "Platform/PhysX/PxMath.h"

#include <limits>

// The ray test of one triangle, which hulls and triangle meshes share.
namespace physx::kit
{
// The nearest hit of a ray so far, in the tested geometry's frame.
struct RayHit
{
    PxReal distance = std::numeric_limits<PxReal>::infinity();
    PxVec3 normal;
    // The mesh's own index of the hit triangle; none for other geometries.
    PxU32 triangle = 0xffffffff;
    PxReal u = 0.0f;
    PxReal v = 0.0f;
};

// A ray in a mesh geometry's frame and which faces of its triangles it meets.
struct MeshRay
{
    PxVec3 origin;
    PxVec3 direction;
    // -1 when the scale mirrors the mesh, which turns the corners' winding around.
    PxReal facing = 1.0f;
    bool bothSides = false;
};

// The entry of the ray through a triangle's front face (either face when bothSides) when it is nearer than
// the hit so far, or as near and of a lower index, with the barycentric coordinates of the point:
// position = (1 - u - v) corner0 + u corner1 + v corner2. The order in which triangles are offered thus never
// changes the answer.
void OfferTriangle(const MeshRay& ray, const PxVec3& p0, const PxVec3& p1, const PxVec3& p2, PxU32 triangle,
                   RayHit& hit);
} // namespace physx::kit
