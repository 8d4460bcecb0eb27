#pragma once
#include "Runtime/player/loop/RaycastInterface.h"

#include <cstddef>

namespace physx
{
struct PxRaycastHit;
}

// The engine's ray hit record is the ray-cast interface's; its layout is the one the script side mirrors.
static_assert(offsetof(RaycastHit, point) == 0);
static_assert(offsetof(RaycastHit, normal) == 12);
static_assert(offsetof(RaycastHit, faceIndex) == 24);
static_assert(offsetof(RaycastHit, distance) == 28);
static_assert(offsetof(RaycastHit, barycentric) == 32);
static_assert(offsetof(RaycastHit, collider) == 40);

// Position, normal, distance, the shape's collider and the face index of a kit hit (the source triangle of a
// triangle-mesh hit, -1 for other shapes); the callers copy u and v.
void ConvertRaycastHit(const physx::PxRaycastHit& hit, RaycastHit& out);
