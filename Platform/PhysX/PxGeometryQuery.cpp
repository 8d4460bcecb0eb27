#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace physx
{
namespace
{
// Rays are cut to this length for the box test, which works on segments.
constexpr PxReal kLongestSegment = 1e12f;

struct LocalHit
{
    PxReal distance = std::numeric_limits<PxReal>::infinity();
    PxVec3 normal;
    PxU32 faceIndex = 0xffffffff;
    PxReal u = 0.0f;
    PxReal v = 0.0f;
};

// The triangles of a mesh geometry under its scale, and which way their faces point.
struct ScaledTriangles
{
    std::vector<PxVec3> vertices;
    const PxU32* triangles = nullptr;
    PxU32 triangleCount = 0;
    const PxU32* remap = nullptr;
    // -1 when the scale mirrors the mesh, which turns the corners' winding around.
    PxReal facing = 1.0f;
};

ScaledTriangles TrianglesOf(const PxGeometry& geometry)
{
    ScaledTriangles mesh;
    mesh.vertices = kit::ScaledMeshVertices(geometry);
    PxVec3 scale;
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
    {
        const auto& convex = static_cast<const PxConvexMeshGeometry&>(geometry);
        mesh.triangles = convex.convexMesh->getTriangles();
        mesh.triangleCount = convex.convexMesh->getNbTriangles();
        scale = convex.scale.scale;
    }
    else
    {
        const auto& triangles = static_cast<const PxTriangleMeshGeometry&>(geometry);
        mesh.triangles = triangles.triangleMesh->getTriangles();
        mesh.triangleCount = triangles.triangleMesh->getNbTriangles();
        mesh.remap = triangles.triangleMesh->getTrianglesRemap();
        scale = triangles.scale.scale;
    }
    mesh.facing = scale.x * scale.y * scale.z < 0.0f ? -1.0f : 1.0f;
    return mesh;
}

PxVec3 FaceNormal(const ScaledTriangles& mesh, PxU32 triangle)
{
    const PxU32* corners = mesh.triangles + size_t(triangle) * 3;
    const PxVec3& a = mesh.vertices[corners[0]];
    return (mesh.vertices[corners[1]] - a).cross(mesh.vertices[corners[2]] - a) * mesh.facing;
}

bool InsideHull(const ScaledTriangles& hull, const PxVec3& point)
{
    for (PxU32 t = 0; t < hull.triangleCount; ++t)
        if (FaceNormal(hull, t).dot(point - hull.vertices[hull.triangles[t * 3]]) > 0.0f)
            return false;
    return true;
}

// The nearest entry of the ray through a triangle's front face (either face when bothSides), with the
// barycentric coordinates of the point: position = (1 - u - v) corner0 + u corner1 + v corner2.
void RayTriangles(const PxVec3& origin, const PxVec3& direction, const ScaledTriangles& mesh, bool bothSides,
                  LocalHit& hit)
{
    for (PxU32 t = 0; t < mesh.triangleCount; ++t)
    {
        const PxU32* corners = mesh.triangles + size_t(t) * 3;
        const PxVec3& p0 = mesh.vertices[corners[0]];
        const PxVec3 edge1 = mesh.vertices[corners[1]] - p0;
        const PxVec3 edge2 = mesh.vertices[corners[2]] - p0;
        const PxVec3 normal = edge1.cross(edge2) * mesh.facing;
        if (!bothSides && normal.dot(direction) >= 0.0f)
            continue;
        const PxVec3 across = direction.cross(edge2);
        const PxReal determinant = edge1.dot(across);
        if (std::fabs(determinant) < 1e-20f)
            continue;
        const PxVec3 offset = origin - p0;
        const PxReal u = offset.dot(across) / determinant;
        if (u < 0.0f || u > 1.0f)
            continue;
        const PxVec3 up = offset.cross(edge1);
        const PxReal v = direction.dot(up) / determinant;
        if (v < 0.0f || u + v > 1.0f)
            continue;
        const PxReal distance = edge2.dot(up) / determinant;
        if (distance < 0.0f || distance >= hit.distance)
            continue;
        hit.distance = distance;
        const PxVec3 facingRay = normal.dot(direction) > 0.0f ? -normal : normal;
        hit.normal = facingRay.getNormalized();
        hit.faceIndex = mesh.remap != nullptr ? mesh.remap[t] : t;
        hit.u = u;
        hit.v = v;
    }
}

bool InsideGeometry(const PxGeometry& geometry, const PxVec3& point)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y && std::fabs(point.z) <= half.z;
    }
    case PxGeometryType::eSPHERE:
    {
        const PxReal radius = static_cast<const PxSphereGeometry&>(geometry).radius;
        return point.magnitudeSquared() <= radius * radius;
    }
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        const PxVec3 onAxis(std::fmax(-capsule.halfHeight, std::fmin(capsule.halfHeight, point.x)), 0.0f,
                            0.0f);
        return (point - onAxis).magnitudeSquared() <= capsule.radius * capsule.radius;
    }
    default:
        return false;
    }
}

// The entry of a ray from outside into a sphere about centre.
void RaySphere(const PxVec3& origin, const PxVec3& direction, const PxVec3& centre, PxReal radius,
               LocalHit& hit)
{
    const PxVec3 offset = origin - centre;
    const PxReal b = offset.dot(direction);
    const PxReal c = offset.magnitudeSquared() - radius * radius;
    const PxReal discriminant = b * b - c;
    if (discriminant < 0.0f)
        return;
    const PxReal distance = -b - std::sqrt(discriminant);
    if (distance < 0.0f || distance >= hit.distance)
        return;
    hit.distance = distance;
    hit.normal = (origin + direction * distance - centre) / radius;
}

// The entry of a ray from outside into a capsule along X.
void RayCapsule(const PxVec3& origin, const PxVec3& direction, const PxCapsuleGeometry& capsule,
                LocalHit& hit)
{
    const PxReal r = capsule.radius;
    const PxReal a = direction.y * direction.y + direction.z * direction.z;
    if (a > 1e-12f)
    {
        const PxReal b = origin.y * direction.y + origin.z * direction.z;
        const PxReal c = origin.y * origin.y + origin.z * origin.z - r * r;
        const PxReal discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const PxReal distance = (-b - std::sqrt(discriminant)) / a;
            const PxVec3 point = origin + direction * distance;
            if (distance >= 0.0f && std::fabs(point.x) <= capsule.halfHeight && distance < hit.distance)
            {
                hit.distance = distance;
                hit.normal = PxVec3(0.0f, point.y, point.z) / r;
            }
        }
    }
    RaySphere(origin, direction, PxVec3(-capsule.halfHeight, 0.0f, 0.0f), r, hit);
    RaySphere(origin, direction, PxVec3(capsule.halfHeight, 0.0f, 0.0f), r, hit);
}

void RayBox(const PxVec3& origin, const PxVec3& direction, const PxBoxGeometry& box, PxReal maxDist,
            LocalHit& hit)
{
    const PxReal length = std::fmin(maxDist, kLongestSegment);
    btScalar fraction = 1.0f;
    btVector3 normal;
    const btVector3 from = kit::ToBullet(origin);
    if (btRayAabb(from, from + kit::ToBullet(direction * length), kit::ToBullet(-box.halfExtents),
                  kit::ToBullet(box.halfExtents), fraction, normal))
    {
        hit.distance = fraction * length;
        // Bullet's box test gives the normal of the face the ray enters pointing inwards.
        hit.normal = -kit::FromBullet(normal);
    }
}

// The box of a mesh geometry's scaled vertices, rotated: its centre in the pose's frame and its extents.
void MeshWorldBox(const PxGeometry& geometry, const PxQuat& rotation, PxVec3& centre, PxVec3& extents)
{
    const std::vector<PxVec3> vertices = kit::ScaledMeshVertices(geometry);
    PxVec3 low = rotation.rotate(vertices.front()), high = low;
    for (const PxVec3& v : vertices)
    {
        const PxVec3 turned = rotation.rotate(v);
        low = low.minimum(turned);
        high = high.maximum(turned);
    }
    centre = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
}

PxVec3 WorldExtents(const PxGeometry& geometry, const PxQuat& rotation)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        return rotation.rotate(PxVec3(1.0f, 0.0f, 0.0f)).abs() * half.x +
               rotation.rotate(PxVec3(0.0f, 1.0f, 0.0f)).abs() * half.y +
               rotation.rotate(PxVec3(0.0f, 0.0f, 1.0f)).abs() * half.z;
    }
    case PxGeometryType::eSPHERE:
        return PxVec3(static_cast<const PxSphereGeometry&>(geometry).radius);
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        return rotation.getBasisVector0().abs() * capsule.halfHeight + PxVec3(capsule.radius);
    }
    default:
        return PxVec3(0.0f);
    }
}
} // namespace

PxBounds3 PxGeometryQuery::getWorldBounds(const PxGeometry& geometry, const PxTransform& pose,
                                          PxReal inflation)
{
    PxVec3 centre(0.0f);
    PxVec3 extents;
    if (geometry.getType() == PxGeometryType::eCONVEXMESH ||
        geometry.getType() == PxGeometryType::eTRIANGLEMESH)
        MeshWorldBox(geometry, pose.q, centre, extents);
    else
        extents = WorldExtents(geometry, pose.q);
    extents *= inflation;
    return PxBounds3(pose.p + centre - extents, pose.p + centre + extents);
}

PxU32 PxGeometryQuery::raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry,
                               const PxTransform& pose, PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits,
                               PxRaycastHit* rayHits, bool)
{
    if (maxHits == 0 || rayHits == nullptr || !(maxDist >= 0.0f))
        return 0;
    const PxVec3 localOrigin = pose.transformInv(origin);
    const PxVec3 localDirection = pose.q.rotateInv(unitDir);
    LocalHit hit;
    const bool isMesh = geometry.getType() == PxGeometryType::eCONVEXMESH ||
                        geometry.getType() == PxGeometryType::eTRIANGLEMESH;
    ScaledTriangles mesh;
    if (isMesh)
        mesh = TrianglesOf(geometry);
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
    {
        if (InsideHull(mesh, localOrigin))
        {
            hit.distance = 0.0f;
            hit.normal = -localDirection;
        }
        else
            RayTriangles(localOrigin, localDirection, mesh, false, hit);
        hit.faceIndex = 0xffffffff;
        hit.u = hit.v = 0.0f;
    }
    else if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
    {
        const bool bothSides = hitFlags.isSet(PxHitFlag::eMESH_BOTH_SIDES) ||
                               static_cast<const PxTriangleMeshGeometry&>(geometry).meshFlags.isSet(
                                   PxMeshGeometryFlag::eDOUBLE_SIDED);
        RayTriangles(localOrigin, localDirection, mesh, bothSides, hit);
    }
    else if (InsideGeometry(geometry, localOrigin))
    {
        hit.distance = 0.0f;
        hit.normal = -localDirection;
    }
    else
        switch (geometry.getType())
        {
        case PxGeometryType::eBOX:
            RayBox(localOrigin, localDirection, static_cast<const PxBoxGeometry&>(geometry), maxDist, hit);
            break;
        case PxGeometryType::eSPHERE:
            RaySphere(localOrigin, localDirection, PxVec3(0.0f),
                      static_cast<const PxSphereGeometry&>(geometry).radius, hit);
            break;
        case PxGeometryType::eCAPSULE:
            RayCapsule(localOrigin, localDirection, static_cast<const PxCapsuleGeometry&>(geometry), hit);
            break;
        default:
            return 0;
        }
    if (!(hit.distance <= maxDist))
        return 0;
    PxRaycastHit& out = rayHits[0];
    out = PxRaycastHit();
    out.distance = hit.distance;
    out.position = origin + unitDir * hit.distance;
    out.normal = pose.q.rotate(hit.normal);
    out.flags = hitFlags & (PxHitFlag::ePOSITION | PxHitFlag::eNORMAL | PxHitFlag::eDISTANCE);
    if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
    {
        out.faceIndex = hit.faceIndex;
        out.u = hit.u;
        out.v = hit.v;
        out.flags |= hitFlags & PxHitFlag::eUV;
    }
    return 1;
}

bool PxGeometryQuery::overlap(const PxGeometry& geometry0, const PxTransform& pose0,
                              const PxGeometry& geometry1, const PxTransform& pose1)
{
    // The triangle mesh, if any, goes second: it is walked triangle by triangle.
    const bool firstIsTriangles = geometry0.getType() == PxGeometryType::eTRIANGLEMESH;
    const PxGeometry& convex = firstIsTriangles ? geometry1 : geometry0;
    const PxGeometry& other = firstIsTriangles ? geometry0 : geometry1;
    if (convex.getType() == PxGeometryType::eTRIANGLEMESH)
        return false;
    std::unique_ptr<btCollisionShape> first(kit::CreateBulletShape(convex));
    std::unique_ptr<btCollisionShape> second(kit::CreateBulletShape(other));
    if (first == nullptr || second == nullptr)
        return false;
    return kit::ShapesOverlap(static_cast<const btConvexShape&>(*first),
                              kit::ToBullet(firstIsTriangles ? pose1 : pose0), *second,
                              kit::ToBullet(firstIsTriangles ? pose0 : pose1));
}
} // namespace physx
