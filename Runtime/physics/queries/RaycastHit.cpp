#include "Runtime/physics/queries/RaycastHit.h"
#include "Platform/PhysX/PxQueryReport.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/physics/colliders/Collider.h"

void ConvertRaycastHit(const physx::PxRaycastHit& hit, RaycastHit& out)
{
    out.point = Vector3f(hit.position.x, hit.position.y, hit.position.z);
    out.normal = Vector3f(hit.normal.x, hit.normal.y, hit.normal.z);
    out.distance = hit.distance;
    out.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    // The source triangle of a triangle-mesh hit; all bits set for shapes without faces.
    out.faceIndex = static_cast<decltype(out.faceIndex)>(hit.faceIndex);
}
