#pragma once
#include "Platform/PhysX/PxGeometry.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The kit geometry of the primitive colliders from their fields (local units) and the world scale of their
// transform. Every size is kept above a small floor, so that a zero or flattened scale still gives the kit a
// valid shape.

// Half extents max(|scale_i x size_i x 0.5|, 1.1920929e-7).
physx::PxBoxGeometry BoxGeometryFromSize(const Vector3f& size, const Vector3f& scale);
// max(|radius x the largest |scale_i||, 1e-5).
physx::PxSphereGeometry SphereGeometryFromRadius(float radius, const Vector3f& scale);
// The capsule radius over the two axes other than the direction, at least 1e-5.
float CapsuleRadiusFromFields(float radius, int32_t direction, const Vector3f& scale);
// Half the cylinder length: the scaled height along the direction less twice the unclamped radius, at least
// 1e-5 before halving.
float CapsuleHalfHeightFromFields(float radius, float height, int32_t direction, const Vector3f& scale);
physx::PxCapsuleGeometry CapsuleGeometryFromFields(float radius, float height, int32_t direction,
                                                   const Vector3f& scale);
// The rotation that turns the kit capsule's X axis onto the local axis of the direction; any direction
// other than 1 and 2 is the X axis.
Quaternionf CapsuleDirectionRotation(int32_t direction);
// The direction as an axis index: values outside 0..2 are the X axis, as for the rotation.
int32_t CapsuleAxis(int32_t direction);
