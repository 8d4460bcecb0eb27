/*
 * Turns geometries into Bullet collision shapes and answers whether two placed shapes overlap.
 * Mesh geometries first have their scale applied to a fresh vertex array, from which the hull, the
 * triangle mesh and the hull's size estimate start. Overlap tests end in one convex against convex
 * distance query: a concave target is broken into the triangles near the query's box, which are
 * tested as convex shapes until one overlaps. New shapes belong to the caller.
 */
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/BulletConversions.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxTriangleMesh.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <utility>

namespace physx::kit
{
namespace
{
// A convex hull's rounding: Bullet's hulls collide with a margin around their points.
constexpr btScalar kHullMargin = 0.01f;

// The arrays a triangle mesh shape reads, owned with it.
struct OwnedTriangleArrays
{
    // Bullet's array stores the pointers it is given, not the data, so both vectors must keep
    // their size and place while the array is in use. Three indices are copied per triangle, 6 for
    // 2 triangles.
    OwnedTriangleArrays(std::vector<PxVec3> scaledVertices, const PxTriangleMesh& mesh)
        : vertices(std::move(scaledVertices)),
          indices(mesh.getTriangles(), mesh.getTriangles() + size_t(mesh.getNbTriangles()) * 3)
    {
        array.addIndexedMesh(
            IndexedMeshOver(vertices.data(), vertices.size(), indices.data(), indices.size() / 3),
            PHY_INTEGER);
    }

    std::vector<PxVec3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

// A BVH triangle mesh over its own scaled copy of the kit mesh's triangles.
class KitTriangleMeshShape : private OwnedTriangleArrays, public btBvhTriangleMeshShape
{
public:
    // The order of the bases matters: the arrays come first, so they are filled before the Bullet
    // base builds its tree from them and are freed only after that base is gone.
    KitTriangleMeshShape(std::vector<PxVec3> scaledVertices, const PxTriangleMesh& mesh)
        : OwnedTriangleArrays(std::move(scaledVertices), mesh), btBvhTriangleMeshShape(&array, true)
    {
    }
};

// Collects whether any triangle the walk hands over overlaps the query shape.
class TriangleOverlap : public btTriangleCallback
{
public:
    TriangleOverlap(const btConvexShape& query, const btTransform& queryInTarget)
        : m_Query(query), m_QueryInTarget(queryInTarget)
    {
    }
    // Corners arrive in the target's own frame, so the triangle is tested at the identity against
    // the query's pose within the target.
    void processTriangle(btVector3* corners, int, int) override
    {
        // The walk cannot be stopped from here, so once one triangle overlaps the rest are passed
        // over without a test.
        if (found)
            return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // A new Bullet triangle has a default margin, which would report an overlap across a gap;
        // at zero only the query's margin counts.
        triangle.setMargin(0.0f);
        found = ConvexShapesOverlap(m_Query, m_QueryInTarget, triangle, btTransform::getIdentity());
    }

    bool found = false;

private:
    const btConvexShape& m_Query;
    btTransform m_QueryInTarget;
};
} // namespace

btIndexedMesh IndexedMeshOver(const PxVec3* vertices, size_t vertexCount, const void* indices,
                              size_t triangleCount)
{
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangleCount);
    part.m_triangleIndexBase = static_cast<const unsigned char*>(indices);
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices);
    part.m_vertexStride = sizeof(PxVec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    return part;
}

std::vector<PxVec3> ScaledMeshVertices(const PxGeometry& geometry)
{
    // Other geometry types leave the count at zero, so the null pointer is never read and the
    // result is empty.
    const PxVec3* vertices = nullptr;
    PxU32 count = 0;
    PxMeshScale scale;
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
    {
        const auto& convex = static_cast<const PxConvexMeshGeometry&>(geometry);
        vertices = convex.convexMesh->getVertices();
        count = convex.convexMesh->getNbVertices();
        scale = convex.scale;
    }
    else if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
    {
        const auto& triangles = static_cast<const PxTriangleMeshGeometry&>(geometry);
        vertices = triangles.triangleMesh->getVertices();
        count = triangles.triangleMesh->getNbVertices();
        scale = triangles.scale;
    }
    std::vector<PxVec3> scaled(count);
    for (PxU32 i = 0; i < count; ++i)
        scaled[i] = scale.transform(vertices[i]);
    return scaled;
}

bool ShapesOverlap(const btConvexShape& query, const btTransform& queryPose, const btCollisionShape& target,
                   const btTransform& targetPose)
{
    // Whatever is not concave is cast to convex unchecked, so a compound shape, which is neither,
    // must not be passed as the target.
    if (!target.isConcave())
        return ConvexShapesOverlap(query, queryPose, static_cast<const btConvexShape&>(target), targetPose);
    // The triangle walk takes its box in the target's frame. Without rotation, a target at x = 10
    // and a query at x = 12 put the query at x = 2.
    const btTransform queryInTarget = targetPose.inverse() * queryPose;
    btVector3 low, high;
    query.getAabb(queryInTarget, low, high);
    TriangleOverlap overlap(query, queryInTarget);
    static_cast<const btConcaveShape&>(target).processAllTriangles(&overlap, low, high);
    return overlap.found;
}

btCollisionShape* CreateBulletShape(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
        return new btBoxShape(ToBullet(static_cast<const PxBoxGeometry&>(geometry).halfExtents));
    case PxGeometryType::eSPHERE:
        return new btSphereShape(static_cast<const PxSphereGeometry&>(geometry).radius);
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        // Bullet wants the full distance between the cap centres: a half height of 1 and a radius
        // of 0.5 pass 2, and the capsule is 3 long in all.
        return new btCapsuleShapeX(capsule.radius, 2.0f * capsule.halfHeight);
    }
    case PxGeometryType::eCONVEXMESH:
    {
        const std::vector<PxVec3> vertices = ScaledMeshVertices(geometry);
        // The hull copies the points, so the local vector may go afterwards. Taking the first
        // vertex's address needs a mesh with at least one vertex.
        auto* hull = new btConvexHullShape(&vertices[0].x, static_cast<int>(vertices.size()), sizeof(PxVec3));
        hull->setMargin(kHullMargin);
        return hull;
    }
    case PxGeometryType::eTRIANGLEMESH:
        return new KitTriangleMeshShape(ScaledMeshVertices(geometry),
                                        *static_cast<const PxTriangleMeshGeometry&>(geometry).triangleMesh);
    default:
        return nullptr;
    }
}

PxReal InnerRadiusOf(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return std::min({half.x, half.y, half.z});
    }
    case PxGeometryType::eSPHERE:
        return static_cast<const PxSphereGeometry&>(geometry).radius;
    case PxGeometryType::eCAPSULE:
        return static_cast<const PxCapsuleGeometry&>(geometry).radius;
    case PxGeometryType::eCONVEXMESH:
    {
        const std::vector<PxVec3> vertices = ScaledMeshVertices(geometry);
        PxVec3 low = vertices.front(), high = vertices.front();
        for (const PxVec3& v : vertices)
        {
            low = low.minimum(v);
            high = high.maximum(v);
        }
        const PxVec3 size = high - low;
        // An estimate from the bounding box, not a true inner sphere: half of the smallest half
        // extent, as a hull can be much thinner than its box. A box of 2 x 4 x 6 gives 0.5, a flat
        // hull 0.
        return 0.25f * std::min({size.x, size.y, size.z});
    }
    default:
        // A triangle mesh is a surface with no inside to hold a sphere, so it ends up here too.
        return 0.0f;
    }
}

bool ConvexShapesOverlap(const btConvexShape& first, const btTransform& firstPose,
                         const btConvexShape& second, const btTransform& secondPose)
{
    // The solver measures between the shapes without their margins; a distance below the two margins is an
    // overlap of the full shapes.
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = secondPose.getOrigin() - firstPose.getOrigin();
    // False means that the shapes without their margins already intersect or that the solver
    // failed; both count as an overlap.
    if (!btGjkEpaSolver2::Distance(&first, firstPose, &second, secondPose, guess, results))
        return true;
    // For a sphere Bullet's margin is its radius and the core a point: radii 1 and 0.5 overlap
    // when the centres are closer than 1.5. Exactly touching shapes do not.
    return results.distance < first.getMargin() + second.getMargin();
}
} // namespace physx::kit
