#pragma once
#include "Platform/PhysX/PxGeometry.h"

#include <cstddef>
#include <vector>

struct btIndexedMesh;
class btCollisionShape;
class btConvexShape;
class btTransform;

// Bullet collision shapes for the kit's geometries.
namespace physx::kit
{
// A box, sphere or capsule along X, a convex hull or a triangle mesh (each over its own copy of the mesh's
// scaled vertices); null for any other geometry.
btCollisionShape* CreateBulletShape(const PxGeometry& geometry);
// Bullet's view of a triangle list: the vertices (3 floats each) and three 32-bit indices per triangle, read
// where they lie.
btIndexedMesh IndexedMeshOver(const PxVec3* vertices, size_t vertexCount, const void* indices,
                              size_t triangleCount);
// The vertices of a convex or triangle mesh geometry under its mesh scale; empty for other geometries.
std::vector<PxVec3> ScaledMeshVertices(const PxGeometry& geometry);
// The radius of the largest sphere about the geometry's centre that it holds: the size below which a
// moving shape may pass through another within one step.
PxReal InnerRadiusOf(const PxGeometry& geometry);
// Whether two convex shapes at their transforms overlap, their margins included.
bool ConvexShapesOverlap(const btConvexShape& first, const btTransform& firstPose,
                         const btConvexShape& second, const btTransform& secondPose);
// Whether a convex shape overlaps a shape that may be a triangle mesh (then: any of its triangles).
bool ShapesOverlap(const btConvexShape& query, const btTransform& queryPose, const btCollisionShape& target,
                   const btTransform& targetPose);
} // namespace physx::kit
