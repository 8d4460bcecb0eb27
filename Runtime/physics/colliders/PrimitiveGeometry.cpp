/*
 * Turns collider fields in local units and a world scale into the PhysX shapes of the primitive
 * colliders. The functions work from their arguments alone and keep no state. The capsule's radius
 * and half height start from the same unclamped scaled radius and the same axis mapping, so they
 * agree on which axis is the long one. The floors apply to scaled sizes, not to the fields
 * themselves.
 */
#include "Runtime/physics/colliders/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinimumHalfExtent = 1.1920929e-7f;
constexpr float kMinimumRoundSize = 1e-5f;
constexpr float kHalfSquareRootOfTwo = 0.70710677f;

float ScaleOnAxis(const Vector3f& scale, int32_t axis)
{
    return axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
}

// The unclamped capsule radius: the radius keeps its sign.
float ScaledCapsuleRadius(float radius, int32_t direction, const Vector3f& scale)
{
    const int32_t axis = CapsuleAxis(direction);
    // The remainder wraps round to the two axes across the capsule. With scale (2, 5, 3) and
    // direction 1 these are z and x, the larger being 3, so a radius of 0.5 becomes 1.5.
    const float across = std::max(std::fabs(ScaleOnAxis(scale, (axis + 1) % 3)),
                                  std::fabs(ScaleOnAxis(scale, (axis + 2) % 3)));
    return radius * across;
}
} // namespace

physx::PxBoxGeometry BoxGeometryFromSize(const Vector3f& size, const Vector3f& scale)
{
    return physx::PxBoxGeometry(std::max(std::fabs(scale.x * size.x * 0.5f), kMinimumHalfExtent),
                                std::max(std::fabs(scale.y * size.y * 0.5f), kMinimumHalfExtent),
                                std::max(std::fabs(scale.z * size.z * 0.5f), kMinimumHalfExtent));
}

physx::PxSphereGeometry SphereGeometryFromRadius(float radius, const Vector3f& scale)
{
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return physx::PxSphereGeometry(std::max(std::fabs(radius * largest), kMinimumRoundSize));
}

int32_t CapsuleAxis(int32_t direction)
{
    return direction == 1 || direction == 2 ? direction : 0;
}

float CapsuleRadiusFromFields(float radius, int32_t direction, const Vector3f& scale)
{
    const float scaled = ScaledCapsuleRadius(radius, direction, scale);
    // A NaN fails this comparison too, and so ends up at the floor.
    return scaled >= kMinimumRoundSize ? scaled : kMinimumRoundSize;
}

float CapsuleHalfHeightFromFields(float radius, float height, int32_t direction, const Vector3f& scale)
{
    const float scaledRadius = ScaledCapsuleRadius(radius, direction, scale);
    // Height 2 and radius 0.5 at unit scale leave 2 - 1 = 1, a half height of 0.5. Height 1 leaves
    // nothing between the caps, and the floor then gives 5e-6, in effect a sphere.
    const float length =
        std::max(std::fabs(height * ScaleOnAxis(scale, CapsuleAxis(direction))), kMinimumRoundSize) -
        2.0f * scaledRadius;
    return std::max(length, kMinimumRoundSize) * 0.5f;
}

physx::PxCapsuleGeometry CapsuleGeometryFromFields(float radius, float height, int32_t direction,
                                                   const Vector3f& scale)
{
    return physx::PxCapsuleGeometry(CapsuleRadiusFromFields(radius, direction, scale),
                                    CapsuleHalfHeightFromFields(radius, height, direction, scale));
}

Quaternionf CapsuleDirectionRotation(int32_t direction)
{
    // The quarter turns carry X onto -Y here and onto -Z below; the sign does not matter, since
    // both ends of a capsule are alike.
    if (direction == 1)
        return Quaternionf(0.0f, 0.0f, -kHalfSquareRootOfTwo, kHalfSquareRootOfTwo);
    if (direction == 2)
        return Quaternionf(0.0f, kHalfSquareRootOfTwo, 0.0f, kHalfSquareRootOfTwo);
    return Quaternionf::Identity();
}
