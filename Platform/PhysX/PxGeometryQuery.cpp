/*
 * Answers bounds, ray and overlap queries for a single geometry at a pose. A ray is first moved
 * into the pose's frame, where a test chosen by geometry type fills one local hit with distance,
 * normal and, for meshes, triangle data; raycast then applies the distance limit and turns the hit
 * back to world space. Hulls are tested triangle by triangle, triangle meshes through their tree,
 * and boxes through Bullet, while spheres and capsules are solved directly. Overlap builds
 * temporary Bullet shapes instead. Geometries are taken as valid here: non-zero scales, positive
 * radii and non-null meshes are assumed, not checked.
 */
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/RayTriangle.h"
#include "Platform/PhysX/internal/TriangleMeshTree.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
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

using kit::MeshRay;
using kit::OfferTriangle;
using LocalHit = kit::RayHit;

// The sign that keeps triangle normals pointing outwards under a mirroring scale. An odd number of
// negative axes reverses the winding: (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1. The scale's
// rotation cannot change this.
PxReal FacingOf(const PxMeshScale& scale)
{
    return scale.scale.x * scale.scale.y * scale.scale.z < 0.0f ? -1.0f : 1.0f;
}

// A hull's triangles under its scale.
struct ScaledHull
{
    std::vector<PxVec3> vertices;
    // Borrowed from the convex mesh, which must outlive this struct; only the vertices are its own
    // scaled copy.
    const PxU32* triangles = nullptr;
    PxU32 triangleCount = 0;
    PxReal facing = 1.0f;
};

// Scales every vertex anew at each call, so the cost of a hull query grows with the hull even when
// the ray misses.
ScaledHull HullOf(const PxConvexMeshGeometry& geometry)
{
    ScaledHull hull;
    hull.vertices = kit::ScaledMeshVertices(geometry);
    hull.triangles = geometry.convexMesh->getTriangles();
    hull.triangleCount = geometry.convexMesh->getNbTriangles();
    hull.facing = FacingOf(geometry.scale);
    return hull;
}

// A point is inside a convex hull when it lies in front of no face. This relies on normals that
// point outwards, hence the facing factor. Only the sign of the dot product counts, so the normals
// need no unit length, and a point exactly on a face counts as inside.
bool InsideHull(const ScaledHull& hull, const PxVec3& point)
{
    for (PxU32 t = 0; t < hull.triangleCount; ++t)
    {
        const PxU32* corners = hull.triangles + size_t(t) * 3;
        const PxVec3& a = hull.vertices[corners[0]];
        const PxVec3 normal =
            (hull.vertices[corners[1]] - a).cross(hull.vertices[corners[2]] - a) * hull.facing;
        if (normal.dot(point - a) > 0.0f)
            return false;
    }
    return true;
}

void RayHull(const PxVec3& origin, const PxVec3& direction, const ScaledHull& hull, LocalHit& hit)
{
    // The last field is the both-sides flag: a hull is hit only from outside, and a start inside
    // it is handled by raycast before this call.
    const MeshRay ray{origin, direction, hull.facing, false};
    for (PxU32 t = 0; t < hull.triangleCount; ++t)
    {
        const PxU32* corners = hull.triangles + size_t(t) * 3;
        // The same hit goes through every call, so the result gathers over the whole hull.
        OfferTriangle(ray, hull.vertices[corners[0]], hull.vertices[corners[1]], hull.vertices[corners[2]], t,
                      hit);
    }
}

// Offers the triangles the tree hands over, under the geometry's scale.
class TreeTriangles : public btNodeOverlapCallback
{
public:
    // Keeps references to the ray, the scale and the hit, so all three must outlive the walk that
    // uses this object.
    TreeTriangles(const MeshRay& ray, const PxTriangleMeshGeometry& geometry, LocalHit& hit)
        : m_Ray(ray), m_Scale(geometry.scale), m_Vertices(geometry.triangleMesh->getVertices()),
          m_Triangles(geometry.triangleMesh->getTriangles()), m_Hit(hit)
    {
    }
    // Called by the tree for each candidate triangle; the first argument, Bullet's sub-part
    // number, is not needed for a single mesh. Vertices are scaled here, on demand, so triangles
    // the walk skips cost nothing.
    void processNode(int, int triangleIndex) override
    {
        const PxU32 triangle = static_cast<PxU32>(triangleIndex);
        const PxU32* corners = m_Triangles + size_t(triangle) * 3;
        OfferTriangle(m_Ray, m_Scale.transform(m_Vertices[corners[0]]),
                      m_Scale.transform(m_Vertices[corners[1]]), m_Scale.transform(m_Vertices[corners[2]]),
                      triangle, m_Hit);
    }

private:
    const MeshRay& m_Ray;
    const PxMeshScale& m_Scale;
    const PxVec3* m_Vertices;
    const PxU32* m_Triangles;
    LocalHit& m_Hit;
};

// The mesh's frame from the geometry's: the scale undone.
PxVec3 Unscaled(const PxMeshScale& scale, const PxVec3& v)
{
    // The inverse of R^-1 S R is R^-1 S^-1 R, so the rotation is applied as in
    // PxMeshScale::transform and only the factors are inverted. With scale (2, 1, 1) and no
    // rotation, (4, 3, 0) becomes (2, 3, 0). A zero factor would divide by zero.
    return scale.rotation.rotateInv(scale.rotation.rotate(v).multiply(
        PxVec3(1.0f / scale.scale.x, 1.0f / scale.scale.y, 1.0f / scale.scale.z)));
}

// The span [enter, leave] of the ray's parameters within [0, reach] that lies in the box; false when none.
bool ClipToBox(const PxVec3& origin, const PxVec3& direction, const PxBounds3& box, PxReal reach,
               PxReal& enter, PxReal& leave)
{
    // Starts with the whole ray and narrows the span by each pair of box planes in turn.
    enter = 0.0f;
    leave = reach;
    for (PxU32 axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to these planes never crosses them, and dividing by zero could give NaN.
        // It either lies between them for its whole length or misses the box.
        if (direction[axis] == 0.0f)
        {
            if (origin[axis] < box.minimum[axis] || origin[axis] > box.maximum[axis])
                return false;
            continue;
        }
        PxReal near = (box.minimum[axis] - origin[axis]) / direction[axis];
        PxReal far = (box.maximum[axis] - origin[axis]) / direction[axis];
        // A ray running down the axis meets the maximum plane first. From 3 with direction -1 and
        // a box of -1 to 1, the quotients are 4 and 2, and swapping gives the span 2 to 4.
        if (near > far)
            std::swap(near, far);
        enter = std::fmax(enter, near);
        leave = std::fmin(leave, far);
        // The spans of two axes do not meet: the ray leaves one pair of planes before it enters
        // another.
        if (enter > leave)
            return false;
    }
    return true;
}

// The nearest hit of the ray on a triangle mesh: the span of the ray inside the mesh's box (grown a little,
// so that rounding loses no triangle at its edge), taken into the mesh's frame, walks the mesh's tree, and
// each triangle the tree hands over is tested in the geometry's frame as every triangle would be.
void RayTriangleMesh(const MeshRay& ray, const PxTriangleMeshGeometry& geometry, PxReal maxDist,
                     LocalHit& hit)
{
    const PxTriangleMesh& mesh = *geometry.triangleMesh;
    const PxVec3 origin = Unscaled(geometry.scale, ray.origin);
    // Deliberately left at its unscaled length. The map is linear, so origin + direction * t is
    // the same point in both frames for the same t, and the distances used below hold in the
    // mesh's frame too. Normalising it would break this.
    const PxVec3 direction = Unscaled(geometry.scale, ray.direction);
    const PxBounds3 bounds = mesh.getLocalBounds();
    const PxVec3 size = bounds.maximum - bounds.minimum;
    // A thousandth of each side plus a fixed margin, which gives a flat mesh some thickness: a
    // side of 10 grows by 0.0101 at each end, a side of 0 by 0.0001.
    const PxVec3 growth = size * 1e-3f + PxVec3(1e-4f);
    const PxBounds3 grown(bounds.minimum - growth, bounds.maximum + growth);
    PxReal enter = 0.0f, leave = 0.0f;
    // The walk reaches a little past the ray's end, so that rounding loses no triangle there either.
    const PxReal reach = std::fmin(maxDist, kLongestSegment);
    // A reach of 100 is clipped at about 100.0101. A hit found in that extra stretch is refused
    // later, when raycast compares it with maxDist.
    if (!ClipToBox(origin, direction, grown, reach + reach * 1e-4f + 1e-4f, enter, leave))
        return;
    TreeTriangles triangles(ray, geometry, hit);
    const PxVec3 from = origin + direction * enter;
    const PxVec3 to = origin + direction * leave;
    // A segment too short to have a direction (the ray ends at once or grazes a corner) asks for its box.
    if ((to - from).magnitudeSquared() > (size.magnitudeSquared() + 1.0f) * 1e-12f)
        mesh.tree().walkSegment(from, to, triangles);
    else
        mesh.tree().walkBox(PxBounds3(from.minimum(to) - growth, from.maximum(to) + growth), triangles);
}

// Whether a point in the geometry's own frame lies in a box, sphere or capsule, the surface
// included. Other types answer false; raycast deals with both mesh types before it asks.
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
        // The nearest point of the capsule's inner segment, found by clamping x. With halfHeight
        // 2, the point (5, 0, 0) is measured from (2, 0, 0), a distance of 3.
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
    // Solves t^2 + 2bt + c = 0, which holds only for a direction of unit length. From (-5, 0, 0)
    // along +X to a unit sphere at the origin, b is -5, c is 24 and the discriminant 1, so the
    // entry is at 5 - 1 = 4.
    const PxVec3 offset = origin - centre;
    const PxReal b = offset.dot(direction);
    const PxReal c = offset.magnitudeSquared() - radius * radius;
    const PxReal discriminant = b * b - c;
    if (discriminant < 0.0f)
        return;
    const PxReal distance = -b - std::sqrt(discriminant);
    // A negative root means the sphere lies behind the start or around it. A hit no nearer than
    // the one already held is dropped too, which lets RayCapsule offer several surfaces to the
    // same hit.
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
    // The cylinder runs along X, so its equation uses y and z alone; a is the squared length of
    // the direction across the axis. When it is almost zero the ray runs along the axis and can
    // enter only through the caps, and dividing by a would be unstable.
    const PxReal a = direction.y * direction.y + direction.z * direction.z;
    if (a > 1e-12f)
    {
        const PxReal b = origin.y * direction.y + origin.z * direction.z;
        const PxReal c = origin.y * origin.y + origin.z * origin.z - r * r;
        const PxReal discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            // The smaller root, where the ray enters. With radius 1, a ray from (0, 5, 0) along -Y
            // has a = 1, b = -5 and c = 24, and enters at 4.
            const PxReal distance = (-b - std::sqrt(discriminant)) / a;
            const PxVec3 point = origin + direction * distance;
            // The equation describes an endless cylinder, so the point counts only between the
            // centres of the two caps.
            if (distance >= 0.0f && std::fabs(point.x) <= capsule.halfHeight && distance < hit.distance)
            {
                hit.distance = distance;
                hit.normal = PxVec3(0.0f, point.y, point.z) / r;
            }
        }
    }
    // Whole spheres stand in for the half-round caps. Their inner halves cannot give a false hit:
    // a ray from outside must cross the capsule's surface before it gets there, and the nearer
    // distance is kept.
    RaySphere(origin, direction, PxVec3(-capsule.halfHeight, 0.0f, 0.0f), r, hit);
    RaySphere(origin, direction, PxVec3(capsule.halfHeight, 0.0f, 0.0f), r, hit);
}

void RayBox(const PxVec3& origin, const PxVec3& direction, const PxBoxGeometry& box, PxReal maxDist,
            LocalHit& hit)
{
    // The box test needs a finite end point, which an infinite maxDist would not give.
    const PxReal length = std::fmin(maxDist, kLongestSegment);
    // Bullet reads this as the upper limit of the search and writes the entry back into it, so it
    // must start at 1, the end of the segment.
    btScalar fraction = 1.0f;
    btVector3 normal;
    const btVector3 from = kit::ToBullet(origin);
    if (btRayAabb(from, from + kit::ToBullet(direction * length), kit::ToBullet(-box.halfExtents),
                  kit::ToBullet(box.halfExtents), fraction, normal))
    {
        // The fraction is of the segment, not a distance: 0.25 of a length of 20 is a hit at 5.
        hit.distance = fraction * length;
        // Bullet's box test gives the normal of the face the ray enters pointing inwards.
        hit.normal = -kit::FromBullet(normal);
    }
}

// The box of a mesh geometry's scaled vertices, rotated: its centre in the pose's frame and its extents.
void MeshWorldBox(const PxGeometry& geometry, const PxQuat& rotation, PxVec3& centre, PxVec3& extents)
{
    // Rotates every vertex rather than a local box, which gives the tightest box. The centre is
    // returned as well, since a mesh need not be centred on its origin. At least one vertex is
    // required, because the first one seeds the bounds.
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

// Half extents of the world box for shapes centred on their pose. Types not listed get zero, so
// their bounds shrink to the pose's position.
PxVec3 WorldExtents(const PxGeometry& geometry, const PxQuat& rotation)
{
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3& half = static_cast<const PxBoxGeometry&>(geometry).halfExtents;
        // Each rotated axis adds its absolute share to each world axis. Half extents (1, 2, 3)
        // turned by 90 degrees about Z become (2, 1, 3).
        return rotation.rotate(PxVec3(1.0f, 0.0f, 0.0f)).abs() * half.x +
               rotation.rotate(PxVec3(0.0f, 1.0f, 0.0f)).abs() * half.y +
               rotation.rotate(PxVec3(0.0f, 0.0f, 1.0f)).abs() * half.z;
    }
    case PxGeometryType::eSPHERE:
        return PxVec3(static_cast<const PxSphereGeometry&>(geometry).radius);
    case PxGeometryType::eCAPSULE:
    {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        // The reach of the rotated inner segment, with the radius added in every direction.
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
    // Stays zero for all but the meshes. It is already rotated, so only the pose's position is
    // added below.
    PxVec3 centre(0.0f);
    PxVec3 extents;
    if (geometry.getType() == PxGeometryType::eCONVEXMESH ||
        geometry.getType() == PxGeometryType::eTRIANGLEMESH)
        MeshWorldBox(geometry, pose.q, centre, extents);
    else
        extents = WorldExtents(geometry, pose.q);
    // Multiplies half extents: 10 becomes 10.1 at the default 1.01, and an extent of zero stays
    // zero.
    extents *= inflation;
    return PxBounds3(pose.p + centre - extents, pose.p + centre + extents);
}

PxU32 PxGeometryQuery::raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry,
                               const PxTransform& pose, PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits,
                               PxRaycastHit* rayHits, bool)
{
    // Written as a negation so that a NaN maxDist is refused along with negative ones.
    if (maxHits == 0 || rayHits == nullptr || !(maxDist >= 0.0f))
        return 0;
    // The pose only rotates and moves, so a distance measured in its frame is also the world
    // distance.
    const PxVec3 localOrigin = pose.transformInv(origin);
    const PxVec3 localDirection = pose.q.rotateInv(unitDir);
    LocalHit hit;
    if (geometry.getType() == PxGeometryType::eCONVEXMESH)
    {
        const ScaledHull hull = HullOf(static_cast<const PxConvexMeshGeometry&>(geometry));
        // From inside, the ray would meet only back faces, which RayHull does not accept, so this
        // case must be settled first.
        if (InsideHull(hull, localOrigin))
        {
            hit.distance = 0.0f;
            hit.normal = -localDirection;
        }
        else
            RayHull(localOrigin, localDirection, hull, hit);
    }
    else if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
    {
        const auto& triangles = static_cast<const PxTriangleMeshGeometry&>(geometry);
        const bool bothSides = hitFlags.isSet(PxHitFlag::eMESH_BOTH_SIDES) ||
                               triangles.meshFlags.isSet(PxMeshGeometryFlag::eDOUBLE_SIDED);
        // A triangle mesh is treated as a surface without an inside, so there is no test for a
        // start within it.
        RayTriangleMesh({localOrigin, localDirection, FacingOf(triangles.scale), bothSides}, triangles,
                        maxDist, hit);
    }
    else if (InsideGeometry(geometry, localOrigin))
    {
        // The entry tests below expect a start outside, and the sphere and capsule ones reject an
        // entry behind the start.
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
    // The sphere, capsule and hull tests know nothing of maxDist, so the limit is applied here for
    // all types. The negated form also turns a NaN distance into a miss.
    if (!(hit.distance <= maxDist))
        return 0;
    PxRaycastHit& out = rayHits[0];
    // Clears whatever an earlier query left in the caller's buffer.
    out = PxRaycastHit();
    out.distance = hit.distance;
    out.position = origin + unitDir * hit.distance;
    // A normal is a direction, so it is rotated but not moved.
    out.normal = pose.q.rotate(hit.normal);
    // The flags repeat what the caller asked for among these three; the values themselves are
    // written in any case.
    out.flags = hitFlags & (PxHitFlag::ePOSITION | PxHitFlag::eNORMAL | PxHitFlag::eDISTANCE);
    if (geometry.getType() == PxGeometryType::eTRIANGLEMESH)
    {
        // The hit holds the triangle's number in the cooked mesh's order; the remap table turns it
        // into the number in the source data.
        out.faceIndex = static_cast<const PxTriangleMeshGeometry&>(geometry)
                            .triangleMesh->getTrianglesRemap()[hit.triangle];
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
    // The convex side was chosen as the one that is not a triangle mesh, so finding one here means
    // that both are.
    if (convex.getType() == PxGeometryType::eTRIANGLEMESH)
        return false;
    // The two shapes live only for this call and are freed on every way out.
    std::unique_ptr<btCollisionShape> first(kit::CreateBulletShape(convex));
    std::unique_ptr<btCollisionShape> second(kit::CreateBulletShape(other));
    if (first == nullptr || second == nullptr)
        return false;
    // The cast relies on the first shape being convex, which the swap above arranges. The poses
    // have to be swapped by the same test, or each shape would stand at the other's pose.
    return kit::ShapesOverlap(static_cast<const btConvexShape&>(*first),
                              kit::ToBullet(firstIsTriangles ? pose1 : pose0), *second,
                              kit::ToBullet(firstIsTriangles ? pose0 : pose1));
}
} // namespace physx
