#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The planes that bound every possible shadow caster of a light: the camera's view volume swept towards the
// light. At most this many.
constexpr int32_t kMaxShadowCasterPlanes = 10;

// The core routine. cameraPlanes are left, right, bottom, top, near, far; skip[i] != 0 leaves camera plane i
// and its silhouette edges out. lightVector is the light's forward direction for a directional light, its
// position otherwise. Edge corners of a perspective camera are pulled towards the eye by nearFactor on the
// near side and farFactor on the far side. Answers the plane count.
int32_t CalculateShadowCasterCullingPlanes(bool orthographic, const Plane cameraPlanes[6],
                                           const uint8_t skip[6], const Matrix4x4f& clipToWorld,
                                           const Vector3f& eye, int32_t lightType,
                                           const Vector3f& lightVector, float nearFactor, float farFactor,
                                           Plane out[kMaxShadowCasterPlanes]);

// The same with no plane skipped and the light vector taken from the light's transform (light-to-world).
int32_t CalculateShadowCasterCullingPlanes(bool orthographic, const Plane cameraPlanes[6],
                                           const Matrix4x4f& clipToWorld, const Vector3f& eye,
                                           int32_t lightType, const Matrix4x4f& lightToWorld,
                                           float nearFactor, float farFactor,
                                           Plane out[kMaxShadowCasterPlanes]);
