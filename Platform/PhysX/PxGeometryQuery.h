#pragma once
#include "Platform/PhysX/PxGeometry.h"
#include "Platform/PhysX/PxQueryReport.h"

// Queries against one geometry at a pose, outside any scene.
namespace physx
{
class PxGeometryQuery
{
public:
    // The world box of the geometry at the pose, its extents scaled by inflation about its centre.
    static PxBounds3 getWorldBounds(const PxGeometry& geometry, const PxTransform& pose,
                                    PxReal inflation = 1.01f);
    // The first hit of the ray on the geometry within maxDist, into rayHits[0]; answers 0 or 1. A ray that
    // starts inside the geometry hits at distance 0, with the normal against the ray.
    static PxU32 raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry,
                         const PxTransform& pose, PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits,
                         PxRaycastHit* rayHits, bool anyHit = false);
    // Whether the two geometries at their poses overlap; two triangle meshes never do. A ray hit on a
    // triangle mesh names the source triangle (faceIndex) with the barycentric u, v of the point; rays pass
    // through a triangle's back face unless eMESH_BOTH_SIDES or the geometry's double-sided flag is set.
    static bool overlap(const PxGeometry& geometry0, const PxTransform& pose0, const PxGeometry& geometry1,
                        const PxTransform& pose1);
};
} // namespace physx
