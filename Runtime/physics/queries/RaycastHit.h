#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

namespace physx
{
struct PxRaycastHit;
}
class Collider;

// The engine's record of one ray hit.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    // The hit triangle of a triangle-mesh shape; -1 for every other shape.
    int32_t faceID = -1;
    float distance = 0.0f;
    // The kit's barycentric coordinates of the hit; the callers copy them.
    Vector2f barycentric;
    Collider* collider = nullptr;
};

// Position, normal, distance, the shape's collider and the face id of a kit hit. The kit has no triangle
// meshes, so every face id is -1.
void ConvertRaycastHit(const physx::PxRaycastHit& hit, RaycastHit& out);
